#pragma once
// The one editor state all windows share for a whole run.

#include "DataFiles.h"
#include "NameTables.h"
#include "RomImage.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace halvard {

// Where each of the 31 stores lies in the image: its count byte's offset and its slot count.
struct StoreLayout {
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint8_t> slotCounts;
    bool operator==(const StoreLayout&) const = default;
};

// Before any file has been opened every offset is 0, every list read from the image is empty,
// romPath is empty and tablesRelocated is false. A successful open replaces the contents as a
// whole (see OpenRom); editors change `image` in place.
struct EditorState {
    QString romPath;     // full path of the open file; save writes here
    RomImage image;      // the open image
    QString defaultPath; // the folder the open dialog starts in
    // What the file at romPath held when it was opened or last saved, to tell whether another
    // program has changed it since (see ChangedOnDisk). Copies of the state share these bytes.
    FileBytes diskBytes;
    // True while the open file is an SMD copier dump that has not been converted yet: its
    // tables are unresolved, so only the converter may work on it and save writes nothing.
    bool unconvertedSmd = false;

    // The Data folder's lists. itemNames, classNames, heroNames and monsterNames are refreshed
    // from the image's name tables on open.
    ReferenceLists lists;

    // Table offsets filled by ResolveTableOffsets.
    std::uint32_t itemTableOffset = 0;
    std::vector<std::uint32_t> itemOffsets; // one per item record, itemTableOffset + 16·i
    std::uint32_t monsterTableOffset = 0;
    std::uint32_t classTableOffset = 0;
    std::uint32_t battleSpriteTableOffset = 0;
    std::uint32_t spellTableOffset = 0;
    std::uint32_t itemClassNamesOffset = 0;
    std::uint32_t spellHeroMonsterNamesOffset = 0;
    std::vector<std::uint32_t> statBlockPointers; // the walked slots of the pointer table
    std::uint32_t startDataOffset = 0;
    bool tablesRelocated = false;

    // The stat-block index (see StatBlocks.h).
    std::uint8_t statBlockCount = 0;
    std::vector<std::uint32_t> characterFirstBlocks;
    // For character c: the number of blocks of characters 0 to c together (kept in 8 bits).
    std::vector<std::uint8_t> characterBlockEnds;

    StoreLayout stores;

    // The two name tables, decoded at open and edited by the naming windows; the image changes
    // only when save encodes them (see NameLists.h).
    NameTable itemClassNames;
    NameTable spellHeroMonsterNames;
};

} // namespace halvard
