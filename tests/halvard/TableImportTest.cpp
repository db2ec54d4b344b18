// The table files read back into an image file: unchanged files change no byte, one changed cell
// changes exactly its field's bytes, and every refusal names file, line, column and reason and
// leaves the file as it was.
#include "core/TableImport.h"
#include "core/FieldTables.h"
#include "core/ItemRecord.h"
#include "core/LevelCaps.h"
#include "core/NameLists.h"
#include "core/OpenSave.h"
#include "core/PatchFiles.h"
#include "core/Promotions.h"
#include "core/Shops.h"
#include "core/StatBlockMoves.h"
#include "core/StatBlockRecord.h"
#include "core/TableExport.h"

#include "FixtureImage.h"

#include <Csv.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace halvard {
namespace {

using fixture::ReadFile;

// The ASSERTs end only this function, not the test that calls it. The file is emptied first, so a
// shorter text leaves nothing of a longer one.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

RomImage ReadImage(const QString& path) {
    const QByteArray bytes = ReadFile(path);
    return RomImage(bytes.begin(), bytes.end());
}

// A table file as rows of cells, and back.
std::vector<romkit::CsvRow> ReadRows(const QString& path) {
    const QByteArray bytes = ReadFile(path);
    // The view points into `bytes`, so that array has to stay alive while the text is parsed.
    const romkit::CsvReading reading =
        romkit::ReadCsv(std::string_view(bytes.data(), bytes.size()));
    EXPECT_FALSE(reading.error) << path.toStdString();
    std::vector<romkit::CsvRow> rows;
    for (const romkit::CsvRecord& record : reading.records)
        rows.push_back(record.fields);
    return rows;
}

void WriteRows(const QString& path, const std::vector<romkit::CsvRow>& rows) {
    const std::string text = romkit::CsvText(rows);
    WriteFile(path, QByteArray::fromStdString(text));
}

// A cell to put into a table file: the row whose first cell is `record` (in names.csv, of the
// table `names`), under `column`.
struct CellEdit {
    const char* file;
    int record;
    const char* column;
    QString text;
    const char* names = nullptr;
};

// Reads the file into rows, finds the column by its heading, changes the first row that matches
// and writes all rows back. Edits to the same folder therefore add up until the next export
// overwrites the files. A record that is not there is reported as a failure and the file stays as
// it was.
void SetCell(const QString& folder, const CellEdit& edit) {
    const QString path = QDir(folder).filePath(QLatin1String(edit.file));
    std::vector<romkit::CsvRow> rows = ReadRows(path);
    const romkit::CsvRow& header = rows.front();
    const auto column = std::find(header.begin(), header.end(), std::string(edit.column));
    EXPECT_NE(column, header.end()) << edit.column;
    for (std::size_t n = 1; n < rows.size(); ++n) {
        romkit::CsvRow& row = rows[n];
        // The record number is compared as text, so 3 matches "3" but not "03". Numbers repeat
        // between the tables in names.csv, whose last cell tells which table a row belongs to.
        if (row[0] != std::to_string(edit.record) || (edit.names && row.back() != edit.names))
            continue;
        row[static_cast<std::size_t>(column - header.begin())] = edit.text.toStdString();
        WriteRows(path, rows);
        return;
    }
    ADD_FAILURE() << edit.file << " has no record " << edit.record;
}

// Sets up a clean image in three forms: `image` holds the bytes to compare with, romPath is the
// file that imports change, and `opened` is the state from which tests take names and offsets. The
// folder holds the clean image's tables until a test edits them.
class TableImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        image = fixture::BuildImage();
        romPath = dir.filePath("game.bin");
        folder = dir.filePath("tables");
        ASSERT_TRUE(fixture::WriteImageFile(image, romPath));
        EditorState exporter = fixture::MakeState();
        QString error;
        ASSERT_EQ(ExportRomFileTables(exporter, romPath, folder, &error), 11)
            << error.toStdString();
        ASSERT_TRUE(OpenRom(opened, romPath));
    }
    // Starts from a new state each time, so nothing from `opened` or an earlier import can help
    // the files to be read. The result lies in the file at romPath, where the tests read it back.
    ImportOutcome Import() {
        EditorState state = fixture::MakeState();
        return ImportRomFileTables(state, folder, romPath);
    }
    // Where the field's bytes lie in the fixture image.
    std::uint32_t Offset(const fields::RecordTable& table, const char* field, int record) {
        const auto offset =
            fields::FieldOffset(opened, table, fields::FieldNamed(table, field), record);
        EXPECT_TRUE(offset) << field;
        return offset.value_or(0);
    }

    QTemporaryDir dir;
    RomImage image;
    QString romPath;
    QString folder;
    EditorState opened = fixture::MakeState();
};

