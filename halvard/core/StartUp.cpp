#include "StartUp.h"

#include "ProgramFolder.h"
#include "TableOffsets.h"

namespace halvard {

bool LoadStartUpData(EditorState& state, QString* error) {
    ReferenceLists lists;
    if (!LoadReferenceLists(DataFolder(), lists, error))
        return false;
    ApplyReferenceLists(state, lists);
    state.defaultPath = ReadDefaultPath(DataFolder(), ProgramFolder());
    return true;
}

} // namespace halvard
