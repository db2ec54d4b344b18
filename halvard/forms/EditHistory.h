#pragma once
// The undo history of the open image.
//
// Every window change to the image happens inside a UserStep: a store from a field, a click, a
// spell-slot, stat-block or store move. The outermost UserStep records every image write and the
// tables a move resolves again (StepRecording in core/EditSteps.h); when it ends, a step that
// changed anything becomes one command on the history's QUndoStack. Steps nested inside it (a
// store that sets off another handler) join it. Consecutive steps typed into the same field
// while it shows the same record merge into one command.
//
// Undo and redo put the bytes and tables back, run what the step asked to follow them (a stat
// block added or taken away renumbers the open Character Stats windows), and then every open
// editor window over the state shows its record again: no window keeps showing bytes that are
// no longer there. Nothing is recorded while they run.
//
// The name tables are edited in the state and reach the image only when it is saved, so they
// are not in the history; a name edited marks the work unsaved until the next save.

#include "core/EditSteps.h"

#include <QObject>
#include <QPointer>
#include <QUndoStack>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace halvard {

class UserStep;

class EditHistory : public QObject {
    Q_OBJECT

public:
    // Keeps the history of `state` (one per state; the main window makes it).
    explicit EditHistory(EditorState& state, QObject* parent = nullptr);
    ~EditHistory() override;
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // The history kept over `state`; nothing when none is (windows then simply write).
    static EditHistory* of(const EditorState& state);

    QUndoStack& stack() { return stack_; }

    // Another image is open: every step and the unsaved mark are forgotten.
    void clear();
    // The image and the names were written to the file: what is shown now is the saved state.
    void markSaved();
    // A name was edited in one of the name tables.
    void noteNamesEdited();
    // True while the image or the names differ from what was last opened or saved.
    bool unsaved() const { return !stack_.isClean() || namesEdited_; }

signals:
    void unsavedChanged(bool unsaved);

private:
    friend class UserStep;
    friend class StepCommand;

    using Follow = std::function<void(bool undone)>;
    void apply(const EditStep& step, const std::vector<Follow>& follows, bool undo);
    void updateUnsaved();

    EditorState& state_;
    QUndoStack stack_;
    UserStep* openStep_ = nullptr;
    bool applying_ = false;
    bool namesEdited_ = false;
    bool shownUnsaved_ = false;
};

// One step of the user over `state`, from its making to its end (see above). Without a history
// over the state, while an undo or redo runs, or inside another step, it records nothing itself.
class UserStep {
public:
    // `typedInto` is the field typed into, `showing` the count of the window's fillings, so that
    // steps typed into one field while it shows one thing merge.
    explicit UserStep(EditorState& state, QObject* typedInto = nullptr, std::uint64_t showing = 0);
    ~UserStep();
    UserStep(const UserStep&) = delete;
    UserStep& operator=(const UserStep&) = delete;

    // Runs `follow` after each undo (true) and redo (false) of this step, once its bytes and
    // tables are back and before the windows show their records again.
    void followUndoRedo(std::function<void(bool undone)> follow);

private:
    EditHistory* history_ = nullptr;
    UserStep* owner_ = nullptr; // the outermost step; this one when it records
    std::optional<StepRecording> recording_;
    QPointer<QObject> typedInto_;
    std::uint64_t showing_ = 0;
    std::vector<std::function<void(bool)>> follows_;
};

} // namespace halvard
