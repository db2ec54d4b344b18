/*
 * Follows names from an image file into the editor state and back to disk. The fixture writes an
 * image to a temporary file and opens it; a test then edits the decoded name tables or the state,
 * saves, and reads the file again to compare it or decode it afresh. Opening fills both the
 * tables, which saving writes, and the plain lists, which are copies cut from them.
 */
#include "core/NameLists.h"
#include "core/OpenSave.h"

#include "FixtureImage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvard {
namespace {

RomImage ReadImage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return RomImage(bytes.begin(), bytes.end());
}

// The fixture image on disk and an editor state with the shipped lists, ready to open it.
class NameLists : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        state.lists = fixture::ShippedLists();
        state.itemOffsets = state.lists.itemRecordOffsets;
        path = dir.filePath("game.bin");
    }
    // A failed ASSERT leaves this helper but not the calling test, which runs on with whatever
    // state there is.
    void WriteAndOpen(const RomImage& image) {
        ASSERT_TRUE(fixture::WriteImageFile(image, path));
        ASSERT_TRUE(OpenRom(state, path));
    }
    std::uint32_t ItemClassStart(const RomImage& image) const {
        return ReadRomPointer(image, rom::kItemClassNamesPointer);
    }
    QTemporaryDir dir;
    EditorState state;
    QString path;
};

TEST_F(NameLists, SavingWithoutEditsLeavesTheFileByteForByte) {
    RomImage image = fixture::BuildImage();
    // Bytes outside printable ASCII, 0x80 and 0x9F among them, in place of item 0's first two.
    const std::uint32_t item0 = ItemClassStart(image);
    // The first byte of a name is its length and the characters follow, so two of them must exist
    // before + 1 and + 2 are overwritten.
    ASSERT_GE(image[item0], 2);
    image[item0 + 1] = 0x80;
    image[item0 + 2] = 0x9F;
    WriteAndOpen(image);
    // A table failing the size check is not written at save, and the file would then match without
    // proving anything.
    ASSERT_TRUE(PassesSizeCheck(state.itemClassNames, ItemClassNameLayout(), false));
    ASSERT_TRUE(PassesSizeCheck(state.spellHeroMonsterNames, SpellHeroMonsterNameLayout(), false));
    EXPECT_EQ(state.lists.itemNames[0].left(2), QString::fromUtf16(u"\u0080\u009F"));

    const SaveResult result = SaveRom(state);
    EXPECT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(result.namesNotSaved.isEmpty());
    EXPECT_TRUE(ReadImage(path) == image);
}

TEST_F(NameLists, OpenCopiesTheImageNamesIntoTheNameLists) {
    RomImage image = fixture::BuildImage();
    // Decoded before the change, to give the original names. Classes follow the 128 items, so
    // class 0 is entry 128.
    const auto decoded = DecodeNameTable(image, ItemClassStart(image), ItemClassNameLayout());
    ASSERT_TRUE(decoded);
    // Rename class 0 and item 5 in the image, keeping their lengths.
    const std::uint32_t class0 = ReadRomPointer(image, rom::kClassNamesPointer);
    image[class0 + 1] = 'Q';
    WriteAndOpen(image);
    EXPECT_EQ(state.lists.classNames[0], "Q" + decoded->names[128].mid(1));
    EXPECT_EQ(state.lists.itemNames.size(), 128);
    // Heroes take entries 44 to 73 and monsters start at 74, so monster 102 is entry 176.
    EXPECT_EQ(state.lists.heroNames[0], state.spellHeroMonsterNames.names[44]);
    EXPECT_EQ(state.lists.heroNames.size(), 30);
    EXPECT_EQ(state.lists.monsterNames[0], state.spellHeroMonsterNames.names[74]);
    EXPECT_EQ(state.lists.monsterNames[102], state.spellHeroMonsterNames.names[176]);
}

