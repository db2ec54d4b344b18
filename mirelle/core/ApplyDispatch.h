#pragma once

#include "ItemTable.h"

namespace mirelle {

// The kind whose saver "Apply Changes" runs for the selected item (`selectedItem` -1 for none).
// Weapons and normal items are saved only while the item frame shows; armor and accessories by
// their selection alone, also while a tab without a frame shows. The separators save nothing.
ItemKind ItemKindToSave(int selectedItem, bool itemFrameShown);

} // namespace mirelle
