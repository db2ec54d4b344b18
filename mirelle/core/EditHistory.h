#pragma once

#include "RomFile.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace mirelle {

// The steps done to the open file, for undo and redo. Each step keeps the bytes its writes
// replaced and the bytes they put there, and where the user made it, so that the window can show
// that record again. Undo and redo write through RomFile, so a file moved, replaced or deleted
// since it was opened is refused as any write is; the step then stays where it was.
class EditHistory {
public:
    // Where a step was made: the tab's key and the record it showed (-1 for none).
    struct Place {
        QString tab;
        int record = -1;
    };

    // Takes the steps of `rom` from now on; `placeOfNewStep` tells where each one was made, and
    // `changed` runs whenever what can be undone or redone may have changed.
    EditHistory(RomFile& rom, std::function<Place()> placeOfNewStep, std::function<void()> changed);

    bool CanUndo() const { return !undoSteps.isEmpty(); }
    bool CanRedo() const { return !redoSteps.isEmpty(); }
    // Another file is open: its steps mean nothing there.
    void Clear();
    // Writes the last step's replaced bytes back (Undo) or the last undone step's bytes again
    // (Redo). The step's place when done; none when the file refused (ErrorString() says why;
    // nothing of the step is left written).
    std::optional<Place> Undo();
    std::optional<Place> Redo();
    QString ErrorString() const { return error; }

private:
    struct Step {
        QList<ByteChange> changes;
        Place place;
    };
    // Writes the last step of `from` back and moves it to `to`.
    std::optional<Place> Move(QList<Step>& from, QList<Step>& to, bool undo);
    // Writes `before` (undo) or `after` (redo) of each change; all or nothing.
    bool WriteBack(const Step& step, bool undo);

    RomFile& rom;
    std::function<Place()> placeOfNewStep;
    std::function<void()> changed;
    QList<Step> undoSteps;
    QList<Step> redoSteps;
    QString error;
};

} // namespace mirelle
