/*
 * Checks how a class's five-byte record is located, read and written in the image, and how its
 * stored name is found in a list of length-prefixed names. Record access goes through two helpers
 * that look a field up by name in the field table. Writes are judged by comparing whole images,
 * which also catches stray bytes. The last test follows a rename from the edited name list into
 * the image.
 */
#include "core/ClassRecord.h"
#include "core/FieldTables.h"
#include "core/NameLists.h"
#include "core/StatBlocks.h"
#include "core/TableOffsets.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

// The record's fields are read and written through the class field table.
std::optional<std::uint32_t> Read(const EditorState& state, int c, const char* field) {
    const fields::RecordTable& table = fields::Classes();
    return fields::ReadValue(state, table, fields::FieldNamed(table, field), c);
}

bool Write(EditorState& state, int c, const char* field, std::uint32_t value) {
    const fields::RecordTable& table = fields::Classes();
    return fields::WriteValue(state, table, fields::FieldNamed(table, field), c, value);
}

// Uses EXPECT because the fatal ASSERT form cannot stand in a function that returns a value; a
// failed step is reported and the test goes on.
EditorState OpenedFixture() {
    EditorState state = fixture::MakeState();
    EXPECT_TRUE(ResolveTableOffsets(state));
    EXPECT_TRUE(DecodeNameTables(state));
    return state;
}

TEST(ClassRecord, ReadsTheFiveBytesBehindTheStartData) {
    const EditorState state = OpenedFixture();
    // The table is placed relative to the end of the stat area, so its offset shifts when that
    // area changes size.
    EXPECT_EQ(state.classTableOffset, FindStatAreaEnd(state) + 193);
    // The fixture's class c: 4 + c % 3, c % 4, c · 37, c % 8, c · 11.
    const struct {
        const char* field;
        std::uint32_t value;
    } cases[] = {{"Move", 6},
                 {"Other resistance", 1},
                 {"Resistance", 185},
                 {"Move type", 5},
                 {"Attack chances", 55}};
    for (const auto& c : cases)
        EXPECT_EQ(Read(state, 5, c.field), c.value) << c.field;
    // Records lie five bytes apart: 31 · 5 = 155. Class 31 is the last, so 32 and -1 give no
    // value.
    EXPECT_EQ(classes::RecordOffset(state, 31), state.classTableOffset + 155);
    EXPECT_FALSE(Read(state, 32, "Move"));
    EXPECT_FALSE(Read(state, -1, "Move"));
}

TEST(ClassRecord, EachFieldWritesItsOwnByte) {
    const EditorState original = OpenedFixture();
    const std::uint32_t r = original.classTableOffset + 5 * 3;
    const struct {
        const char* field;
        std::uint32_t offset;
    } cases[] = {{"Move", r},
                 {"Other resistance", r + 1},
                 {"Resistance", r + 2},
                 {"Move type", r + 3},
                 {"Attack chances", r + 4}};
    for (const auto& c : cases) {
        EditorState state = original;
        RomImage expected = original.image;
        // Class 3 holds 4, 3, 111, 3 and 33 in the fixture, so 0xD7 (215) differs from each old
        // value and a skipped write would show.
        expected[c.offset] = 0xD7;
        EXPECT_TRUE(Write(state, 3, c.field, 0xD7));
        EXPECT_EQ(state.image, expected) << c.field;
    }

    EditorState state = original;
    EXPECT_FALSE(Write(state, 32, "Move", 1));
    state.image.resize(r + 5); // the image ends with class 3's record
    EXPECT_TRUE(Write(state, 3, "Attack chances", 1));
    EXPECT_EQ(state.image.back(), 1);
    // One byte short, the record is refused as a whole: Move at r still lies inside the image, yet
    // is neither read nor written.
    state.image.pop_back();
    const RomImage cut = state.image;
    EXPECT_FALSE(Read(state, 3, "Move"));
    EXPECT_FALSE(Write(state, 3, "Move", 1));
    EXPECT_EQ(state.image, cut);
}

TEST(ClassRecord, StoredNamesAreReadFromTheirFixedPlace) {
    EditorState state = OpenedFixture();
    const QStringList& names = fixture::ShippedLists().classNames;
    for (int c : {0, 2, 31})
        EXPECT_EQ(classes::StoredName(state.image, c), names[c]) << c;
    EXPECT_FALSE(classes::StoredName(state.image, 32));

    // Lengths of every size are skipped: a name of 0 bytes and one of 200.
    fixture::PokeBytes(state.image, classes::kStoredNamesOffset, {0, 200});
    // Name 0 takes just its length byte and name 1 a length byte plus 200 characters, so name 2's
    // length sits at 2 + 200 = 202.
    state.image[classes::kStoredNamesOffset + 2 + 200] = 2;
    fixture::PokeBytes(state.image, classes::kStoredNamesOffset + 3 + 200, {'Q', 0xE9});
    EXPECT_EQ(classes::StoredName(state.image, 0), QString());
    EXPECT_EQ(classes::StoredName(state.image, 2), QString::fromLatin1("Q\xE9"));

    // Name 2 announces two characters but one is left. Name 3 fails too, since it is reached by
    // stepping over name 2.
    state.image.resize(classes::kStoredNamesOffset + 2 + 200 + 2); // cut inside name 2
    EXPECT_TRUE(classes::StoredName(state.image, 1));
    EXPECT_FALSE(classes::StoredName(state.image, 2));
    EXPECT_FALSE(classes::StoredName(state.image, 3));
}

TEST(ClassRecord, AHintShowsWhileARenameIsNotSaved) {
    EditorState state = OpenedFixture();
    for (int c = 0; c < classes::kRecordCount; ++c)
        EXPECT_FALSE(classes::PendingRenameHint(state, c)) << c;

    state.itemClassNames.names[kFirstClassEntry + 2] = "Vanguard";
    const auto hint = classes::PendingRenameHint(state, 2);
    ASSERT_TRUE(hint);
    EXPECT_EQ(*hint, "Renamed to \"Vanguard\": the new name appears here after saving.");
    EXPECT_FALSE(classes::PendingRenameHint(state, 1));
    EXPECT_FALSE(classes::PendingRenameHint(state, 32));

    // Saving writes the name into the image; the stored name then is the new one.
    EXPECT_TRUE(EncodeNameTables(state).isEmpty());
    EXPECT_FALSE(classes::PendingRenameHint(state, 2));
    EXPECT_EQ(classes::StoredName(state.image, 2), "Vanguard");
}

} // namespace
} // namespace halvard
