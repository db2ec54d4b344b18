#pragma once
// What happens to an editor state that its open windows follow: the image put back by an undo
// or redo, and stat blocks renumbered by an insertion or removal. Windows connect to the events
// of their state when they are made; whoever changes the state emits them.

#include "core/EditorState.h"

#include <QObject>

namespace halvard {

class StateEvents : public QObject {
    Q_OBJECT

public:
    // The events of `state`, made at the first call. They outlive every window over the state.
    static StateEvents& of(const EditorState& state);

signals:
    // The image and tables were put back: every window shows its record again.
    void shownAgain();
    // Stat blocks were added (delta > 0) or taken away (delta < 0) at global block `at`.
    void statBlocksRenumbered(unsigned at, int delta);

private:
    StateEvents() = default;
};

} // namespace halvard
