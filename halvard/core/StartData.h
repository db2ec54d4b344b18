#pragma once
// The start record of each character: what the character has on joining.
//
//   +0       class: a position in classNames
//   +1       level
//   +2..+5   items 0 to 3: bit 7 set = equipped, bits 6-0 = item code (InventoryItems.h)
//
// Record c lies at startDataOffset + 6·c, the first table behind the stat-block area. The
// records move whenever the area grows or shrinks, so every read and write here derives the
// offset from the editor state as it is at that moment; a window keeps the character's number,
// never an offset.

#include "EditorState.h"

#include <array>
#include <cstdint>
#include <optional>

namespace halvard::startdata {

// Room for 32 characters, though the game has fewer heroes.
constexpr int kRecordCount = 32;
constexpr int kItemSlots = 4;

constexpr std::uint32_t kClass = 0;
constexpr std::uint32_t kLevel = 1;
constexpr std::uint32_t kItems = 2;

struct StartRecord {
    std::uint8_t classCode = 0;
    std::uint8_t level = 0;
    std::array<std::uint8_t, kItemSlots> items{};
};

// Offset of character c's record: nothing when c is not one of the 32 records or the record
// does not lie wholly inside the image.
std::optional<std::uint32_t> RecordOffset(const EditorState& state, int character);

std::optional<StartRecord> ReadRecord(const EditorState& state, int character);

// The record's fields are written through its field table (FieldTables.h).

} // namespace halvard::startdata
