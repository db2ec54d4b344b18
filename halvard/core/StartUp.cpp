/*
 * Gathers start-up data into the editor state.
 */
#include "StartUp.h"

#include "InputHelpers.h"
#include "ProgramFolder.h"
#include "TableOffsets.h"

namespace halvard {

bool LoadStartUpData(EditorState& state, QString* error) {
    // A local object takes the lists first, so a failed load leaves `state` untouched.
    ReferenceLists lists;
    if (!LoadReferenceLists(DataFolder(), lists, error))
        return false;
    ApplyReferenceLists(state, lists);
    state.defaultPath = ReadDefaultPath(ProgramDefaultPathFiles());
    SeedRandomFromClock();
    return true;
}

} // namespace halvard
