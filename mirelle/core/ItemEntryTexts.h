#pragma once

// The fixed entry texts of the item frame's lists: what each byte value means.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace mirelle {

// Entry n of the stat boost list stands for the byte value n (256 entries).
QStringList StatBoostEntries();
// The known status and effect codes 0 to 56; the lists append fillers up to 256.
QStringList StatusEntries();
inline const char* const StatusFillerEntry = "Nothing or Undocumented";
constexpr int StatusFillerCount = 200;
// The icon codes 31 to 41.
QStringList IconEntries();
// Bit lists, entry n = bit n.
QStringList SecondaryFlagEntries();
QStringList EquipEntries();
QStringList Effects1Entries();
QStringList Effects2Entries();

// The entry a status or effect list shows for `code`: a known entry or the filler.
QString StatusText(quint8 code);

} // namespace mirelle
