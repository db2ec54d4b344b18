/*
 * Checks which image bytes stand behind the monster fields, without opening a window. The tests
 * take a resolved fixture state, name a field, go through the field table with Read and Write, and
 * compare against raw offsets spelled out here, so a wrong table entry cannot confirm itself.
 * Writes are judged on the whole image, which also exposes a stray byte. Resistance encoding and
 * spell lookup are called directly.
 */
#include "core/MonsterRecord.h"
#include "core/FieldTables.h"
#include "core/TableOffsets.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

// EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in a
// function that returns one.
EditorState ResolvedFixture() {
    EditorState state = fixture::MakeState();
    EXPECT_TRUE(ResolveTableOffsets(state));
    return state;
}

// Records are 56 bytes apart, so Record(7) is 0x1B1A66 + 392 = 0x1B1BEE. The address is worked out
// apart from monster::RecordOffset so that the two can be compared; Record(103) is the first byte
// after the last record.
std::uint32_t Record(int m) {
    return 0x1B1A66 + 56 * static_cast<std::uint32_t>(m);
}

// The record's fields are read and written through the monster field table.
std::optional<std::uint32_t> Read(const EditorState& state, int m, const char* field) {
    const fields::RecordTable& table = fields::Monsters();
    return fields::ReadValue(state, table, fields::FieldNamed(table, field), m);
}

bool Write(EditorState& state, int m, const char* field, std::uint32_t value) {
    const fields::RecordTable& table = fields::Monsters();
    return fields::WriteValue(state, table, fields::FieldNamed(table, field), m, value);
}

TEST(MonsterRecord, ReadsTheRecordWithItsGoldAndSprite) {
    const EditorState state = ResolvedFixture();
    const struct {
        const char* field;
        std::uint32_t offset; // of the field's byte in the record
    } bytes[] = {
        {"Spell power", 10},      {"Level", 11},      {"HP high", 12},
        {"HP low", 13},           {"MP", 16},         {"Attack", 18},
        {"Defense", 20},          {"Agility", 22},    {"Move", 24},
        {"Other resistance", 26}, {"Resistance", 27}, {"Attack chances", 30},
        {"Item 1", 33},           {"Item 2", 35},     {"Item 3", 37},
        {"Item 4", 39},           {"Spell 1", 40},    {"Spell 2", 41},
        {"Spell 3", 42},          {"Spell 4", 43},    {"Move type", 49},
    };
    // The first, a middle and the last of the 103 monsters, so a wrong stride shows up even if the
    // base is right.
    for (int m : {0, 41, 102}) {
        SCOPED_TRACE(m);
        const std::uint32_t r = Record(m);
        EXPECT_EQ(monster::RecordOffset(state, m), r);
        // An empty optional never equals a value, so a refused read fails the comparison instead
        // of being dereferenced.
        for (const auto& b : bytes)
            EXPECT_EQ(Read(state, m, b.field), state.image[r + b.offset]) << b.field;
        EXPECT_EQ(Read(state, m, "HP"), state.image[r + 12] * 256 + state.image[r + 13]);
        // The fixture's gold is 5 · (m + 1), its sprite 100 + m with palette m % 4.
        EXPECT_EQ(Read(state, m, "Gold"), 5 * (m + 1));
        EXPECT_EQ(Read(state, m, "Battle model"), 100 + m);
        EXPECT_EQ(Read(state, m, "Battle palette"), m % 4);
    }
    // One field from each place a monster's data lives: record, gold table, sprite table. Each has
    // to refuse both 103, one past the end, and -1.
    for (const char* field : {"Level", "Gold", "Battle model"}) {
        EXPECT_FALSE(Read(state, 103, field)) << field;
        EXPECT_FALSE(Read(state, -1, field)) << field;
    }
}

