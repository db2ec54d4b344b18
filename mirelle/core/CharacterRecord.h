#pragma once

// The 80-byte records of the seven playable characters, whose fields are in the character field
// table (FieldTables.h). The records hold no names: the game's names are fixed.

#include <QStringList>
#include <QtGlobal>

namespace mirelle {

// The names of the seven characters: name i is character i, and portrait value i shows name i.
QStringList CharacterNames();

qint64 CharacterRecordOffset(int character);

} // namespace mirelle