TEST_F(TableImportTest, TheExportReadBackChangesNoByte) {
    const ImportOutcome outcome = Import();
    EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_EQ(
        outcome.message,
        QStringLiteral("Imported names.csv, items.csv, spells.csv, classes.csv, monsters.csv, "
                       "start-data.csv, level-caps.csv, specials.csv, promotions.csv, shops.csv, "
                       "stat-blocks.csv into %1: nothing changed.\nThe \"(raw)\" columns beside "
                       "the shown values were not read.")
            .arg(u'"' + QDir::toNativeSeparators(romPath) + u'"'));
    EXPECT_EQ(ReadImage(romPath), image) << fixture::Differing(ReadImage(romPath), image);
}

// Each case changes one cell of a fresh export and expects the clean image with a few bytes
// replaced. Several new values are worked out from the stored ones so that they differ, since a
// cell that gives the same value would count as no change.
TEST_F(TableImportTest, OneChangedCellChangesExactlyItsFieldsBytes) {
    const ReferenceLists& lists = opened.lists;
    const QByteArray itemName = NameBytes(opened.itemClassNames.names[2]);
    // One byte lies in front of each name, and the + 1 skips the one of name 0. Passing a name
    // takes its length plus 1, so with names of 5 and 4 characters, name 2 starts 1 + 6 + 5 = 12
    // bytes into the table.
    std::uint32_t itemNameAt = opened.itemClassNamesOffset + 1;
    for (int i = 0; i < 2; ++i)
        itemNameAt += 1 + static_cast<std::uint32_t>(opened.itemClassNames.names[i].size());
    const auto promotions = promotion::ReadTable(image);
    ASSERT_TRUE(promotions);
    const promotion::Pair& pair0 = promotions->pairs[0];
    // A different class from 0 to 31: 4 becomes 5, and 31 wraps to 0.
    const auto fromClass = static_cast<std::uint8_t>((pair0.from + 1) % 32);
    const int itemPair = promotions->basicCount; // the first special pair has an item
    const auto itemAt = promotion::SpecialItemOffset(*promotions, itemPair);
    ASSERT_TRUE(itemAt);
    const auto newItem = static_cast<std::uint8_t>((image[*itemAt] + 1) % 100);
    // Store 2's second slot offers another item; its other slots stay.
    const std::vector<std::uint8_t> store2 = StoreItemCodes(image, opened.stores, 2);
    ASSERT_GE(store2.size(), 2u);
    // Entry 5 unless the slot already holds code 5, so that the edit is a real change.
    const CodeEntry& offered = lists.itemCodes.at(store2[1] == 5 ? 6 : 5);
    // The Items cell lists the whole store, so the slots that stay have to be written out again
    // beside the new one.
    QStringList store2Items;
    for (std::uint8_t code : store2)
        store2Items.append(StoreItemText(lists.itemCodes, code));
    store2Items[1] = offered.name;

    // The first stat block with a spell: its first pair learns another spell.
    int spellBlock = 0;
    std::optional<statblock::StatBlockFields> block;
    std::optional<statblock::StatBlockOffsets> blockAt;
    // The step runs once more after the block is found and before the condition ends the loop:
    // with the first spell in block 4, the counter leaves as 5. blockAt still belongs to block 4,
    // and the decrement below brings the number back in line. Without a spell in the image, the
    // search would end at the ASSERT, when no block is left to locate.
    for (; !block || block->spells.empty(); ++spellBlock) {
        blockAt = statblock::LocateStatBlock(opened, static_cast<unsigned>(spellBlock));
        ASSERT_TRUE(blockAt);
        block = statblock::ReadStatBlock(image, *blockAt);
    }
    --spellBlock;
    const CodeEntry& learnt = lists.spellCodes.at(block->spells[0].spell == 3 ? 4 : 3);
    QStringList blockSpells;
    for (const statblock::SpellPair& pair : block->spells)
        blockSpells.append(SpellPairText(lists.spellCodes, pair));
    blockSpells[0] = QStringLiteral("%1: %2").arg(block->spells[0].level).arg(learnt.name);

    // An edit and the bytes it has to leave at `offset`. HP 300 is stored as 1 and 44, since 1 *
    // 256 + 44 is 300. The value 4660.5 loses its fraction, and 4660 is 0x1234, stored high byte
    // first. "(Equipped)" adds 0x80 to the item code, which makes 5 into 0x85. Store 2's second
    // slot lies 2 bytes in, behind one leading byte and the first slot.
    const struct {
        CellEdit edit;
        std::uint32_t offset;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {{"monsters.csv", 3, "HP", "300"}, Offset(fields::Monsters(), "HP", 3), {1, 44}},
        {{"monsters.csv", 5, "Move type", lists.moveCodes.at(2).name},
         Offset(fields::Monsters(), "Move type", 5),
         {lists.moveCodes.at(2).code}},
        {{"items.csv", 2, "Value", "4660.5"}, Offset(fields::Items(), "Value", 2), {0x12, 0x34}},
        {{"items.csv", 4, "Type", QString::number(lists.itemTypeCodes.at(1).code)},
         Offset(fields::Items(), "Type", 4),
         {lists.itemTypeCodes.at(1).code}},
        // Only the classes named may equip the item: class 0's flag and nothing else.
        {{"items.csv", 6, "Equip", lists.classNames.at(0)},
         Offset(fields::Items(), "Equip", 6),
         [&lists] {
             // The field is four bytes, all cleared but for class 0's bit. bytePosition counts
             // from 1, so position 1 is bytes[0].
             std::vector<std::uint8_t> bytes(4, 0);
             bytes[lists.equipFlags[0].bytePosition - 1] = lists.equipFlags[0].bit;
             return bytes;
         }()},
        // The critical kind 3 keeps the counter and double attack bits of its byte.
        {{"classes.csv", 1, "Critical attack", "1 / 16 (125% Damage)"},
         Offset(fields::Classes(), "Critical attack", 1),
         {static_cast<std::uint8_t>(
             (image[Offset(fields::Classes(), "Critical attack", 1)] & 0xF0) | 3)}},
        {{"classes.csv", 2, "Resistance", "50% Fire; 25% Wind"},
         Offset(fields::Classes(), "Resistance", 2),
         {0x81}},
        {{"start-data.csv", 0, "Item 2", lists.itemNames.at(5) + " (Equipped)"},
         Offset(fields::StartData(), "Item 2", 0),
         {0x85}},
        {{"specials.csv", 9, "Value", "17"}, Offset(fields::Specials(), "Stun chance", 0), {17}},
        {{"level-caps.csv", 0, "Level", "40"}, Offset(fields::LevelCaps(), "Max level", 0), {40}},
        {{"promotions.csv", 0, "From", lists.classNames.at(fromClass)},
         pair0.fromOffset,
         {fromClass}},
        {{"promotions.csv", itemPair, "Item", QString::number(newItem)}, *itemAt, {newItem}},
        {{"shops.csv", 2, "Items", store2Items.join("; ")},
         opened.stores.offsets[2] + 2,
         {offered.code}},
        {{"stat-blocks.csv", spellBlock, "ATK base", "200"},
         blockAt->block +
             statblock::StatByteOffset(statblock::Stat::Atk, statblock::StatByte::Base),
         {200}},
        {{"stat-blocks.csv", spellBlock, "Spells", blockSpells.join("; ")},
         blockAt->block + statblock::kFixedSize + 1,
         {learnt.code}},
        // A name of the same length: only its characters change.
        {{"names.csv", 2, "Name", QString(itemName.size(), u'Q'), "Items and classes"},
         itemNameAt,
         std::vector<std::uint8_t>(static_cast<std::size_t>(itemName.size()), 'Q')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit.file) + " " + c.edit.column);
        // The case before has changed the image file, and its edit is still in the folder. Both
        // are made new here, the image first because the export reads it.
        ASSERT_TRUE(fixture::WriteImageFile(image, romPath));
        QString error;
        EditorState exporter = fixture::MakeState();
        ASSERT_EQ(ExportRomFileTables(exporter, romPath, folder, &error), 11);
        SetCell(folder, c.edit);

        const ImportOutcome outcome = Import();
        EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
        // Names are counted apart from fields. A field counts once however many bytes it has, as
        // the two of HP show.
        EXPECT_TRUE(outcome.message.contains(c.edit.file == QLatin1String("names.csv")
                                                 ? QLatin1String(": 1 name changed.")
                                                 : QLatin1String(": 1 field changed.")))
            << outcome.message.toStdString();
        RomImage expected = image;
        std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + c.offset);
        EXPECT_EQ(ReadImage(romPath), expected) << fixture::Differing(ReadImage(romPath), expected);
    }
}

