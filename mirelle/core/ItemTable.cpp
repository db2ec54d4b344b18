/*
 * Sorts item numbers into kinds, and converts icon codes and flag bytes between their stored form
 * and list entries or check boxes.
 */
#include "ItemTable.h"

namespace mirelle {

ItemKind ItemKindOf(int item) {
    if (item < 0 || item >= layout::kItemCount)
        return ItemKind::None;
    // Tested before the ranges, which check only upper bounds: 86 would otherwise count as armor
    // and 148 as an accessory.
    if (item == 86 || item == 148 || item == 188)
        return ItemKind::Separator;
    if (item < 86)
        return ItemKind::Weapon;
    if (item < 148)
        return ItemKind::Armor;
    if (item < 188)
        return ItemKind::Accessory;
    return ItemKind::NormalItem;
}

int IconEntryForCode(quint8 code) {
    // The subtraction is done in int, so code 0 gives -31 rather than wrapping, and code 42 gives
    // 11; both end as entry 0.
    const int entry = code - FirstIconCode;
    return entry > 0 && entry < IconEntryCount ? entry : 0;
}

quint8 IconCodeToSave(int entry, quint8 storedCode, ItemKind kind) {
    const bool unchanged = entry == IconEntryForCode(storedCode);
    const bool hasNoEntry =
        storedCode < FirstIconCode || storedCode == FirstIconCode + IconEntryCount;
    if (unchanged && (hasNoEntry || kind == ItemKind::NormalItem))
        return storedCode;
    return static_cast<quint8>(FirstIconCode + entry);
}

ByteBits BitsOfByte(quint8 value) {
    ByteBits bits{};
    for (int n = 0; n < 8; ++n)
        bits[n] = (value >> n) & 1;
    return bits;
}

quint8 ByteOfBits(const ByteBits& bits) {
    int value = 0;
    for (int n = 0; n < 8; ++n)
        if (bits[n])
            value |= 1 << n;
    return static_cast<quint8>(value);
}

} // namespace mirelle
