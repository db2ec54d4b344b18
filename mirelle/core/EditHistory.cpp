#include "EditHistory.h"

#include <utility>

namespace mirelle {

EditHistory::EditHistory(RomFile& rom, std::function<Place()> placeOfNewStep,
                         std::function<void()> changed)
    : rom(rom), placeOfNewStep(std::move(placeOfNewStep)), changed(std::move(changed)) {
    rom.SetStepSink([this](QList<ByteChange> changes) {
        undoSteps.append({std::move(changes), this->placeOfNewStep()});
        redoSteps.clear();
        this->changed();
    });
}

void EditHistory::Clear() {
    undoSteps.clear();
    redoSteps.clear();
    changed();
}

std::optional<EditHistory::Place> EditHistory::Undo() {
    return Move(undoSteps, redoSteps, true);
}

std::optional<EditHistory::Place> EditHistory::Redo() {
    return Move(redoSteps, undoSteps, false);
}

std::optional<EditHistory::Place> EditHistory::Move(QList<Step>& from, QList<Step>& to, bool undo) {
    if (from.isEmpty() || !WriteBack(from.last(), undo))
        return std::nullopt;
    to.append(from.takeLast());
    changed();
    return to.last().place;
}

// Later writes of a step may cover earlier ones, so an undo puts the bytes back last write
// first. A write refused halfway takes back the ones already made, leaving the file as it was.
bool EditHistory::WriteBack(const Step& step, bool undo) {
    const auto bytesOf = [undo](const ByteChange& change, bool reverting) {
        return undo != reverting ? change.before : change.after;
    };
    const qsizetype count = step.changes.size();
    const auto changeAt = [&](qsizetype n) -> const ByteChange& {
        return step.changes.at(undo ? count - 1 - n : n);
    };
    qsizetype done = 0;
    while (done < count && rom.WriteBytes(changeAt(done).offset, bytesOf(changeAt(done), false)))
        ++done;
    if (done == count && rom.Flush())
        return true;
    error = rom.ErrorString();
    while (done > 0) {
        --done;
        rom.WriteBytes(changeAt(done).offset, bytesOf(changeAt(done), true));
    }
    rom.Flush();
    return false;
}

} // namespace mirelle
