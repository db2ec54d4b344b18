/*
 * Reads item names from the ROM by item number, singly or as a list whose index is the item
 * number.
 */
#include "ItemRecords.h"

#include "RomFile.h"
#include "TextTable.h"

namespace mirelle {

QString ReadItemName(RomFile& rom, int item) {
    return ReadText(rom, ItemNameOffset(item), layout::kNameLength);
}

QStringList ReadItemNames(RomFile& rom) {
    QStringList names;
    for (int item = 0; item < layout::kItemCount; ++item)
        names.append(ReadItemName(rom, item));
    return names;
}

} // namespace mirelle