TEST(MonsterRecord, EachFieldStoresItsBytesAndNothingElse) {
    const EditorState original = ResolvedFixture();
    const std::uint32_t r = Record(7);
    // Sprite entries are two bytes, model then palette: for monster 7 the pair starts at 0x1F806 +
    // 284 = 0x1F922.
    const std::uint32_t sprite = 0x1F806 + 270 + 2 * 7;
    // A case lists the bytes expected at `offset`, high byte first: 0x1234 becomes 0x12, 0x34. The
    // last Gold case pins the end of the table, 0xBECC + 2 * 102 = 0xBF98.
    const struct {
        const char* field;
        int monster;
        std::uint32_t value;
        std::uint32_t offset;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"Spell power", 7, 0xA5, r + 10, {0xA5}},
        {"Level", 7, 0xA5, r + 11, {0xA5}},
        {"HP", 7, 0x1234, r + 12, {0x12, 0x34}},
        {"HP high", 7, 0xA5, r + 12, {0xA5}},
        {"HP low", 7, 0xA5, r + 13, {0xA5}},
        {"MP", 7, 0xA5, r + 16, {0xA5}},
        {"Attack", 7, 0xA5, r + 18, {0xA5}},
        {"Defense", 7, 0xA5, r + 20, {0xA5}},
        {"Agility", 7, 0xA5, r + 22, {0xA5}},
        {"Move", 7, 0xA5, r + 24, {0xA5}},
        {"Other resistance", 7, 0xA5, r + 26, {0xA5}},
        {"Resistance", 7, 0xA5, r + 27, {0xA5}},
        {"Attack chances", 7, 0xA5, r + 30, {0xA5}},
        {"Move type", 7, 0xA5, r + 49, {0xA5}},
        {"Battle model", 7, 0xA5, sprite, {0xA5}},
        {"Battle palette", 7, 0xA5, sprite + 1, {0xA5}},
        {"Item 1", 7, 0x85, r + 33, {0x85}},
        {"Item 4", 7, 0xFF, r + 39, {0xFF}},
        {"Spell 1", 7, 9, r + 40, {9}},
        {"Spell 4", 7, 9, r + 43, {9}},
        {"Gold", 7, 1000, 0xBECC + 2 * 7, {0x03, 0xE8}},
        {"Gold", 7, 65535, 0xBECC + 2 * 7, {0xFF, 0xFF}},
        {"Gold", 102, 258, 0xBF98, {0x01, 0x02}},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one write from hiding another's stray byte.
        EditorState state = original;
        RomImage expected = original.image;
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + c.offset);
        EXPECT_TRUE(Write(state, c.monster, c.field, c.value)) << c.field;
        EXPECT_EQ(state.image, expected) << c.field;
    }
}

TEST(MonsterRecord, WritesOutsideTheMonstersChangeNothing) {
    EditorState state = ResolvedFixture();
    const RomImage original = state.image;
    EXPECT_FALSE(Write(state, 103, "Level", 1));
    EXPECT_FALSE(Write(state, -1, "Battle model", 1));
    EXPECT_FALSE(Write(state, 103, "Gold", 1));
    EXPECT_EQ(state.image, original);

    state.image.resize(Record(103)); // the image ends with the last record
    EXPECT_TRUE(Read(state, 102, "Level"));
    // Level is byte 11 and still lies inside the shortened image, but its record now lacks its
    // last byte. The refusal shows that the whole record has to fit, not just the field.
    state.image.pop_back();
    const RomImage cut = state.image;
    EXPECT_FALSE(Read(state, 102, "Level"));
    EXPECT_FALSE(Write(state, 102, "Level", 1));
    EXPECT_TRUE(Read(state, 101, "Level"));
    EXPECT_EQ(state.image, cut);
}

TEST(MonsterRecord, OtherResistanceKeepsOnlyMinorAndMajor) {
    struct Case {
        std::uint8_t byte;
        bool minor, major;
    };
    // Bit 0x40 is minor and 0x80 is major; 0x3F sets all the other bits and must decode to
    // neither.
    for (const Case c :
         {Case{0x3F, false, false}, {0x40, true, false}, {0x80, false, true}, {0xFF, true, true}}) {
        const monster::OtherResistance decoded = monster::DecodeOtherResistance(c.byte);
        EXPECT_EQ(decoded.minor, c.minor) << int{c.byte};
        EXPECT_EQ(decoded.major, c.major) << int{c.byte};
    }
    // "Minor" ticked on 0x3F: the low six bits are lost.
    EXPECT_EQ(monster::EncodeOtherResistance({true, false}), 0x40);
    EXPECT_EQ(monster::EncodeOtherResistance({true, true}), 0xC0);
    EXPECT_EQ(monster::EncodeOtherResistance({false, true}), 0x80);
    EXPECT_EQ(monster::EncodeOtherResistance({}), 0x00);

    EditorState state = ResolvedFixture();
    state.image[Record(4) + 26] = 0x3F;
    RomImage expected = state.image;
    expected[Record(4) + 26] = 0x40;
    ASSERT_TRUE(Write(state, 4, "Other resistance", monster::EncodeOtherResistance({true, false})));
    EXPECT_EQ(state.image, expected);
}

TEST(MonsterRecord, ASpellByteShowsTheFirstMatchingEntryElseTheLast) {
    const CodeList spells = {{5, "Alpha"}, {7, "Beta"}, {7, "Gamma"}, {63, "Nothing"}};
    EXPECT_EQ(monster::SpellEntry(spells, 5), 0);
    EXPECT_EQ(monster::SpellEntry(spells, 7), 1);
    EXPECT_EQ(monster::SpellEntry(spells, 63), 3);
    // Code 8 is not in the list, so the last index is returned; an empty list has no last entry
    // and gives -1.
    EXPECT_EQ(monster::SpellEntry(spells, 8), 3);
    EXPECT_EQ(monster::SpellEntry({}, 8), -1);
}

} // namespace
} // namespace halvard
