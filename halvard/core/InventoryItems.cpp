/*
 * Splits an item byte into code and equipped bit and joins them again. An edit takes the old byte
 * apart only for its code; the equipped bit comes from the caller and is dropped where
 * CanBeEquipped says no.
 */
#include "InventoryItems.h"

#include "NameLists.h"

namespace halvard {

namespace {
// The first byte that ends one of the game's lists (0xFE, 0xFF).
constexpr int kFirstListEnd = 0xFE;
} // namespace

InventoryItem DecodeInventoryByte(std::uint8_t byte) {
    return {static_cast<std::uint8_t>(byte & ~kEquippedBit), (byte & kEquippedBit) != 0};
}

std::uint8_t EncodeInventoryByte(std::uint8_t code, bool equipped) {
    return equipped ? static_cast<std::uint8_t>(code | kEquippedBit) : code;
}

QString InventoryEntryText(const QStringList& itemNames, std::uint8_t byte) {
    const InventoryItem item = DecodeInventoryByte(byte);
    const QString name = ListedName(itemNames, item.code);
    return item.equipped ? name + QStringLiteral(" (Equipped)") : name;
}

bool CanBeEquipped(std::uint8_t code) {
    // The sum is an int and cannot wrap: 125 gives 253 and passes, 126 gives 254 and fails, as do
    // codes from 128 up.
    return code + kEquippedBit < kFirstListEnd;
}

std::uint8_t EditedInventoryByte(std::uint8_t current, std::optional<std::uint8_t> pickedCode,
                                 bool equipped) {
    const std::uint8_t code = pickedCode.value_or(DecodeInventoryByte(current).code);
    return EncodeInventoryByte(code, equipped && CanBeEquipped(code));
}

} // namespace halvard
