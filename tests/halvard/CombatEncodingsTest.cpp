/*
 * Checks how two packed bytes are read, written and shown. The attack chance byte holds three
 * choices: counter in the top two bits, double attack in the next two, critical in the low four.
 * The resistance byte holds eight separate ticks. Decoding and encoding are run over all 256
 * values, so a byte nobody edited comes back unchanged, and the critical captions, rows and cell
 * texts are checked against the same kind numbers.
 */
#include "core/CombatEncodings.h"

#include <gtest/gtest.h>

#include <set>

namespace halvard {
namespace {

TEST(AttackChances, DecodesTheThreeGroupsWithTheirCaptions) {
    struct Case {
        std::uint8_t byte;
        int counter, doubleAttack, critical;
        const char *counterCaption, *doubleCaption, *criticalCaption;
    };
    const Case cases[] = {
        {0xD7, 3, 1, 7, "1 / 4", "1 / 16", "1 / 4"}, // 11 01 0111
        {0x00, 0, 0, 0, "1 / 32", "1 / 32", "1 / 32"},
        {0x2A, 0, 2, 10, "1 / 32", "1 / 8", "Sleep"},
        {0x7C, 1, 3, 12, "1 / 16", "1 / 4", "Muddle"},
        {0xFF, 3, 3, 15, "1 / 4", "1 / 4", "Silence"},
    };
    for (const Case& c : cases) {
        const AttackChances chances = DecodeAttackChances(c.byte);
        // The int cast makes a failure print the byte as a number; a std::uint8_t would be
        // streamed as a character.
        EXPECT_EQ(chances.counter, c.counter) << int{c.byte};
        EXPECT_EQ(chances.doubleAttack, c.doubleAttack) << int{c.byte};
        EXPECT_EQ(chances.critical, c.critical) << int{c.byte};
        EXPECT_EQ(ChanceCaption(chances.counter), c.counterCaption) << int{c.byte};
        EXPECT_EQ(ChanceCaption(chances.doubleAttack), c.doubleCaption) << int{c.byte};
        EXPECT_EQ(CriticalCaption(chances.critical), c.criticalCaption) << int{c.byte};
    }
}

TEST(AttackChances, EveryByteSurvivesDecodeAndEncode) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(EncodeAttackChances(DecodeAttackChances(static_cast<std::uint8_t>(byte))), byte);
}

TEST(AttackChances, AGroupWithoutASelectionCountsZero) {
    EXPECT_EQ(EncodeAttackChances({-1, 2, -1}), 0x20);
    EXPECT_EQ(EncodeAttackChances({3, -1, 9}), 0xC9);
    // Unchecked, critical 16 would be 0x10 and spill into the double attack bits, and counter 4
    // would be 0x100, past the byte.
    EXPECT_EQ(EncodeAttackChances({4, 0, 16}), 0x00); // out of range counts as no selection
}

TEST(AttackChances, CriticalKindsStandInTheirRowsWithTheirCaptions) {
    const char* captions[] = {"1 / 32", "1 / 32", "1 / 16",   "1 / 16", "1 / 8", "1 / 8",
                              "1 / 4",  "1 / 4",  "None",     "Poison", "Sleep", "Stun",
                              "Muddle", "Slow",   "MP Drain", "Silence"};
    for (int kind = 0; kind < kCriticalOptionCount; ++kind)
        EXPECT_EQ(CriticalCaption(kind), captions[kind]) << kind;
    // One past the last index must give empty text, for the critical kinds as for the four
    // chances.
    EXPECT_EQ(CriticalCaption(16), QString());
    EXPECT_EQ(ChanceCaption(4), QString());

    // Each kind once; odd chance kinds beside "125% Damage", even ones beside "150% Damage".
    std::set<int> seen;
    for (std::size_t row = 0; row < kCriticalRows.size(); ++row) {
        for (int kind : kCriticalRows[row]) {
            // A kind listed twice makes insert report false here; the count after the loops shows
            // that none is left out.
            EXPECT_TRUE(seen.insert(kind).second) << kind;
            const char* label = kind >= 8 ? "" : (kind % 2 ? "125% Damage" : "150% Damage");
            EXPECT_STREQ(kCriticalRowLabels[row], label) << kind;
        }
    }
    EXPECT_EQ(seen.size(), 16u);
}

// Two chance kinds share a caption on screen; a table cell must still tell them apart.
TEST(AttackChances, EveryCriticalKindHasATextOfItsOwnThatReadsBack) {
    EXPECT_EQ(CriticalKindText(0), "1 / 32 (150% Damage)");
    EXPECT_EQ(CriticalKindText(1), "1 / 32 (125% Damage)");
    EXPECT_EQ(CriticalKindText(7), "1 / 4 (125% Damage)");
    EXPECT_EQ(CriticalKindText(9), "Poison");
    std::set<QString> texts;
    for (int kind = 0; kind < kCriticalOptionCount; ++kind) {
        EXPECT_TRUE(texts.insert(CriticalKindText(kind)).second) << kind;
        EXPECT_EQ(CriticalKindOf(CriticalKindText(kind)), kind);
    }
    // The bare caption fits both kind 0 and kind 1, so it must read back as no kind instead of
    // picking one.
    EXPECT_EQ(CriticalKindOf("1 / 32"), std::nullopt);
    EXPECT_EQ(CriticalKindOf(""), std::nullopt);
}

TEST(ResistanceMask, BoxesAreTheBitsInOrder) {
    ResistanceTicks fire{};
    fire[6] = fire[7] = true; // "25% Fire" and "50% Fire": a weakness to fire
    // Box k is bit k: boxes 6 and 7 give 64 + 128 = 0xC0.
    EXPECT_EQ(EncodeResistanceMask(fire), 0xC0);
    EXPECT_EQ(DecodeResistanceMask(0xC0), fire);
    EXPECT_STREQ(kResistanceBoxes[6].caption, "25% Fire");
    EXPECT_STREQ(kResistanceBoxes[7].name, "chk50Fire");

    for (int k = 0; k < kResistanceBoxCount; ++k) {
        ResistanceTicks one{};
        one[static_cast<std::size_t>(k)] = true;
        EXPECT_EQ(EncodeResistanceMask(one), 1 << k) << kResistanceBoxes[k].name;
    }
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(EncodeResistanceMask(DecodeResistanceMask(static_cast<std::uint8_t>(byte))),
                  byte);
}

} // namespace
} // namespace halvard