// A list keeps its own length: a shorter one takes only as many names as it holds, a longer one
// keeps its own entries behind the table's.
TEST_F(NameLists, RefreshKeepsEachListsLength) {
    WriteAndOpen(fixture::BuildImage());
    const QStringList& table = state.spellHeroMonsterNames.names;
    struct Case {
        QStringList heroes;
        QStringList expected;
    };
    const QStringList extra{"extra 1", "extra 2"};
    // Three names, two more than the 30 heroes, and none: the second case takes 30 from the table
    // and keeps its two extras.
    const Case cases[] = {
        {{"a", "b", "c"}, table.mid(kFirstHeroEntry, 3)},
        {QStringList(kHeroNameCount, "x") + extra,
         table.mid(kFirstHeroEntry, kHeroNameCount) + extra},
        {{}, {}},
    };
    for (const Case& c : cases) {
        state.lists.heroNames = c.heroes;
        // QStringList shares its data between copies until one is changed, so this copy shows that
        // refreshing the list detaches first.
        const QStringList before = state.lists.heroNames;
        RefreshNameLists(state);
        EXPECT_EQ(state.lists.heroNames, c.expected) << c.heroes.size() << " entries";
        EXPECT_EQ(before, c.heroes) << "a copy of the list is left as it was";
    }
}

TEST_F(NameLists, RenamedHeroMovesLaterNamesAndRewritesPointersAtSave) {
    const RomImage image = fixture::BuildImage();
    WriteAndOpen(image);
    // Two more characters in the first hero name leave the start of the heroes in place but move
    // the monster names, which come later, up by 2.
    state.spellHeroMonsterNames.names[kFirstHeroEntry] += "xy";
    ASSERT_EQ(SaveRom(state).outcome, SaveOutcome::Saved);

    const RomImage saved = ReadImage(path);
    EXPECT_EQ(ReadRomPointer(saved, rom::kHeroNamesPointer),
              ReadRomPointer(image, rom::kHeroNamesPointer));
    EXPECT_EQ(ReadRomPointer(saved, rom::kMonsterNamesPointer),
              ReadRomPointer(image, rom::kMonsterNamesPointer) + 2);
    const auto names =
        DecodeNameTable(saved, ReadRomPointer(saved, rom::kSpellHeroMonsterNamesPointer),
                        SpellHeroMonsterNameLayout());
    ASSERT_TRUE(names);
    EXPECT_EQ(names->names, state.spellHeroMonsterNames.names);
}

TEST_F(NameLists, OversizedTableIsLeftAloneUnlessTablesAreRelocated) {
    const RomImage image = fixture::BuildImage();
    WriteAndOpen(image);
    const int spare = ItemClassNameLayout().maxSize - NameTableSize(state.itemClassNames);
    // One byte more than the room left: if 10 are spare, 11 are added. The edit stays in the
    // state, so the second save below has the same names to write.
    state.itemClassNames.names[0] += QString(spare + 1, QChar('z'));
    ASSERT_EQ(SaveRom(state).outcome, SaveOutcome::Saved);
    EXPECT_TRUE(ReadImage(path) == image); // no message: the window's warning is the notice

    state.tablesRelocated = true;
    ASSERT_EQ(SaveRom(state).outcome, SaveOutcome::Saved);
    const RomImage saved = ReadImage(path);
    const auto names = DecodeNameTable(saved, ItemClassStart(saved), ItemClassNameLayout());
    ASSERT_TRUE(names);
    EXPECT_EQ(names->names, state.itemClassNames.names);
}

TEST_F(NameLists, RelocatedTableRunningPastTheEndIsNotWrittenAndIsReported) {
    const RomImage image = fixture::BuildImage();
    WriteAndOpen(image);
    state.tablesRelocated = true;
    // Leaves 100 bytes up to the end of the image, too few for the table. The save as a whole
    // still succeeds and the file is unchanged.
    state.itemClassNamesOffset = static_cast<std::uint32_t>(image.size()) - 100;
    const SaveResult result = SaveRom(state);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.namesNotSaved, QStringList{"item and class names"});
    EXPECT_TRUE(ReadImage(path) == image);
}

TEST_F(NameLists, ImageWhoseNameTableRunsPastTheEndIsRefused) {
    RomImage image = fixture::BuildImage();
    WriteRomPointer(image, rom::kSpellHeroMonsterNamesPointer,
                    static_cast<std::uint32_t>(image.size()) - 100);
    // WriteAndOpen would assert that opening works, so the file is written and opened by hand
    // here.
    ASSERT_TRUE(fixture::WriteImageFile(image, path));
    EXPECT_FALSE(OpenRom(state, path));
    EXPECT_TRUE(state.romPath.isEmpty());
}

} // namespace
} // namespace halvard
