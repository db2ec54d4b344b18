#include "core/MonsterRecord.h"
#include "core/TableOffsets.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvard {
namespace {

using monster::Field;

EditorState ResolvedFixture() {
    EditorState state = fixture::MakeState();
    EXPECT_TRUE(ResolveTableOffsets(state));
    return state;
}

std::uint32_t Record(int m) {
    return 0x1B1A66 + 56 * static_cast<std::uint32_t>(m);
}

TEST(MonsterRecord, ReadsTheRecordWithItsGoldAndSprite) {
    const EditorState state = ResolvedFixture();
    for (int m : {0, 41, 102}) {
        const auto record = monster::ReadRecord(state, m);
        ASSERT_TRUE(record) << m;
        const std::uint32_t r = Record(m);
        EXPECT_EQ(monster::RecordOffset(state, m), r);
        const RomImage& image = state.image;
        EXPECT_EQ(record->spellPower, image[r + 10]);
        EXPECT_EQ(record->level, image[r + 11]);
        EXPECT_EQ(record->hitPointsHigh, image[r + 12]);
        EXPECT_EQ(record->hitPointsLow, image[r + 13]);
        EXPECT_EQ(record->magicPoints, image[r + 16]);
        EXPECT_EQ(record->attack, image[r + 18]);
        EXPECT_EQ(record->defense, image[r + 20]);
        EXPECT_EQ(record->agility, image[r + 22]);
        EXPECT_EQ(record->move, image[r + 24]);
        EXPECT_EQ(record->otherResistance, image[r + 26]);
        EXPECT_EQ(record->resistance, image[r + 27]);
        EXPECT_EQ(record->attackChances, image[r + 30]);
        EXPECT_EQ(record->items, (std::array<std::uint8_t, 4>{image[r + 33], image[r + 35],
                                                              image[r + 37], image[r + 39]}));
        EXPECT_EQ(record->spells, (std::array<std::uint8_t, 4>{image[r + 40], image[r + 41],
                                                               image[r + 42], image[r + 43]}));
        EXPECT_EQ(record->moveType, image[r + 49]);
        // The fixture's gold is 5 · (m + 1), its sprite 100 + m with palette m % 4.
        EXPECT_EQ(record->gold, 5 * (m + 1));
        EXPECT_EQ(record->battleModel, 100 + m);
        EXPECT_EQ(record->battlePalette, m % 4);
    }
    EXPECT_FALSE(monster::ReadRecord(state, 103));
    EXPECT_FALSE(monster::ReadRecord(state, -1));
}

TEST(MonsterRecord, EachWriterStoresItsBytesAndNothingElse) {
    const EditorState original = ResolvedFixture();
    const int m = 7;
    const std::uint32_t r = Record(m);
    const std::uint32_t sprite = 0x1F806 + 270 + 2 * m;
    struct Case {
        const char* what;
        std::function<bool(EditorState&)> write;
        std::uint32_t offset;
        std::vector<std::uint8_t> bytes;
    };
    const auto field = [](Field f) {
        return [f](EditorState& s) { return monster::WriteField(s, 7, f, 0xA5); };
    };
    const std::vector<Case> cases = {
        {"spell power", field(Field::SpellPower), r + 10, {0xA5}},
        {"level", field(Field::Level), r + 11, {0xA5}},
        {"HP high", field(Field::HitPointsHigh), r + 12, {0xA5}},
        {"HP low", field(Field::HitPointsLow), r + 13, {0xA5}},
        {"MP", field(Field::MagicPoints), r + 16, {0xA5}},
        {"attack", field(Field::Attack), r + 18, {0xA5}},
        {"defense", field(Field::Defense), r + 20, {0xA5}},
        {"agility", field(Field::Agility), r + 22, {0xA5}},
        {"move", field(Field::Move), r + 24, {0xA5}},
        {"other resistance", field(Field::OtherResistance), r + 26, {0xA5}},
        {"resistance", field(Field::Resistance), r + 27, {0xA5}},
        {"attack chances", field(Field::AttackChances), r + 30, {0xA5}},
        {"move type", field(Field::MoveType), r + 49, {0xA5}},
        {"sprite model", field(Field::BattleModel), sprite, {0xA5}},
        {"sprite palette", field(Field::BattlePalette), sprite + 1, {0xA5}},
        {"item 0",
         [](EditorState& s) { return monster::WriteItem(s, 7, 0, 0x85); },
         r + 33,
         {0x85}},
        {"item 3",
         [](EditorState& s) { return monster::WriteItem(s, 7, 3, 0xFF); },
         r + 39,
         {0xFF}},
        {"spell 0", [](EditorState& s) { return monster::WriteSpell(s, 7, 0, 9); }, r + 40, {9}},
        {"spell 3", [](EditorState& s) { return monster::WriteSpell(s, 7, 3, 9); }, r + 43, {9}},
        {"gold 1000",
         [](EditorState& s) { return monster::WriteGold(s, 7, 1000); },
         0xBECC + 2 * m,
         {0x03, 0xE8}},
        {"gold 65535",
         [](EditorState& s) { return monster::WriteGold(s, 7, 65535); },
         0xBECC + 2 * m,
         {0xFF, 0xFF}},
        {"last gold",
         [](EditorState& s) { return monster::WriteGold(s, 102, 258); },
         0xBF98,
         {0x01, 0x02}},
    };
    for (const Case& c : cases) {
        EditorState state = original;
        RomImage expected = original.image;
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + c.offset);
        EXPECT_TRUE(c.write(state)) << c.what;
        EXPECT_EQ(state.image, expected) << c.what;
    }
}

