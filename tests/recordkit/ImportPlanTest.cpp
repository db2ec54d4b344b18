/*
 * Checks how a folder's CSV file is turned into a plan of byte writes against a small table held
 * in memory. Each test puts monsters.csv into the fixture's folder, calls Plan() and compares the
 * errors, the writes and the counts it gets back. Planning changes no game bytes; the context must
 * still hold what it started with. The expected offsets and ranges follow from the bytes below and
 * the table the fixture header declares, so a change to either moves them.
 */
#include "RecordFixture.h"

#include <FolderTest.h>
#include <ImportPlan.h>

#include <gtest/gtest.h>

namespace recordkit_test {
namespace {

// Record 0 starts at byte 2 (level 5, colour 4, seen 0x0001) and record 1 at byte 6 (level 7,
// colour 9, seen 0x0100). Record 2 would start at byte 10, where one byte is left, so the table
// ends at record 1. The length is passed because the text holds zero bytes.
const QByteArray kMonsters("\0\0\x05\x04\0\x01\x07\x09\x01\0\x03", 11);
const QByteArray kHeader = "Monster,Name,Level,Colour,Colour (raw),Seen (raw)\n";

class ImportPlanTest : public testing_common::FolderTest {
protected:
    // The table lives only for this call, so whatever a test reads afterwards must be held by the
    // plan itself.
    ImportPlan Plan() {
        FieldTable table(declaration, context);
        return PlanImport(dir.path(), {&table});
    }

    FieldTableDeclaration declaration = Monsters();
    GameContext context{kMonsters};
};

TEST_F(ImportPlanTest, ChangedCellsGiveTheirWritesAndCounts) {
    // The raw column beside the colour is not read: only the colour's name changes it.
    Write(QStringLiteral("monsters.csv"), kHeader + "1,Monster 1,8,Red,200,256\n"
                                                    "0,Monster 0,6,Blue,4,1\n");
    const ImportPlan plan = Plan();
    EXPECT_EQ(plan.errors, QStringList());
    EXPECT_EQ(plan.filesRead, QStringList{QStringLiteral("monsters.csv")});
    // The writes follow the file's rows, record 1 first: level 7 to 8 at byte 6, colour 9 to Red
    // (1) at byte 7, then level 5 to 6 at byte 2. Blue is the 4 already stored, so it gives no
    // write.
    EXPECT_EQ(plan.writes,
              (std::vector<recordkit::Write>{
                  {6, QByteArray("\x08")}, {7, QByteArray("\x01")}, {2, QByteArray("\x06")}}));
    EXPECT_EQ(plan.changedFields(), 3);
    EXPECT_EQ(plan.changedRecords(), 2);
    EXPECT_EQ(context.data(), kMonsters);
}

TEST_F(ImportPlanTest, AFileAsExportedChangesNothing) {
    FieldTable table(declaration, context);
    QByteArray file;
    // Cells are joined without quoting, which holds only while no cell contains a comma, a quote
    // or a line break.
    for (const QStringList& row : table.exportRows())
        file += row.join(u',').toUtf8() + '\n';
    Write(QStringLiteral("monsters.csv"), file);
    const ImportPlan plan = Plan();
    EXPECT_EQ(plan.errors, QStringList());
    EXPECT_TRUE(plan.writes.empty());
    EXPECT_EQ(plan.changedFields(), 0);
}

TEST_F(ImportPlanTest, RefusalsNameFileLineAndColumnAndNothingIsWritten) {
    Write(QStringLiteral("monsters.csv"), kHeader + "0,Monster 0,6,Pink,4,1\n"
                                                    "1,Monster 1,100,,9,lots\n"
                                                    "2,Monster 2,1,Red,1,0\n"
                                                    "0,Monster 0,6,Blue,4,1\n");
    const ImportPlan plan = Plan();
    EXPECT_EQ(plan.errors,
              (QStringList{"monsters.csv:2: Colour: \"Pink\" is not a colour",
                           "monsters.csv:3: Level: \"100\" is not a number from 0 to 99",
                           "monsters.csv:3: Seen (raw): \"lots\" is not a number from 0 to 65535",
                           "monsters.csv:4: Monster: \"2\" is not a record of the table (0 to 1)",
                           "monsters.csv:5: Monster: record 0 is on line 2 already"}));
    EXPECT_TRUE(plan.writes.empty());
    EXPECT_TRUE(plan.changes.empty());
    EXPECT_TRUE(plan.refusal().endsWith(QStringLiteral("Nothing was written.")));
    EXPECT_TRUE(plan.shownOnly.empty());
}

// A file exported from other bytes differs in what the import does not write: those cells are
// left as the bytes hold them and named once per column, and the rest is written as ever.
TEST_F(ImportPlanTest, ShownOnlyCellsThatDifferAreLeftAndNamedOnce) {
    // Colour 9 has no entry in the list, so its cell holds the number itself and counts as
    // unchanged.
    Write(QStringLiteral("monsters.csv"), kHeader + "0,Monster 0,6,Blue,4,7\n"
                                                    "1,Someone,8,9,9,3\n");
    const ImportPlan plan = Plan();
    EXPECT_EQ(plan.errors, QStringList());
    EXPECT_EQ(plan.writes,
              (std::vector<recordkit::Write>{{2, QByteArray("\x06")}, {6, QByteArray("\x08")}}));
    EXPECT_EQ(plan.shownOnly.line(),
              QStringLiteral("Not written (shown only): monsters.csv Seen (2 rows), "
                             "monsters.csv Name (1 row)."));
    EXPECT_EQ(context.data(), kMonsters);
}

TEST_F(ImportPlanTest, AWrongFirstLineIsRefusedAndAMissingFileIsLeftAlone) {
    Write(QStringLiteral("monsters.csv"), "Monster,Name,Level\n0,Monster 0,6\n");
    const ImportPlan wrong = Plan();
    // front() on an empty list is undefined, so the test stops here if nothing was refused.
    ASSERT_FALSE(wrong.errors.isEmpty());
    EXPECT_TRUE(wrong.errors.front().startsWith(QStringLiteral("monsters.csv:1: Colour: ")));
    EXPECT_TRUE(wrong.writes.empty());

    QFile::remove(dir.filePath(QStringLiteral("monsters.csv")));
    const ImportPlan none = Plan();
    EXPECT_TRUE(none.filesRead.isEmpty());
    EXPECT_TRUE(none.errors.isEmpty());
}

} // namespace
} // namespace recordkit_test