TEST_F(TableImportTest, AWrongCellIsNamedByFileLineAndColumnAndNothingIsWritten) {
    const QString longName(256, u'x');
    // Item 7 renamed so that the table takes one byte more than the game's room for it.
    const int oldLength = static_cast<int>(opened.itemClassNames.names[7].size());
    // The bytes left in the table. A name longer than the old one by room + 1 overfills it by one:
    // with 1670 of 1680 bytes taken and an old name of 5 characters, room is 10, the new name has
    // 16 and the table would take 1670 - 5 + 16 = 1681.
    const int room = ItemClassNameLayout().maxSize - NameTableSize(opened.itemClassNames);
    // The name has to keep within the limit for a single name, or the case would no longer test
    // the room in the table.
    ASSERT_LE(oldLength + room + 1, kMaxNameLength);
    const QString roomyName(oldLength + room + 1, u'y');
    // Wraps an edit as a function to run later, once the case's folder has been exported. The
    // inner lambda holds its own copy, since the parameter is gone by the time it runs.
    const auto Edit = [](CellEdit edit) { return [edit](const QString& f) { SetCell(f, edit); }; };
    const QString spell = opened.lists.spellCodes.at(1).name;
    // Repeats one pair `count` times, joined as in a Spells cell. 256 pairs break the limit of 255
    // for a block; 100 keep within it but break the limit of the pointer table.
    const auto manyPairs = [&spell](int count) {
        QStringList pairs;
        for (int k = 0; k < count; ++k)
            pairs.append(QStringLiteral("1: ") + spell);
        return pairs.join(QStringLiteral("; "));
    };
    const struct {
        std::function<void(const QString& folder)> breakFiles;
        QString error;
    } cases[] = {
        {Edit({"items.csv", 3, "Max range", "300"}),
         "items.csv:5: Max range: \"300\" is not a number from 0 to 3"},
        {Edit({"items.csv", 3, "Value", "-1"}),
         "items.csv:5: Value: \"-1\" is not a number from 0 to 65535"},
        {Edit({"monsters.csv", 4, "Move type", "Burrowing"}),
         "monsters.csv:6: Move type: \"Burrowing\" is not a move type"},
        {Edit({"classes.csv", 0, "Resistance", "Fire"}),
         "classes.csv:2: Resistance: \"Fire\" is not a resistance box (\"25% Wind\" to \"50% "
         "Fire\")"},
        {Edit({"start-data.csv", 1, "Item 1", "Nothing (Equipped)"}),
         "start-data.csv:3: Item 1: item 127 (\"Nothing\") cannot be marked equipped"},
        {Edit({"names.csv", 2, "Name", longName, "Items and classes"}),
         "names.csv:4: Name: the name has 256 characters; a name holds at most 255"},
        {Edit({"names.csv", 7, "Name", roomyName, "Items and classes"}),
         "names.csv:9: Name: the names of \"Items and classes\" would take 1681 bytes; the game "
         "has room for 1680"},
        {Edit({"shops.csv", 4, "Slots", "99"}),
         "shops.csv:6: Slots: store 4 cannot have 99 slots: the reserve store 30, which gives "
         "the slots, has none left"},
        {Edit({"shops.csv", 4, "Slots", "0"}),
         "shops.csv:6: Slots: store 4 cannot have 0 slots: a store keeps at least 1"},
        {Edit({"shops.csv", 30, "Slots", "4"}),
         "shops.csv:32: Slots: the reserve store 30 has 5 slots, the slots the other stores leave "
         "it"},
        {Edit({"stat-blocks.csv", 0, "HP base", "254"}),
         "stat-blocks.csv:2: HP base: \"254\" is not a number from 0 to 253"},
        // More pairs than the character's blocks may grow by while the pointer table finds the
        // characters behind, and more than a block takes.
        {Edit({"stat-blocks.csv", 0, "Spells", manyPairs(100)}),
         "stat-blocks.csv:2: Spells: This character's stat blocks would grow past what the "
         "pointer table can follow: the characters behind it would no longer be found. Nothing "
         "was changed."},
        {Edit({"stat-blocks.csv", 0, "Spells", manyPairs(256)}),
         "stat-blocks.csv:2: Spells: the cell lists 256 spells; a block takes at most 255"},
        {Edit({"promotions.csv", 0, "Kind", "Special"}),
         "promotions.csv:2: Kind: pair 0 is basic; the Promotions window's \"Reallocate\" sets "
         "how many pairs are basic"},
        {[](const QString& f) {
             // SetCell goes through the CSV reader and writer, so the stray quote is put in as raw
             // bytes. It lands in front of the name of item 3: the row then starts with
             // 3,Broken"Quote and the old name follows.
             const QString path = QDir(f).filePath("items.csv");
             QByteArray bytes = ReadFile(path);
             bytes.replace("\r\n3,", "\r\n3,Broken\"Quote");
             WriteFile(path, bytes);
         },
         "items.csv:5: Name: a quote inside a field that does not start with one"},
        {[](const QString& f) {
             const QString path = QDir(f).filePath("spells.csv");
             QByteArray bytes = ReadFile(path);
             bytes.replace("Code (raw),MP cost", "Code (raw),Cost");
             WriteFile(path, bytes);
         },
         "spells.csv:1: MP cost: the first line has \"Cost\" in its place"},
        {[](const QString& f) {
             const QString path = QDir(f).filePath("level-caps.csv");
             WriteFile(path, ReadFile(path) + "1,Max level promoted,30\r\n");
         },
         "level-caps.csv:5: Cap: record 1 is on line 3 already"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        QString error;
        EditorState exporter = fixture::MakeState();
        // Undoes the edit of the case before. The image file needs no such step, as each case has
        // to leave it unchanged.
        ASSERT_EQ(ExportRomFileTables(exporter, romPath, folder, &error), 11);
        c.breakFiles(folder);
        const ImportOutcome outcome = Import();
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message.toStdString(),
                  (c.error + "\nNothing was written.").toStdString());
        EXPECT_EQ(ReadImage(romPath), image) << fixture::Differing(ReadImage(romPath), image);
    }
}