TEST(MonsterRecord, WritesOutsideTheMonstersChangeNothing) {
    EditorState state = ResolvedFixture();
    const RomImage original = state.image;
    EXPECT_FALSE(monster::WriteField(state, 103, Field::Level, 1));
    EXPECT_FALSE(monster::WriteField(state, -1, Field::BattleModel, 1));
    EXPECT_FALSE(monster::WriteGold(state, 103, 1));
    EXPECT_FALSE(monster::WriteItem(state, 0, 4, 1));
    EXPECT_FALSE(monster::WriteSpell(state, 0, -1, 1));
    EXPECT_EQ(state.image, original);

    state.image.resize(Record(103)); // the image ends with the last record
    EXPECT_TRUE(monster::ReadRecord(state, 102));
    state.image.pop_back();
    const RomImage cut = state.image;
    EXPECT_FALSE(monster::ReadRecord(state, 102));
    EXPECT_FALSE(monster::WriteField(state, 102, Field::Level, 1));
    EXPECT_TRUE(monster::ReadRecord(state, 101));
    EXPECT_EQ(state.image, cut);
}

TEST(MonsterRecord, OtherResistanceKeepsOnlyMinorAndMajor) {
    struct Case {
        std::uint8_t byte;
        bool minor, major;
    };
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
    ASSERT_TRUE(monster::WriteField(state, 4, Field::OtherResistance,
                                    monster::EncodeOtherResistance({true, false})));
    EXPECT_EQ(state.image, expected);
}

TEST(MonsterRecord, ASpellByteShowsTheFirstMatchingEntryElseTheLast) {
    const CodeList spells = {{5, "Alpha"}, {7, "Beta"}, {7, "Gamma"}, {63, "Nothing"}};
    EXPECT_EQ(monster::SpellEntry(spells, 5), 0);
    EXPECT_EQ(monster::SpellEntry(spells, 7), 1);
    EXPECT_EQ(monster::SpellEntry(spells, 63), 3);
    EXPECT_EQ(monster::SpellEntry(spells, 8), 3);
    EXPECT_EQ(monster::SpellEntry({}, 8), -1);
}

} // namespace
} // namespace halvard
