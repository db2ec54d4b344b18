// The tables of the open image as the grid takes them: every cell reads back as itself, a typed
// text plans exactly its value's bytes, and a wrong text is refused as the import refuses it.
#include "core/ImageTables.h"
#include "core/FieldTables.h"
#include "core/NameLists.h"
#include "core/OpenSave.h"
#include "core/Promotions.h"
#include "core/Shops.h"
#include "core/StatBlockRecord.h"
#include "core/TableExport.h"

#include "FixtureImage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace halvard {
namespace {

// Gives each test its own image file in a temporary folder, opened through OpenRom, so a test that
// changes the image does not disturb the next.
class ImageTablesTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a state
    // without an image.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("game.bin");
        ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), path));
        ASSERT_TRUE(OpenRom(state, path));
    }

    // A reference must refer to something, so an unknown name is reported as a failure and the
    // first table stands in, letting the test run on instead of following a null pointer.
    const ImageTable& Table(const char* name) const {
        const ImageTable* table = tables.named(QLatin1String(name));
        EXPECT_NE(table, nullptr) << name;
        return table ? *table : *tables.all().front();
    }

    // The plan for `text` in the cell of record `record` under `column`.
    recordkit::CellPlan Plan(const char* table, int record, const char* column,
                             const QString& text) const {
        const ImageTable& t = Table(table);
        t.rowCount();
        // A record number is what the row's first cell shows and need not be the row's index, so
        // it is looked up before planning.
        const auto row = t.rowOfRecord(record);
        EXPECT_TRUE(row) << table << " record " << record;
        const qsizetype c = t.columns().indexOf(QLatin1String(column));
        EXPECT_GE(c, 0) << column;
        return t.plan(row.value_or(0), static_cast<int>(c), text);
    }

    // A block that cannot be located fails the test and yields default offsets, so callers get a
    // value either way.
    statblock::StatBlockOffsets BlockAt(unsigned block) const {
        const auto at = statblock::LocateStatBlock(state, block);
        EXPECT_TRUE(at);
        return at.value_or(statblock::StatBlockOffsets{});
    }

    QTemporaryDir dir;
    // Declared before tables, since members are initialised in this order and the tables are made
    // over this state.
    EditorState state = fixture::MakeState();
    // Made before SetUp opens the image, so the tables must read the state when asked and cannot
    // rely on what it held at construction.
    ImageTables tables = GridTables(state);
};

TEST_F(ImageTablesTest, HoldsTheExportsTablesInItsOrderAndEveryCellReadsBackAsItself) {
    // The export is the reference: the grid must offer the same tables, in the same order and with
    // the same rows, so the two lists are compared index by index.
    const std::vector<ExportTable> exported = ExportTables(state);
    ASSERT_EQ(tables.all().size(), exported.size());
    for (std::size_t t = 0; t < exported.size(); ++t) {
        const ImageTable& table = *tables.all()[t];
        SCOPED_TRACE(table.name().toStdString());
        EXPECT_EQ(table.name() + ".csv", exported[t].fileName);
        EXPECT_EQ(table.exportRows(), exported[t].rows);
        for (int r = 0; r < table.rowCount(); ++r) {
            const QStringList row = table.row(r);
            // Fatal, because the loop below uses each cell's index to look up a column name.
            ASSERT_EQ(row.size(), table.columns().size()) << "row " << r;
            // The import finds the row by the record number in its first cell (names.csv numbers
            // the entries of each name table apart and is read by the naming windows' checks).
            if (table.name() != QLatin1String("names")) {
                EXPECT_EQ(table.rowOfRecord(row[0].toInt()), r);
            }
            for (int c = 0; c < row.size(); ++c) {
                // Typing a cell's own text back must change nothing, which shows that every
                // displayed text can be parsed again to the value it came from.
                const recordkit::CellPlan plan = table.plan(r, c, row[c]);
                // A refused plan has no writes either, so accepted() is needed to tell "nothing to
                // change" from "not understood".
                EXPECT_TRUE(plan.accepted() && plan.writes.empty())
                    << "row " << r << " " << table.columns()[c].toStdString() << ": "
                    << plan.refusal.toStdString();
                // A placed cell's bytes are the image's.
                const recordkit::CellPlace place = table.place(r, c);
                // Some cells have no offset and so no image bytes to compare.
                if (place.offset) {
                    EXPECT_EQ(place.raw,
                              QByteArray(reinterpret_cast<const char*>(state.image.data()) +
                                             *place.offset,
                                         place.raw.size()));
                }
            }
        }
    }
}

