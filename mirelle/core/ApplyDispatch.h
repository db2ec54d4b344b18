#pragma once

#include <QString>

namespace mirelle {

// Which editor frame the tab strip shows.
enum class VisibleFrame { None, Item, Character, Enemy, Miscellaneous };

// The savers "Apply Changes" can run.
enum class Saver { None, Character, Miscellaneous, Enemy, Weapon, Armor, Accessory, NormalItem };

// The one saver "Apply Changes" runs: the first whose condition holds. `selectedItem` is the
// selected entry of the item list (-1 for none). Armor and accessories are saved by their
// selection alone, even while another tab shows; the separators 86, 148 and 188 save nothing.
Saver ChooseSaver(VisibleFrame frame, int selectedItem);

// True when the resistance holder names an element without its amount (16, 32, 64 or 128):
// nothing may be written until 50% or 80% is ticked too.
bool ResistanceLacksAmount(const QString& holderText);

} // namespace mirelle
