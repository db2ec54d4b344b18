/*
 * Classifies the selection through ItemKindOf and then filters the kind: None is the shared answer
 * for a hidden item frame, a separator and no selection.
 */
#include "ApplyDispatch.h"

namespace mirelle {

ItemKind ItemKindToSave(int selectedItem, bool itemFrameShown) {
    const ItemKind kind = ItemKindOf(selectedItem);
    switch (kind) {
    case ItemKind::Armor:
    case ItemKind::Accessory:
        return kind;
    case ItemKind::Weapon:
    case ItemKind::NormalItem:
        return itemFrameShown ? kind : ItemKind::None;
    case ItemKind::Separator:
    case ItemKind::None:
        break;
    }
    return ItemKind::None;
}

} // namespace mirelle