// A table exported after a renaming names the item by its new name: it reads back together
// with names.csv into an image that still has the old name.
TEST_F(TableImportTest, OtherTablesReadTheNamesThatNamesCsvGives) {
    // Two edits that belong together: the image does not know the name Zzyzx, so the second cell
    // can be read only with the names of the first file.
    SetCell(folder, {"names.csv", 5, "Name", "Zzyzx", "Items and classes"});
    SetCell(folder, {"start-data.csv", 0, "Item 1", "Zzyzx"});
    const ImportOutcome outcome = Import();
    EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.contains(": 1 field and 1 name changed."))
        << outcome.message.toStdString();

    // The expected image is built in memory. The new name is set in the state's name list and
    // reaches the image through ImageToSave, while the start item's byte, code 5 for item 5, is
    // set directly.
    EditorState expected = opened;
    expected.itemClassNames.names[5] = "Zzyzx";
    expected.image[Offset(fields::StartData(), "Item 1", 0)] = 5;
    EXPECT_EQ(ReadImage(romPath), ImageToSave(expected))
        << fixture::Differing(ReadImage(romPath), ImageToSave(expected));
}

TEST_F(TableImportTest, ListsTwentyErrorsAndCountsTheRest) {
    for (int item = 0; item < 25; ++item)
        SetCell(folder, {"items.csv", item, "Min range", "9"});
    SetCell(folder, {"spells.csv", 0, "MP cost", "12"}); // a good cell among bad ones
    const ImportOutcome outcome = Import();
    EXPECT_FALSE(outcome.ok);
    const QStringList lines = outcome.message.split(u'\n');
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[0], "items.csv:2: Min range: \"9\" is not a number from 0 to 3");
    EXPECT_EQ(lines[19], "items.csv:21: Min range: \"9\" is not a number from 0 to 3");
    EXPECT_EQ(lines[20], "(5 more errors not listed)");
    EXPECT_EQ(lines[21], "Nothing was written.");
    // One error is enough to hold back the whole import, so the good cell is not written either.
    EXPECT_EQ(ReadImage(romPath), image) << fixture::Differing(ReadImage(romPath), image);
}