// Each case names a cell, a text and the bytes that must change. Where the fixture might already
// hold the chosen value, the setup picks between two candidates so that the text is a real change.
TEST_F(ImageTablesTest, ATypedTextPlansExactlyItsValuesBytes) {
    const ReferenceLists& lists = state.lists;
    // Block 0 has three spell pairs: the first learnt later, the second another spell.
    const statblock::StatBlockOffsets block0 = BlockAt(0);
    const statblock::StatBlockFields fields0 = statblock::ReadStatBlock(state.image, block0);
    // The cases below edit pair 0 and pair 1, so two pairs must exist before they are indexed.
    ASSERT_GE(fields0.spells.size(), 2u);
    QStringList spells;
    for (const statblock::SpellPair& pair : fields0.spells)
        spells.append(SpellPairText(lists.spellCodes, pair));
    // Takes spell 5, or 6 if the pair already has 5, so the new spell always differs from the old
    // one.
    const auto otherSpell = static_cast<std::uint8_t>(fields0.spells[1].spell == 5 ? 6 : 5);
    // Raises the level by one and keeps the rest: section(": ", 1) returns everything after the
    // first separator, which is the spell's part of the text.
    spells[0] = QStringLiteral("%1: %2")
                    .arg(fields0.spells[0].level + 1)
                    .arg(SpellPairText(lists.spellCodes, fields0.spells[0]).section(": ", 1));
    // Keeps the level and replaces only the spell, so one byte of this pair changes and not both.
    spells[1] = SpellPairText(lists.spellCodes, {fields0.spells[1].level, otherSpell});
    const statblock::StatBlockOffsets block3 = BlockAt(3);
    const std::uint8_t newClass = state.image[block3.block] == 4 ? 5 : 4;
    // The growth byte is found from the block's start and compared with the list's code, not with
    // its position, because an entry's index and its code are separate things.
    const std::uint32_t mpGrowthAt =
        block3.block + statblock::StatByteOffset(statblock::Stat::Mp, statblock::StatByte::Growth);
    const CodeEntry& growth = lists.statGrowthCodes.at(
        state.image[mpGrowthAt] == lists.statGrowthCodes.at(2).code ? 3 : 2);
    const auto promotions = promotion::ReadTable(state.image);
    ASSERT_TRUE(promotions);
    const promotion::Pair& pair2 = promotions->pairs[2];
    const std::uint8_t toClass = pair2.to == 7 ? 8 : 7;
    // Basic pairs are numbered first, so the index equal to basicCount is the first special pair
    // and the first one with an item.
    const int itemPair = promotions->basicCount;
    const std::uint32_t itemAt = *promotion::SpecialItemOffset(*promotions, itemPair);
    const std::uint8_t newItem = state.image[itemAt] == 9 ? 10 : 9;
    QStringList store1 = StoreInventoryTexts(state.image, state.stores, lists.itemCodes, 1);
    ASSERT_GE(store1.size(), 3);
    // Only the third item changes. The other names stay as the image gives them, so the plan
    // should write a single slot.
    store1[2] = lists.itemCodes.at(3).name;
    // One byte stands before the store's first slot, hence the 1; the 2 then leads to the third
    // slot.
    const std::uint32_t store1Slot2 = state.stores.offsets[1] + 1 + 2;
    const std::uint32_t value2 = *fields::FieldOffset(
        state, fields::Items(), fields::FieldNamed(fields::Items(), "Value"), 2);

    using Bytes = std::vector<std::pair<std::uint32_t, std::uint8_t>>;
    // Worked values: "200.4" is stored as 200, and 4660 is 0x1234, written high byte first as 0x12
    // and 0x34. A spell pair is a level byte followed by a spell byte, so the spell of pair 1 lies
    // at 2 + 1 = 3 past the fixed part of the block.
    const struct {
        const char* table;
        int record;
        const char* column;
        QString text;
        Bytes bytes; // in the order the plan writes them
    } cases[] = {
        // The class byte is kept twice: in the block and in its battle sprite slot.
        {"stat-blocks",
         3,
         "Class",
         lists.classNames.at(newClass),
         {{block3.block, newClass}, {block3.sprite, newClass}}},
        {"stat-blocks",
         3,
         "ATK base",
         "200.4",
         {{block3.block +
               statblock::StatByteOffset(statblock::Stat::Atk, statblock::StatByte::Base),
           200}}},
        {"stat-blocks", 3, "MP growth", growth.name, {{mpGrowthAt, growth.code}}},
        {"stat-blocks",
         0,
         "Spells",
         spells.join("; "),
         {{block0.block + statblock::kFixedSize,
           static_cast<std::uint8_t>(fields0.spells[0].level + 1)},
          {block0.block + statblock::kFixedSize + 3, lists.spellCodes.at(otherSpell).code}}},
        {"stat-blocks",
         0,
         "Uses base class spells",
         fields0.usesBaseClassList() ? "No" : "Yes",
         {{block0.terminator,
           static_cast<std::uint8_t>(fields0.usesBaseClassList() ? 0xFF : 0xFE)}}},
        {"stat-blocks", 3, "Battle palette", "7", {{block3.sprite + 2, 7}}},
        {"promotions", 2, "To", lists.classNames.at(toClass), {{pair2.toOffset, toClass}}},
        {"promotions", itemPair, "Item", QString::number(newItem), {{itemAt, newItem}}},
        {"shops", 1, "Items", store1.join("; "), {{store1Slot2, lists.itemCodes.at(3).code}}},
        {"items", 2, "Value", "4660", {{value2, 0x12}, {value2 + 1, 0x34}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.column + " " + c.text.toStdString());
        const recordkit::CellPlan plan = Plan(c.table, c.record, c.column, c.text);
        ASSERT_TRUE(plan.accepted()) << plan.refusal.toStdString();
        // An empty plan would mean that the fixture already held the value and the case tested
        // nothing.
        ASSERT_FALSE(plan.writes.empty());
        // The plan is applied to a copy, so state.image stays as it was and each case starts from
        // the same bytes.
        RomImage written = state.image;
        StoreWrites(written, plan.writes);
        RomImage expected = state.image;
        for (const auto& [offset, byte] : c.bytes)
            expected[offset] = byte;
        // Comparing whole images catches a missing byte as well as a stray write anywhere else.
        EXPECT_EQ(written, expected) << fixture::Differing(written, expected);
        // The first byte written lies among the cell's placed bytes.
        const ImageTable& table = Table(c.table);
        const int column = static_cast<int>(table.columns().indexOf(QLatin1String(c.column)));
        const recordkit::CellPlace place = table.place(*table.rowOfRecord(c.record), column);
        ASSERT_TRUE(place.offset);
        // Only the first write is checked, because a plan may also reach outside the cell's place:
        // a class change writes the block first and then the battle sprite slot.
        EXPECT_GE(plan.writes.front().offset, *place.offset);
        EXPECT_LT(plan.writes.front().offset, *place.offset + place.raw.size());
    }
}

// The full wording is compared, since it tells the user what was wrong and, for some cells, which
// window makes the change instead.
TEST_F(ImageTablesTest, AWrongTextIsRefusedAsTheImportRefusesItAndPlansNoWrite) {
    const statblock::StatBlockFields block0 = statblock::ReadStatBlock(state.image, BlockAt(0));
    // One spell text for a block with several: the spell is valid, so only the number of entries
    // can be the reason for the refusal.
    const QString firstSpell = SpellPairText(state.lists.spellCodes, block0.spells.front());
    const std::vector<std::uint8_t> store4 = StoreItemCodes(state.image, state.stores, 4);
    QStringList store4Items =
        StoreInventoryTexts(state.image, state.stores, state.lists.itemCodes, 4);
    ASSERT_FALSE(store4Items.isEmpty());
    // Replaces one name and keeps the number of items, so this list fails on the name. The later
    // case uses mid(1), which drops this very entry and leaves good names that are one too few.
    store4Items[0] = "Nothing at all";
    // Counts such as the number of slots or spells are taken from the fixture, so the expected
    // texts follow the image. Matching is strict: "yes" is not "Yes", and 254 is already too high
    // for a base value that ends at 253.
    const struct {
        const char* table;
        int record;
        const char* column;
        QString text;
        QString refusal;
    } cases[] = {
        // 254 and 255 end a block's spell list.
        {"stat-blocks", 3, "ATK base", "254", "\"254\" is not a number from 0 to 253"},
        {"stat-blocks", 3, "Class", "Nobody", "\"Nobody\" is not a class"},
        {"stat-blocks", 3, "Uses base class spells", "yes", "\"yes\" is not \"Yes\" or \"No\""},
        {"stat-blocks", 0, "Spells", firstSpell,
         QStringLiteral("the cell lists 1 spells; block 0 has %1 (spells are added and removed "
                        "in the Character Stats window)")
             .arg(block0.spells.size())},
        {"stat-blocks", 3, "HP growth (raw)", "9",
         "\"9\": a \"(raw)\" column only shows the stored number; change the value beside it"},
        {"shops", 4, "Store", "5", "\"5\" is the number of the row; it cannot be changed"},
        {"promotions", 0, "Kind", "Special",
         "pair 0 is basic; the Promotions window's \"Reallocate\" sets how many pairs are basic"},
        {"promotions", 0, "Item", state.lists.itemNames.at(1), "pair 0 has no promotion item"},
        {"shops", 4, "Slots", QString::number(store4.size() + 1),
         QStringLiteral("store 4 has %1 slots; slots are added and removed in the Shops window")
             .arg(store4.size())},
        {"shops", 4, "Items", store4Items.join("; "), "\"Nothing at all\" is not an item"},
        {"shops", 4, "Items", store4Items.mid(1).join("; "),
         QStringLiteral("the cell lists %1 items for the %2 slots of store 4")
             .arg(store4.size() - 1)
             .arg(store4.size())},
        {"names", 2, "Name", "Renamed", "Names are changed in the naming windows"},
        {"items", 3, "Max range", "300", "\"300\" is not a number from 0 to 3"},
        // A code is given by its name or by ASCII digits; other scripts' digits name nothing.
        {"items", 3, "Type", QStringLiteral(u"\u0663"),
         QStringLiteral(u"\"\u0663\" is not an item type")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.column);
        const recordkit::CellPlan plan = Plan(c.table, c.record, c.column, c.text);
        EXPECT_EQ(plan.refusal, c.refusal);
        // A refusal must come without writes, so that a caller applying the plan's writes could
        // not change the image.
        EXPECT_TRUE(plan.writes.empty());
    }
}

TEST_F(ImageTablesTest, EachCellIsEditedAsItsWindowEditsIt) {
    using recordkit::CellEditor;
    // Choices are expected only for List and Flags cells; for the other editors the list must be
    // empty, and the order of the entries counts too.
    const struct {
        const char* table;
        const char* column;
        CellEditor editor;
        QStringList choices;
    } cases[] = {
        {"stat-blocks", "Block", CellEditor::ReadOnly, {}},
        {"stat-blocks", "Name", CellEditor::ReadOnly, {}},
        {"stat-blocks", "Class", CellEditor::List, state.lists.classNames},
        {"stat-blocks", "Class (raw)", CellEditor::ReadOnly, {}},
        {"stat-blocks", "DEF level 30", CellEditor::Number, {}},
        {"stat-blocks", "Uses base class spells", CellEditor::List, {"Yes", "No"}},
        {"stat-blocks", "Spells", CellEditor::Text, {}},
        {"promotions", "Kind", CellEditor::ReadOnly, {}},
        {"promotions", "From", CellEditor::List, state.lists.classNames},
        {"promotions", "Item", CellEditor::ReadOnly, {}}, // pair 0 is basic: it has no item
        {"shops", "Slots", CellEditor::ReadOnly, {}},
        {"shops", "Items", CellEditor::Text, {}},
        {"names", "Name", CellEditor::ReadOnly, {}},
        {"classes",
         "Resistance",
         CellEditor::Flags,
         {"25% Wind", "50% Wind", "25% Lightning", "50% Lightning", "25% Ice", "50% Ice",
          "25% Fire", "50% Fire"}},
        {"items", "Value", CellEditor::Number, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.column);
        const ImageTable& table = Table(c.table);
        // Asks about row 0 throughout. The row matters, because the editor can depend on the
        // record: a basic pair has no item, so its Item cell is read-only.
        const recordkit::CellChoices choices =
            table.choices(0, static_cast<int>(table.columns().indexOf(QLatin1String(c.column))));
        EXPECT_EQ(choices.editor, c.editor);
        EXPECT_EQ(choices.choices, c.choices);
    }
}

// The engine writes the open image through WriteImage, so that an undo step records it; a
// context over a state it may not change refuses every write.
TEST_F(ImageTablesTest, TheEnginesWritesGoThroughTheImagesOneWayOfChange) {
    // A copy from before any write, from which the expected image is built by hand.
    const RomImage before = state.image;
    ImageContext writing(state);
    // Must exist before the writes it is to record; takeEdits then hands over what it has
    // gathered.
    ImageJournal journal(state.image);
    EXPECT_TRUE(writing.bytes().write(0x10, QByteArray("\x01\x02", 2)));
    // Starts on the last byte and is two bytes long, so it would end one past the image. The whole
    // write is refused, and the byte that would have fitted is not written.
    EXPECT_FALSE(writing.bytes().write(static_cast<qint64>(state.image.size()) - 1,
                                       QByteArray("\x01\x02", 2)));
    const std::vector<ImageEdit> edits = journal.takeEdits();
    // One edit for two attempts: the refused write leaves no trace in the journal.
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].offset, 0x10u);
    EXPECT_EQ(edits[0].after, (std::vector<std::uint8_t>{1, 2}));
    RomImage expected = before;
    expected[0x10] = 1;
    expected[0x11] = 2;
    EXPECT_EQ(state.image, expected);

    // The const reference is what makes the next context read-only; it looks at the same state the
    // first one changed.
    const EditorState& shown = state;
    ImageContext reading(shown);
    EXPECT_FALSE(reading.bytes().write(0x10, QByteArray("\x07", 1)));
    EXPECT_EQ(state.image, expected);
    // The read-only context sees the bytes written through the other one, so both work on the one
    // image and not on copies.
    EXPECT_EQ(reading.bytes().read(0x10, 2), QByteArray("\x01\x02", 2));
    // A read that runs past the end gives nothing at all, not the single byte that is still there.
    EXPECT_TRUE(reading.bytes().read(static_cast<qint64>(state.image.size()) - 1, 2).isEmpty());
}

} // namespace
} // namespace halvard
