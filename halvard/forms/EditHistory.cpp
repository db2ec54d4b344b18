/*
 * Turns each outermost UserStep into one command on the undo stack and plays commands back. The
 * step finds its history through the state, claims openStep_ and starts recording; its destructor
 * finishes the recording and pushes a StepCommand. Undo and redo come back through
 * EditHistory::apply, which holds applying_ so that steps begun meanwhile record nothing. The
 * unsaved mark joins the stack's clean state with namesEdited_.
 */
#include "EditHistory.h"

#include "StateEvents.h"

#include <QHash>
#include <QScopedValueRollback>
#include <QUndoCommand>

#include <utility>

namespace halvard {

namespace {

QHash<const EditorState*, EditHistory*>& Histories() {
    static QHash<const EditorState*, EditHistory*> histories;
    return histories;
}

} // namespace

// One user step on the stack. Pushing it runs redo() once; the step is already done then.
class StepCommand : public QUndoCommand {
public:
    StepCommand(EditHistory& history, EditStep step, QObject* typedInto, std::uint64_t showing,
                std::vector<EditHistory::Follow> follows)
        : history_(history), step_(std::move(step)), typedInto_(typedInto), showing_(showing),
          follows_(std::move(follows)) {}

    // With -1 the stack never tries to merge; a typed step also gets it once its field is
    // destroyed.
    int id() const override { return typedInto_ ? kTypingId : -1; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* later = static_cast<const StepCommand*>(other); // the only kind with an id
        // Only the later step's bytes are appended below, so one with follow-ups must stay
        // separate or they would be lost.
        if (!typedInto_ || later->typedInto_ != typedInto_ || later->showing_ != showing_ ||
            !later->follows_.empty())
            return false;
        // Typing 12 over a selected 5 stores 1, then 12; merged, one undo brings back 5.
        step_.append(later->step_);
        // Typing that went back to where it began is no step: the stack drops it.
        setObsolete(step_.endsWhereItBegan());
        return true;
    }

    void undo() override { history_.apply(step_, follows_, true); }

    void redo() override {
        if (std::exchange(firstRun_, false))
            return;
        history_.apply(step_, follows_, false);
    }

private:
    static constexpr int kTypingId = 1;

    EditHistory& history_;
    EditStep step_;
    QPointer<QObject> typedInto_;
    std::uint64_t showing_;
    std::vector<EditHistory::Follow> follows_;
    bool firstRun_ = true;
};

EditHistory::EditHistory(EditorState& state, QObject* parent) : QObject(parent), state_(state) {
    Histories().insert(&state_, this);
    connect(&stack_, &QUndoStack::cleanChanged, this, &EditHistory::updateUnsaved);
}

EditHistory::~EditHistory() {
    // A later history over the same state replaces this entry, which must then stay.
    if (Histories().value(&state_) == this)
        Histories().remove(&state_);
}

EditHistory* EditHistory::of(const EditorState& state) {
    return Histories().value(&state);
}

void EditHistory::clear() {
    stack_.clear();
    namesEdited_ = false;
    updateUnsaved();
}

void EditHistory::markSaved() {
    stack_.setClean();
    namesEdited_ = false;
    // Needed even when the stack was already clean, since cleanChanged is then not emitted.
    updateUnsaved();
}

void EditHistory::noteNamesEdited() {
    namesEdited_ = true;
    updateUnsaved();
}

void EditHistory::updateUnsaved() {
    if (unsaved() == shownUnsaved_)
        return;
    shownUnsaved_ = unsaved();
    emit unsavedChanged(shownUnsaved_);
}

void EditHistory::apply(const EditStep& step, const std::vector<Follow>& follows, bool undo) {
    const QScopedValueRollback applying(applying_, true);
    if (undo)
        UndoStep(state_, step);
    else
        RedoStep(state_, step);
    for (const Follow& follow : follows)
        follow(undo);
    emit StateEvents::of(state_).shownAgain();
}

UserStep::UserStep(EditorState& state, QObject* typedInto, std::uint64_t showing)
    : history_(EditHistory::of(state)), typedInto_(typedInto), showing_(showing) {
    // owner_ stays null here, so the destructor and followUndoRedo do nothing.
    if (!history_ || history_->applying_)
        return;
    if (history_->openStep_) {
        owner_ = history_->openStep_;
        return;
    }
    owner_ = this;
    history_->openStep_ = this;
    recording_.emplace(state);
}

UserStep::~UserStep() {
    if (owner_ != this)
        return;
    // Released before the push, whose signals could otherwise let a new step join this finished
    // one.
    history_->openStep_ = nullptr;
    EditStep step = recording_->finish();
    recording_.reset();
    // Pushing an empty step would discard the commands still waiting for redo.
    if (step.changedNothing())
        return;
    history_->stack_.push(
        new StepCommand(*history_, std::move(step), typedInto_, showing_, std::move(follows_)));
}

void UserStep::followUndoRedo(std::function<void(bool undone)> follow) {
    if (owner_)
        owner_->follows_.push_back(std::move(follow));
}

} // namespace halvard
