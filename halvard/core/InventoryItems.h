#pragma once
// The item bytes of the characters' start inventories and the monsters' inventories: bit 7 set
// means the item is equipped, bits 6-0 are the item code (a position in itemNames).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace halvard {

constexpr std::uint8_t kEquippedBit = 0x80;

struct InventoryItem {
    std::uint8_t code = 0;
    bool equipped = false;
};

InventoryItem DecodeInventoryByte(std::uint8_t byte);

// The item code with bit 7 set when equipped (code + 128 for the codes 0 to 127).
std::uint8_t EncodeInventoryByte(std::uint8_t code, bool equipped);

// The text of an inventory list entry: the item's name (or "(unknown NNN)" when the code lies
// beyond itemNames), followed by " (Equipped)" when bit 7 is set.
QString InventoryEntryText(const QStringList& itemNames, std::uint8_t byte);

// Whether item `code` can be marked equipped: its equipped byte, code + 128, must stay below
// 0xFE, since 0xFE and 0xFF end the game's lists. So codes 126 and 127 never carry the bit.
bool CanBeEquipped(std::uint8_t code);

// The byte an inventory entry takes after an edit: the picked item's code or, while no item is
// picked (an entry whose code has no name shows no item), the entry's own code, so that such a
// code is written back unchanged unless the user picks an item; bit 7 set when `equipped` and
// the code can be equipped.
std::uint8_t EditedInventoryByte(std::uint8_t current, std::optional<std::uint8_t> pickedCode,
                                 bool equipped);

} // namespace halvard