// A subset of the files is enough; a folder without any of them is refused.
TEST_F(TableImportTest, ReadsTheFilesFoundAndRefusesAFolderWithoutAny) {
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        if (name != "level-caps.csv") {
            ASSERT_TRUE(QFile::remove(QDir(folder).filePath(name)));
        }
    }
    SetCell(folder, {"level-caps.csv", 2, "Level", "25"});
    const ImportOutcome outcome = Import();
    EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.startsWith("Imported level-caps.csv into "));
    // The game keeps the promotion level twice.
    RomImage expected = image;
    expected[levels::kPromotionLevel.offset] = 25;
    expected[levels::kPromotionLevel.twin] = 25;
    EXPECT_EQ(ReadImage(romPath), expected) << fixture::Differing(ReadImage(romPath), expected);

    ASSERT_TRUE(QFile::remove(QDir(folder).filePath("level-caps.csv")));
    const ImportOutcome none = Import();
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.message.contains("holds none of the table files"))
        << none.message.toStdString();
    EXPECT_TRUE(none.message.endsWith("\nNothing was written."));
    // Compared with `expected`, not `image`: the file still holds what the first import wrote.
    EXPECT_EQ(ReadImage(romPath), expected) << fixture::Differing(ReadImage(romPath), expected);
}

// A hack's stat-blocks.csv that lists every block gives each character as many blocks as the
// hack has, and each block as many spell pairs, added and removed by the code Expand Stat Table
// and the Character Stats window run; the same for a shops.csv and the slots the Shops window
// adds and removes. The clean image becomes the hack byte for byte, and importing the tables once
// more changes nothing.
TEST_F(TableImportTest, AHacksTablesGiveTheCleanImageItsBlocksSpellPairsAndSlots) {
    // A change made to a copy of the clean state, and the counts the first import has to report
    // for it. The ASSERTs in the lambdas end only the lambda, not the test.
    const struct Case {
        const char* what;
        std::function<void(EditorState&)> hack;
        const char* changed;
    } cases[] = {
        {"a block added and filled in",
         [](EditorState& s) {
             ASSERT_TRUE(AddStatBlock(s, 0).moved);
             // Character 0 has blocks 0 and 1 in the fixture, so the added block is number 2 and
             // the blocks behind it move up by one. It is located after the insertion, as its
             // place exists only from then on.
             const auto at = statblock::LocateStatBlock(s, 2);
             ASSERT_TRUE(at);
             statblock::WriteStatBlockClass(s.image, *at, 7);
             statblock::WriteStatByte(s.image, *at, statblock::Stat::Hp, statblock::StatByte::Base,
                                      40);
             statblock::WriteBattlePalette(s.image, *at, 3);
         },
         ": 1 block added; 3 fields changed."},
        {"a new block given spells and a pair taken from another",
         [](EditorState& s) {
             ASSERT_TRUE(AddStatBlock(s, 0).moved);
             ASSERT_TRUE(AddSpellSlot(s, 2).moved);
             ASSERT_TRUE(AddSpellSlot(s, 2).moved);
             const auto at = statblock::LocateStatBlock(s, 2);
             ASSERT_TRUE(at);
             ASSERT_TRUE(statblock::WriteSpellLevel(s.image, *at, 1, 12));
             ASSERT_TRUE(statblock::WriteSpellCode(s.image, *at, 1, s.lists.spellCodes.at(1).code));
             // Block 6 is counted with the new block in place; in the clean image it is block 5.
             ASSERT_TRUE(RemoveSpellSlot(s, 6).moved);
         },
         ": 1 block added and 2 spell pairs added and 1 spell pair removed; 1 field changed."},
        // The reserve's new last slot keeps the byte that lay there, which the slots taken and
        // given in another order leave otherwise: its items cell puts it right.
        {"a slot given to one store and taken from another",
         [](EditorState& s) {
             ASSERT_TRUE(AddStoreSlot(s.image, s.stores, 5));
             // The slot just added is the store's last, so its index is the new count less 1.
             ASSERT_TRUE(SetStoreItem(s.image, s.stores, 5, s.stores.slotCounts[5] - 1, 7));
             ASSERT_TRUE(RemoveStoreSlot(s.image, s.stores, 7));
         },
         ": 1 store slot added and 1 store slot removed; 2 fields changed."},
        {"a block removed", [](EditorState& s) { ASSERT_TRUE(RemoveStatBlock(s, 1).moved); },
         ": 1 block removed."},
        {"a block added to one character and one removed from another",
         [](EditorState& s) {
             ASSERT_TRUE(AddStatBlock(s, 11).moved); // the fixture's character 11 has 1 block
             ASSERT_TRUE(RemoveStatBlock(s, 12).moved);
         },
         ": 1 block added and 1 block removed."},
    };
    const QString hackPath = dir.filePath("hack.bin");
    const QString hackFolder = dir.filePath("hack");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorState hacked = opened;
        c.hack(hacked);
        ASSERT_TRUE(fixture::WriteImageFile(hacked.image, hackPath));
        EditorState exporter = fixture::MakeState();
        QString error;
        ASSERT_EQ(ExportRomFileTables(exporter, hackPath, hackFolder, &error), 11)
            << error.toStdString();
        // The case before left its hack in this file, and the counts are right only against the
        // clean image.
        ASSERT_TRUE(fixture::WriteImageFile(image, romPath));

        // The first round turns the clean image into the hack. The second imports the same tables
        // into the result and has to find nothing to do.
        for (const char* changed : {c.changed, ": nothing changed."}) {
            EditorState state = fixture::MakeState();
            const ImportOutcome outcome = ImportRomFileTables(state, hackFolder, romPath);
            EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
            EXPECT_TRUE(outcome.message.contains(QLatin1String(changed)))
                << outcome.message.toStdString();
            EXPECT_EQ(ReadImage(romPath), hacked.image)
                << fixture::Differing(ReadImage(romPath), hacked.image);
        }
    }
}

