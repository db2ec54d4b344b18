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
// first. The writes are one transaction: a write refused halfway leaves the file as it was.
bool EditHistory::WriteBack(const Step& step, bool undo) {
    const RomTransaction together(rom);
    const qsizetype count = step.changes.size();
    for (qsizetype n = 0; n < count; ++n) {
        const ByteChange& change = step.changes.at(undo ? count - 1 - n : n);
        rom.WriteBytes(change.offset, undo ? change.before : change.after);
    }
    if (rom.Flush())
        return true;
    error = rom.ErrorString();
    return false;
}

} // namespace mirelle
