#pragma once

// The item names. The fields of each kind's records are in its field table (FieldTables.h).

#include "ItemTable.h"

#include <QString>
#include <QStringList>

namespace mirelle {

class RomFile;

// The list text of item i: its 11 name bytes decoded (icon codes decode to nothing).
QString ReadItemName(RomFile& rom, int item);
// Every item's list text, entry i = item i: the entries of the lists of items.
QStringList ReadItemNames(RomFile& rom);

} // namespace mirelle
