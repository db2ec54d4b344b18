#pragma once
// The two bytes class records and monster records share, with the captions both windows show:
//
//   ResistanceMask  one bit per check box; both boxes of an element ticked mean a weakness
//   AttackChances   bits 7-6 counter attack chance, bits 5-4 double attack chance,
//                   bits 3-0 critical kind

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace halvard {

// One box of the ResistanceMask: its bit value, object name and caption.
struct ResistanceBox {
    std::uint8_t bit;
    const char* name;
    const char* caption;
};

constexpr int kResistanceBoxCount = 8;
constexpr std::array<ResistanceBox, kResistanceBoxCount> kResistanceBoxes{{
    {1, "chk25Wind", "25% Wind"},
    {2, "chk50Wind", "50% Wind"},
    {4, "chk25Lightning", "25% Lightning"},
    {8, "chk50Lightning", "50% Lightning"},
    {16, "chk25Ice", "25% Ice"},
    {32, "chk50Ice", "50% Ice"},
    {64, "chk25Fire", "25% Fire"},
    {128, "chk50Fire", "50% Fire"},
}};
constexpr const char* kResistanceFrameCaption = "Resistance - Select Both For Weakness";

// Entry k says whether box k of kResistanceBoxes is ticked.
using ResistanceTicks = std::array<bool, kResistanceBoxCount>;

ResistanceTicks DecodeResistanceMask(std::uint8_t mask);
// The sum of the bit values of the ticked boxes.
std::uint8_t EncodeResistanceMask(const ResistanceTicks& ticks);

// The AttackChances byte as three option groups. A group shows the option whose index is its
// value: counter and double 0 to 3 (ChanceCaption), critical 0 to 15 (CriticalCaption).
struct AttackChances {
    int counter = 0;
    int doubleAttack = 0;
    int critical = 0;
};

constexpr int kChanceOptionCount = 4;
constexpr int kCriticalOptionCount = 16;

AttackChances DecodeAttackChances(std::uint8_t byte);
// counter · 64 + double · 16 + critical. A group without a selected option (any value outside
// its range, such as -1) counts 0.
std::uint8_t EncodeAttackChances(const AttackChances& chances);

constexpr const char* kCounterFrameCaption = "Counter Attack Chance";
constexpr const char* kDoubleFrameCaption = "Double Attack Chance";
constexpr const char* kCriticalFrameCaption = "Critical Attack Chance";

// "1 / 32", "1 / 16", "1 / 8", "1 / 4" for 0 to 3; empty for any other value.
QString ChanceCaption(int value);

// Kinds 0 to 7 are a chance of a critical hit, "1 / 32" up to "1 / 4", doing 150% damage
// (even kinds) or 125% (odd kinds); kinds 8 to 15 name the effect of a critical hit ("None",
// "Poison", ... "Silence"). Empty for any other value.
QString CriticalCaption(int kind);

// A critical kind as one text that no other kind shares, for a table cell that has to be read
// back: the caption, with the damage of a chance kind beside it ("1 / 32 (125% Damage)").
QString CriticalKindText(int kind);
// The kind whose CriticalKindText is `text`; nothing when no kind has it.
std::optional<int> CriticalKindOf(const QString& text);

// On screen the critical options stand in four rows; the first two carry a damage label.
constexpr std::array<std::array<int, 4>, 4> kCriticalRows{{
    {7, 5, 3, 1},
    {6, 4, 2, 0},
    {8, 9, 10, 11},
    {12, 13, 14, 15},
}};
constexpr std::array<const char*, 4> kCriticalRowLabels{"125% Damage", "150% Damage", "", ""};

} // namespace halvard
