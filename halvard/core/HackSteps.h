#pragma once
// HalvardEdit's part of a hack folder's build and export (desktop/HackFolder.h): the image
// opened in memory as the open dialog opens a raw image, its tables imported through the same
// plan as --import-tables, the checksum as "Update Checksum" computes it and the tables exported
// as --export-tables writes them.

#include "EditorState.h"

#include <HackFolder.h>

namespace halvard {

// The steps over images read with the Data lists of `lists`.
desktop::HackSteps HackSteps(const EditorState& lists);

} // namespace halvard
