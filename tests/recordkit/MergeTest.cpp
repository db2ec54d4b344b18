// The three-way merge over tables of text cells and the bytes outside every field: which side's
// value a cell takes, what is a conflict, how rows are matched, what settling a conflict brings,
// and the rows `--merge` prints.
#include <Merge.h>

#include <gtest/gtest.h>

#include <string>

namespace recordkit {
namespace {

const QStringList kColumns{"Monster", "Name", "HP", "Drop", "Drop (raw)", "Level 30"};

// A table of one row per side; the import writes neither the name nor "Level 30".
TableSides OneRow(const QStringList& base, const QStringList& mine, const QStringList& theirs) {
    return {"monsters.csv",
            {kColumns, base},
            {kColumns, mine},
            {kColumns, theirs},
            [](int, int column) { return column != 1 && column != 5; }};
}

std::string Text(const std::vector<QStringList>& rows) {
    std::string text;
    for (const QStringList& row : rows)
        text += row.join(u',').toStdString() + '\n';
    return text;
}

TEST(Merge, EachCellTakesTheSideThatChangedItAndConflictsWhereBothDid) {
    const QStringList base{"0", "Slime", "30", "Tonic", "4", "90"};
    const struct Case {
        const char* what;
        QStringList mine;
        QStringList theirs;
        std::string files;     // what the import is given, settled for MINE
        std::string conflicts; // Table,Record,Name,Field,Base,Mine,Theirs
    } cases[] = {
        {"nothing changed", base, base, "", ""},
        {"MINE alone changed: MINE already holds it",
         {"0", "Slime", "31", "Tonic", "4", "93"},
         base,
         "",
         ""},
        {"THEIRS alone changed: MINE's row with THEIRS' cell",
         {"0", "Slime", "30", "Tonic", "4", "90"},
         {"0", "Slime", "35", "Salve", "5", "105"},
         "Monster,Name,HP,Drop,Drop (raw),Level 30\n0,Slime,35,Salve,4,90\n",
         ""},
        {"both changed alike",
         {"0", "Slime", "35", "Tonic", "4", "105"},
         {"0", "Slime", "35", "Tonic", "4", "105"},
         "",
         ""},
        {"both changed otherwise: a conflict shown with the stored numbers",
         {"0", "Slime", "31", "Salve", "5", "93"},
         {"0", "Slime", "35", "Herb", "6", "105"},
         "",
         "monsters,0,Slime,HP,30,31,35\nmonsters,0,Slime,Drop,Tonic (4),Salve (5),Herb (6)\n"},
        {"a renamed entry changes no cell whose stored number is the same",
         {"0", "Slime", "30", "Tonic", "4", "90"},
         {"0", "Ooze", "30", "Elixir", "4", "90"},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Merge merge({OneRow(base, c.mine, c.theirs)}, {});
        const MergeChanges changes = merge.settled(Side::Mine);
        EXPECT_EQ(changes.tables.empty() ? std::string() : Text(changes.tables[0].rows), c.files);
        std::vector<QStringList> conflicts = ConflictRows(merge.conflicts());
        EXPECT_EQ(Text(conflicts).substr(Text({conflicts[0]}).size()), c.conflicts);
    }
}

TEST(Merge, SettlingAConflictForTheirsPutsTheirCellIntoTheRow) {
    const Merge merge(
        {OneRow({"0", "Slime", "30", "Tonic", "4", "90"}, {"0", "Slime", "31", "Salve", "5", "93"},
                {"0", "Slime", "35", "Herb", "6", "105"})},
        {});
    ASSERT_EQ(merge.conflicts().size(), 2u);
    const MergeChanges changes = merge.settled({Side::Mine, Side::Theirs});
    ASSERT_EQ(changes.tables.size(), 1u);
    EXPECT_EQ(changes.tables[0].fileName, QStringLiteral("monsters.csv"));
    EXPECT_EQ(Text(changes.tables[0].rows),
              "Monster,Name,HP,Drop,Drop (raw),Level 30\n0,Slime,31,Herb,5,93\n");
    ASSERT_EQ(changes.cells.size(), 1u);
    EXPECT_EQ(changes.cells[0].fileName, QStringLiteral("monsters.csv"));
    EXPECT_EQ(changes.cells[0].number, 0);
    EXPECT_EQ(changes.cells[0].column, 3);
    EXPECT_EQ(changes.cells[0].text, QStringLiteral("Herb"));
    EXPECT_EQ(merge.settled(Side::Theirs).cells.size(), 2u);
}

// Rows are matched by their number; a number on several rows (a name table's entries, each
// table numbering its own) by its place among them. A row one side alone has is left alone.
TEST(Merge, RowsAreMatchedByTheirNumberAndItsPlaceAmongRowsOfThatNumber) {
    const QStringList columns{"Entry", "Name", "Table"};
    const std::vector<QStringList> base{columns, {"0", "Ash", "Items"}, {"0", "Bolt", "Spells"}};
    std::vector<QStringList> mine = base;
    mine.push_back({"1", "Cinder", "Spells"}); // MINE's own row
    std::vector<QStringList> theirs{columns, {"0", "Ash", "Items"}, {"0", "Blaze", "Spells"}};
    theirs.push_back({"1", "Dusk", "Spells"});  // a row MINE has otherwise
    theirs.push_back({"2", "Ember", "Spells"}); // THEIRS' own row
    const Merge merge({{"names.csv", base, mine, theirs, [](int, int c) { return c == 1; }}}, {});
    EXPECT_TRUE(merge.conflicts().empty());
    const MergeChanges changes = merge.settled(Side::Mine);
    ASSERT_EQ(changes.tables.size(), 1u);
    EXPECT_EQ(Text(changes.tables[0].rows), "Entry,Name,Table\n0,Blaze,Spells\n");
}

// Rows named by keys of their own (whose a block is) are matched by them; a row THEIRS added
// comes in behind the row THEIRS has before it, in a file that lists every row of MINE, which
// the table renumbers.
TEST(Merge, ARowTheirsAddedComesInBehindTheRowBeforeItThroughKeysOfTheirOwn) {
    const QStringList columns{"Block", "Name", "HP"};
    const std::vector<QStringList> base{columns, {"0", "Ash 1", "5"}, {"1", "Bay 1", "6"}};
    const std::vector<QStringList> mine{columns, {"0", "Ash 1", "5"}, {"1", "Bay 1", "60"}};
    const std::vector<QStringList> theirs{
        columns, {"0", "Ash 1", "5"}, {"1", "Ash 2", "9"}, {"2", "Bay 1", "6"}};
    TableSides table{"blocks.csv", base, mine, theirs, [](int, int c) { return c == 2; }};
    table.baseKeys = {"a1", "b1"};
    table.mineKeys = {"a1", "b1"};
    table.theirsKeys = {"a1", "a2", "b1"};
    table.renumber = [](std::vector<QStringList>& rows, const std::vector<QString>& keys) {
        for (std::size_t r = 1; r < rows.size(); ++r)
            rows[r][0] = QString::number(r - 1) + keys[r - 1];
    };
    const Merge merge({table}, {});
    EXPECT_TRUE(merge.conflicts().empty()) << "Bay 1 is the same block on every side";
    const MergeChanges changes = merge.settled(Side::Mine);
    EXPECT_EQ(changes.rowsAdded, 1);
    ASSERT_EQ(changes.tables.size(), 1u);
    EXPECT_EQ(Text(changes.tables[0].rows),
              "Block,Name,HP\n0a1,Ash 1,5\n1a2,Ash 2,9\n2b1,Bay 1,60\n");
}

TEST(Merge, OtherBytesMergeByteByByteOutsideEveryField) {
    const QByteArray base = QByteArray::fromHex("00 00 00 00 00 00 00 00 00 00");
    const QByteArray mine = QByteArray::fromHex("00 11 00 22 22 00 00 00 00 44");
    const QByteArray theirs = QByteArray::fromHex("00 00 33 22 55 00 66 66 00 77 88");
    FieldBytes inField(theirs.size());
    inField.mark(7, 1); // a field's byte: the tables merge it
    const Merge merge({}, {base, mine, theirs, &inField});

    // 2: THEIRS alone; 3: both alike; 4 and 9: both otherwise; 6: THEIRS alone beside the field;
    // 10 lies past MINE's end, which the result keeps.
    const std::vector<QStringList> conflicts = ConflictRows(merge.conflicts());
    EXPECT_EQ(Text(conflicts), "Table,Record,Name,Field,Base,Mine,Theirs\n"
                               "other bytes,0x000004-0x000004,1,,00,22,55\n"
                               "other bytes,0x000009-0x000009,1,,00,44,77\n");
    const auto writes = [](const MergeChanges& changes) {
        std::string text;
        for (const Write& write : changes.bytes)
            text += std::to_string(write.offset) + ':' + write.bytes.toHex().toStdString() + ' ';
        return text;
    };
    EXPECT_EQ(writes(merge.settled(Side::Mine)), "2:33 6:66 ");
    EXPECT_EQ(writes(merge.settled({Side::Theirs, Side::Mine})), "2:33 4:55 6:66 ");
}

TEST(Merge, TheSummaryAndThePreferenceWords) {
    EXPECT_EQ(MergeSummary({}, 0, Side::Mine), QStringLiteral("nothing taken from THEIRS"));
    MergeChanges changes;
    changes.cells = {{"items.csv", 0, 2, "5"}, {"items.csv", 1, 2, "6"}};
    changes.bytes = {{0, "a"}};
    EXPECT_EQ(MergeSummary(changes, 1, Side::Theirs),
              QStringLiteral("2 cells and 1 byte range taken from THEIRS, 1 conflict settled for "
                             "THEIRS"));
    EXPECT_FALSE(PreferenceNamed({}).side);
    EXPECT_TRUE(PreferenceNamed({}).refusal.isEmpty());
    EXPECT_EQ(PreferenceNamed("mine").side, Side::Mine);
    EXPECT_EQ(PreferenceNamed("theirs").side, Side::Theirs);
    EXPECT_EQ(PreferenceNamed("Theirs").refusal,
              QStringLiteral("--prefer takes \"mine\" or \"theirs\", not \"Theirs\"."));
}

} // namespace
} // namespace recordkit
