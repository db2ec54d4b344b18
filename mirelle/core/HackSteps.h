#pragma once
// Mirelle's part of a hack folder's build and export (desktop/HackFolder.h): the ROM held in
// memory (a clean ROM's copier header left out, as the patch commands do), its tables imported
// through the same plan as --import-tables, the checksum pair as "Update Checksum" computes it
// and the tables exported as --export-tables writes them.

#include <HackFolder.h>

namespace mirelle {

desktop::HackSteps HackSteps();

} // namespace mirelle
