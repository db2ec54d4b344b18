#include "StateEvents.h"

#include <QHash>

#include <memory>

namespace halvard {

// A state's events stay until the program ends: a state is made once a run (tests make a few),
// and a window closed before its state is simply no longer connected.
StateEvents& StateEvents::of(const EditorState& state) {
    static QHash<const EditorState*, std::shared_ptr<StateEvents>> events;
    std::shared_ptr<StateEvents>& slot = events[&state];
    if (!slot)
        slot.reset(new StateEvents);
    return *slot;
}

} // namespace halvard
