#include "core/SpellRecord.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

EditorState SpellState() {
    EditorState state = fixture::MakeState();
    state.spellTableOffset = fixture::kSpellTable;
    return state;
}

TEST(SpellSelector, ListsThe89RecordsNamedByTheirCodes) {
    EditorState state = SpellState();
    const std::uint32_t record5 = fixture::kSpellTable + 5 * 8;
    fixture::PokeBytes(state.image, record5, {250}); // no entry of the Data file has code 250
    fixture::PokeBytes(state.image, record5 + 8, {206});

    const std::vector<SpellSelectorEntry> entries = SpellSelectorEntries(state);
    ASSERT_EQ(entries.size(), 89u);
    for (std::size_t k = 0; k < entries.size(); ++k)
        EXPECT_EQ(entries[k].offset, fixture::kSpellTable + 8 * k) << k;
    EXPECT_EQ(entries.back().offset, fixture::kSpellTable + 704);
    EXPECT_EQ(entries[5].text, "(unknown 250)");
    EXPECT_EQ(entries[6].text, "Glacier 4");
}

TEST(SpellSelector, StopsAtTheImageEnd) {
    EditorState state = SpellState();
    state.spellTableOffset = static_cast<std::uint32_t>(state.image.size()) - 8 * 10 - 7;
    EXPECT_EQ(SpellSelectorEntries(state).size(), 10u);
}

TEST(SpellCodeName, TakesTheFirstEntryWithTheCodeAndStopsAtTheListEnd) {
    const CodeList codes = {{3, "Three"}, {7, "First seven"}, {7, "Second seven"}, {9, "Nine"}};
    EXPECT_EQ(SpellCodeName(codes, 7), "First seven");
    EXPECT_EQ(SpellCodeName(codes, 9), "Nine");
    EXPECT_EQ(SpellCodeName(codes, 8), "(unknown 8)");
    EXPECT_EQ(SpellCodeName({}, 0), "(unknown 0)");
}

TEST(SpellRecord, ReadsEveryFieldAndNothingOutsideTheImage) {
    RomImage image = fixture::BuildImage();
    const std::uint32_t record = fixture::kSpellTable + 10 * 8;
    fixture::PokeBytes(image, record, {11, 22, 33, 44, 2, 1, 3, 255});
    const std::optional<SpellRecord> read = ReadSpellRecord(image, record);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->code, 11);
    EXPECT_EQ(read->mpCost, 22);
    EXPECT_EQ(read->animation, 33);
    EXPECT_EQ(read->type, 44);
    EXPECT_EQ(read->maxRange, 2);
    EXPECT_EQ(read->minRange, 1);
    EXPECT_EQ(read->areaOfEffect, 3);
    EXPECT_EQ(read->effect, 255);

    const auto size = static_cast<std::uint32_t>(image.size());
    EXPECT_TRUE(ReadSpellRecord(image, size - 8));
    EXPECT_FALSE(ReadSpellRecord(image, size - 7));
    EXPECT_FALSE(ReadSpellRecord(image, 0xFFFFFFFF));
}

// Each field lands on its own byte; the ranges and the area of effect take 0 to 3, the other
// fields 0 to 255, and a refused value leaves the whole image as it was.
TEST(SpellRecord, WritesEachFieldWithinItsRange) {
    struct Case {
        SpellField field;
        int value;
        int byte; // offset in the record written, or -1 when the value is refused
    };
    const Case cases[] = {
        {SpellField::MpCost, 255, 1},      {SpellField::MpCost, 256, -1},
        {SpellField::MpCost, -1, -1},      {SpellField::Animation, 0, 2},
        {SpellField::Type, 4, 3},          {SpellField::MaxRange, 3, 4},
        {SpellField::MaxRange, 4, -1},     {SpellField::MinRange, 3, 5},
        {SpellField::MinRange, 4, -1},     {SpellField::AreaOfEffect, 3, 6},
        {SpellField::AreaOfEffect, 4, -1}, {SpellField::Effect, 255, 7},
        {SpellField::Effect, 256, -1},
    };
    const RomImage original = fixture::BuildImage();
    const std::uint32_t record = fixture::kSpellTable + 88 * 8;
    for (const Case& c : cases) {
        RomImage image = original;
        RomImage expected = original;
        if (c.byte >= 0)
            expected[record + static_cast<std::uint32_t>(c.byte)] =
                static_cast<std::uint8_t>(c.value);
        EXPECT_EQ(WriteSpellField(image, record, c.field, c.value), c.byte >= 0)
            << static_cast<int>(c.field) << " " << c.value;
        EXPECT_TRUE(image == expected) << static_cast<int>(c.field) << " " << c.value;
    }

    RomImage image = original;
    const auto partlyOutside = static_cast<std::uint32_t>(image.size()) - 7;
    EXPECT_FALSE(WriteSpellField(image, partlyOutside, SpellField::MpCost, 1));
    EXPECT_TRUE(image == original);
}

TEST(SpellNameIndex, MapsRecordsToTheirSpellName) {
    const std::pair<int, int> cases[] = {{-1, 0},  {0, 0},   {3, 0},   {4, 1},   {12, 3},
                                         {13, 3},  {14, 4},  {15, 4},  {16, 5},  {17, 6},
                                         {40, 15}, {41, 16}, {87, 42}, {88, 43}, {89, 43}};
    for (const auto& [record, name] : cases)
        EXPECT_EQ(SpellNameIndex(record), name) << record;

    // The other description of the same map: L div 4 below 14, else 3, plus one for each
    // threshold L exceeds.
    const int thresholds[] = {13, 15, 16, 17, 19, 21, 22, 23, 27, 31, 35, 39, 40, 43,
                              46, 49, 51, 52, 53, 54, 55, 56, 57, 58, 61, 64, 66, 68,
                              70, 72, 73, 75, 76, 77, 78, 79, 80, 82, 86, 87};
    for (int record = 0; record < kSpellRecordCount; ++record) {
        int name = record < 14 ? record / 4 : 3;
        for (int t : thresholds)
            name += record > t ? 1 : 0;
        EXPECT_EQ(SpellNameIndex(record), name) << record;
    }
}

} // namespace
} // namespace halvard
