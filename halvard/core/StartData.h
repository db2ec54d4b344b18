#pragma once
// The start record of each character: what the character has on joining. Its field table
// (FieldTables.h) is declared from the offsets below.
//
// Record c lies at startDataOffset + 6·c, the first table behind the stat-block area. The
// records move whenever the area grows or shrinks, so every read and write here derives the
// offset from the editor state as it is at that moment; a window keeps the character's number,
// never an offset.

#include "EditorState.h"

#include <cstdint>
#include <optional>

namespace halvard::startdata {

// Room for 32 characters, though the game has fewer heroes.
constexpr int kRecordCount = 32;
constexpr int kItemSlots = 4;

constexpr std::uint32_t kClass = 0; // a position in classNames
constexpr std::uint32_t kLevel = 1;
constexpr std::uint32_t kItems = 2; // one byte per slot (InventoryItems.h)

// Offset of character c's record: nothing when c is not one of the 32 records or the record
// does not lie wholly inside the image.
std::optional<std::uint32_t> RecordOffset(const EditorState& state, int character);

} // namespace halvard::startdata