// A file with rows left out changes no character's blocks, whether the row left out was a
// character's last block or the area's last. Its rows are matched by Block, so they must lie as
// the image's blocks do: a hack's file whose blocks lie otherwise is refused rather than written
// into other blocks. A file that lists every block may not give a character a fourth.
TEST_F(TableImportTest, AFileWithRowsLeftOutKeepsEveryCharactersBlocks) {
    const QString path = QDir(folder).filePath("stat-blocks.csv");
    const std::vector<romkit::CsvRow> exported = ReadRows(path);
    // Takes a block number and skips the heading: block 4 is rows[5]. It works on a copy, so
    // `exported` stays complete.
    const auto without = [&exported](std::size_t block) {
        std::vector<romkit::CsvRow> rows = exported;
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(block) + 1);
        return rows;
    };
    // Character 0 has blocks 0 and 1 and character 1 has 2 to 4, so 4 is the last of its
    // character. With the heading, n blocks make n + 1 rows, so size - 2 is the last block of all.
    for (const std::size_t left : {std::size_t{4}, exported.size() - 2}) {
        SCOPED_TRACE(left);
        WriteRows(path, without(left));
        const ImportOutcome outcome = Import();
        EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.contains(": nothing changed."))
            << outcome.message.toStdString();
        EXPECT_EQ(ReadImage(romPath), image) << fixture::Differing(ReadImage(romPath), image);
    }

    // Character 0 with a third block, a row left out.
    EditorState hacked = opened;
    ASSERT_TRUE(AddStatBlock(hacked, 0).moved);
    const QString hackPath = dir.filePath("hack.bin");
    ASSERT_TRUE(fixture::WriteImageFile(hacked.image, hackPath));
    EditorState exporter = fixture::MakeState();
    QString error;
    ASSERT_EQ(ExportRomFileTables(exporter, hackPath, folder, &error), 11) << error.toStdString();
    std::vector<romkit::CsvRow> rows = ReadRows(path);
    // Takes out block 9. The hack has one block more than the clean image, so the row count now
    // equals that of the clean export, but the numbers have a gap.
    rows.erase(rows.begin() + 10);
    WriteRows(path, rows);
    ImportOutcome outcome = Import();
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.startsWith(
        "stat-blocks.csv:4: Name: \"Aldric 3\" is block 3 of its character, but block 2 of the "
        "image is block 1 of its character: the file's blocks lie otherwise (a file that lists "
        "every block gives each character its blocks)\n"))
        << outcome.message.toStdString();
    EXPECT_EQ(ReadImage(romPath), image) << fixture::Differing(ReadImage(romPath), image);

    // Character 1's third block given again as a fourth, the blocks behind numbered on.
    rows = exported;
    // Row 5 is block 4, character 1's third. Its copy gets a 4 as the last character of the name
    // cell, where the block's number within its character stands.
    romkit::CsvRow fourth = rows[5];
    fourth[1].back() = '4';
    rows.insert(rows.begin() + 6, fourth);
    for (std::size_t r = 1; r < rows.size(); ++r)
        rows[r][0] = std::to_string(r - 1);
    WriteRows(path, rows);
    outcome = Import();
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.startsWith("stat-blocks.csv:7: Block: the file gives character 1 4 "
                                           "blocks; a character has at most 3\n"))
        << outcome.message.toStdString();
    EXPECT_EQ(ReadImage(romPath), image) << fixture::Differing(ReadImage(romPath), image);
}

} // namespace
} // namespace halvard
