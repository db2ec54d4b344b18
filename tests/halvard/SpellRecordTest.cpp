/*
 * Checks the spell table in a ROM image: how its 89 eight-byte records are listed, named, read and
 * written. Each test takes a fresh state from the fixture, pokes bytes or shifts the table offset,
 * then calls the core functions directly, with no window involved. Reads and writes go through the
 * field table, which finds a field by name and refuses a record that is not wholly inside the
 * image. The last test covers the separate map from record numbers to spell name numbers, where
 * several records can share one name.
 */
#include "core/SpellRecord.h"
#include "core/FieldTables.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

// Sets the table offset directly, so a test can later move the table to the edge of the image
// without touching its bytes.
EditorState SpellState() {
    EditorState state = fixture::MakeState();
    state.spellTableOffset = fixture::kSpellTable;
    return state;
}

TEST(SpellSelector, ListsThe89RecordsNamedByTheirCodes) {
    EditorState state = SpellState();
    // Record 5 starts 40 bytes into the table. The code is a record's first byte, so adding 8 more
    // reaches the code of record 6.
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
    // Leaves 87 bytes from the table start to the image end: ten whole records take 80, and the
    // eleventh has only 7 of its 8 bytes, so it is not listed.
    state.spellTableOffset = static_cast<std::uint32_t>(state.image.size()) - 8 * 10 - 7;
    EXPECT_EQ(SpellSelectorEntries(state).size(), 10u);
}

TEST(SpellCodeName, TakesTheFirstEntryWithTheCodeAndStopsAtTheListEnd) {
    // Code 7 appears twice to show that the earlier entry wins, and 8 is missing between two
    // present codes, so a near match must not be taken.
    const CodeList codes = {{3, "Three"}, {7, "First seven"}, {7, "Second seven"}, {9, "Nine"}};
    EXPECT_EQ(SpellCodeName(codes, 7), "First seven");
    EXPECT_EQ(SpellCodeName(codes, 9), "Nine");
    EXPECT_EQ(SpellCodeName(codes, 8), "(unknown 8)");
    EXPECT_EQ(SpellCodeName({}, 0), "(unknown 0)");
}

// Gives an empty optional when the record cannot be read, which is what the bounds checks below
// test for.
std::optional<std::uint32_t> Read(const EditorState& state, int record, const char* field) {
    const fields::RecordTable& spells = fields::Spells();
    return fields::ReadValue(state, spells, fields::FieldNamed(spells, field), record);
}

TEST(SpellRecord, ReadsEveryFieldAndNothingOutsideTheImage) {
    EditorState state = SpellState();
    const std::uint32_t record = fixture::kSpellTable + 10 * 8;
    // All eight values differ, so a field read from the wrong byte fails. The maximum range is
    // stored before the minimum.
    fixture::PokeBytes(state.image, record, {11, 22, 33, 44, 2, 1, 3, 255});
    const struct {
        const char* field;
        std::uint32_t value;
    } cases[] = {{"Code", 11},     {"MP cost", 22},  {"Animation", 33},     {"Type", 44},
                 {"Max range", 2}, {"Min range", 1}, {"Area of effect", 3}, {"Effect", 255}};
    for (const auto& c : cases)
        EXPECT_EQ(Read(state, 10, c.field), c.value) << c.field;

    // The last record ends at the image's last byte, then one byte behind it.
    const auto size = static_cast<std::uint32_t>(state.image.size());
    state.spellTableOffset = size - 88 * 8 - 8;
    EXPECT_TRUE(Read(state, 88, "Effect"));
    state.spellTableOffset += 1;
    // Record 88 now starts seven bytes before the end, so its code byte is still inside the image.
    // The read fails because the whole record has to fit, not just the field.
    EXPECT_FALSE(Read(state, 88, "Code"));
    EXPECT_FALSE(Read(state, 89, "Code"));
    // At this offset a record end computed in 32 bits would wrap round to 7 and look as if it were
    // inside the image.
    state.spellTableOffset = 0xFFFFFFFF;
    EXPECT_FALSE(Read(state, 0, "Code"));
}

// Each field lands on its own byte; the ranges and the area of effect take 0 to 3, the other
// fields 0 to 255, and a refused value leaves the whole image as it was.
TEST(SpellRecord, WritesEachFieldWithinItsRange) {
    const struct {
        const char* field;
        std::uint32_t value;
        int byte; // offset in the record written, or -1 when the value is refused
    } cases[] = {
        {"MP cost", 255, 1},      {"MP cost", 256, -1},
        {"Animation", 0, 2},      {"Type", 4, 3},
        {"Max range", 3, 4},      {"Max range", 4, -1},
        {"Min range", 3, 5},      {"Min range", 4, -1},
        {"Area of effect", 3, 6}, {"Area of effect", 4, -1},
        {"Effect", 255, 7},       {"Effect", 256, -1},
    };
    EditorState original;
    original.image = fixture::BuildImage();
    original.spellTableOffset = fixture::kSpellTable;
    const fields::RecordTable& spells = fields::Spells();
    const std::uint32_t record = fixture::kSpellTable + 88 * 8;
    for (const auto& c : cases) {
        EditorState state = original;
        // For a refused value this copy stays unmodified, so the comparison below also catches a
        // write that reports failure but still changes a byte.
        RomImage expected = original.image;
        if (c.byte >= 0)
            expected[record + static_cast<std::uint32_t>(c.byte)] =
                static_cast<std::uint8_t>(c.value);
        EXPECT_EQ(
            fields::WriteValue(state, spells, fields::FieldNamed(spells, c.field), 88, c.value),
            c.byte >= 0)
            << c.field << " " << c.value;
        EXPECT_TRUE(state.image == expected) << c.field << " " << c.value;
    }

    // The last record cut off by the end of the image.
    EditorState state = original;
    // Keeps bytes 0 to 6 of record 88. The MP cost at byte 1 is present, yet the write must fail
    // because byte 7 is gone.
    state.image.resize(record + 7);
    const RomImage cut = state.image;
    EXPECT_FALSE(fields::WriteValue(state, spells, fields::FieldNamed(spells, "MP cost"), 88, 1));
    EXPECT_TRUE(state.image == cut);
}

TEST(SpellNameIndex, MapsRecordsToTheirSpellName) {
    // Numbers outside the table take the nearest end: -1 gives name 0 and 89 gives 43, the same as
    // record 88.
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
        // Records up to 13 exceed no threshold, so the division alone decides them. Record 16
        // starts at 3 and exceeds 13 and 15, giving 5; record 88 exceeds all 40, giving 43.
        int name = record < 14 ? record / 4 : 3;
        for (int t : thresholds)
            name += record > t ? 1 : 0;
        EXPECT_EQ(SpellNameIndex(record), name) << record;
    }
}

} // namespace
} // namespace halvard
