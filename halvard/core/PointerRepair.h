#pragma once
// Rebuilding the stat-block pointer table from the stat blocks themselves.

#include "RomImage.h"

namespace halvard {

// Rebuilds slots 1 to 29 of the pointer table at 0x1EE270 and the pointers at 0x1EE008,
// 0x1EE00C and 0x1EE014 from the records from 0x1EE2F0 on, each running to its first 0xFE or
// 0xFF byte. Characters are assumed to hold the fixed block counts of an unedited image: slots 1
// to 18 receive records 3, 6, 9, 12, 15, 17, 19, 21, 23, 25, 27, 28, 31, 34, 37, 40, 43 and 46
// (counted from 1), slots 19 to 29 records 49 to 59; slot 0 is left alone.
//
// Returns false, changing nothing, when the image is too short for the pointer table or the
// records run off the end of the image.
bool FixPointers(RomImage& image);

} // namespace halvard
