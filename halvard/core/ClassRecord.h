#pragma once
// The 5-byte class record; its field table (FieldTables.h) is declared from the bytes below.
//
// Record c lies at classTableOffset + 5·c, behind the stat-block area and the start data. The
// records move whenever the area grows or shrinks, so every read and write here derives the
// offset from the editor state as it is at that moment; a window keeps the class's number,
// never an offset.

#include "EditorState.h"
#include "RecordFields.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace halvard::classes {

constexpr int kRecordCount = 32;

constexpr ByteField kMove{0}; // movement points
constexpr ByteField kOtherResistance{1};
constexpr ByteField kResistance{2};    // a ResistanceMask (CombatEncodings.h)
constexpr ByteField kMoveType{3};      // a code of Data/MoveCodes.txt
constexpr ByteField kAttackChances{4}; // AttackChances (CombatEncodings.h)

// Offset of class c's record: nothing when c is not one of the 32 classes or the record does
// not lie wholly inside the image.
std::optional<std::uint32_t> RecordOffset(const EditorState& state, int classIndex);

// The class names as the image stores them: a table of length-prefixed names starting at this
// fixed offset, wherever the decoded name tables say the class names are.
constexpr std::uint32_t kStoredNamesOffset = 0x17F3E;

// Class c's name read from kStoredNamesOffset: skip c names, then each byte of the next name is
// the character of that code. Nothing when c is not one of the 32 classes or the names run
// past the image.
std::optional<QString> StoredName(const RomImage& image, int classIndex);

// When class c has been renamed but not yet saved (its name in the state's item and class name
// table differs from the one in the image's table), the hint the window shows beside the
// stored name; nothing otherwise.
std::optional<QString> PendingRenameHint(const EditorState& state, int classIndex);

} // namespace halvard::classes
