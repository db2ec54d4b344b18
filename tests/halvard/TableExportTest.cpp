/*
 * Checks that the editors' tables come out as CSV files with the right names, cells and row
 * counts. One path runs from an image file on disk through ExportRomFileTables into a folder that
 * is read back as bytes. The other calls ExportTables on a state in memory, whose rows are looked
 * up by heading or written out with WriteExportTables. The fixture gives each test a temporary
 * folder, an image file in it and a state with lists and item offsets but no image. That state
 * gets its image from an export, so a test that reads fields from it has to export first.
 */
#include "core/TableExport.h"
#include "core/FieldTables.h"
#include "core/OpenSave.h"

#include "FixtureImage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace halvard {
namespace {

using Files = std::map<QString, QByteArray>;

// Kept in ascending order, since it is compared with the keys of a std::map, which come out
// sorted. Its size, 11, is also the count a full export has to return.
const QStringList kTableFiles = {"classes.csv", "items.csv",      "level-caps.csv", "monsters.csv",
                                 "names.csv",   "promotions.csv", "shops.csv",      "specials.csv",
                                 "spells.csv",  "start-data.csv", "stat-blocks.csv"};

// Maps each file name to its raw bytes, so that line ends count in comparisons. A file that fails
// to open is reported and stays in the map with empty contents.
Files ReadFolder(const QString& folder) {
    Files files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        files[name] = file.readAll();
    }
    return files;
}

// The cell of a table's row (0 = the first record) under the column `heading`.
QString Cell(const ExportTable& table, int row, const QString& heading) {
    // The front row holds the headings, so record 3 is rows.at(4). A heading that is not found
    // gives column -1: the check reports it and value() returns an empty string rather than
    // reading out of range.
    const qsizetype column = table.rows.front().indexOf(heading);
    EXPECT_GE(column, 0) << heading.toStdString();
    return table.rows.at(static_cast<std::size_t>(row) + 1).value(column);
}

// Returns a reference into `tables`, which has to outlive it. An unknown name is reported as a
// failure and the first table is returned in its place, so `tables` must not be empty.
const ExportTable& Table(const std::vector<ExportTable>& tables, const QString& fileName) {
    for (const ExportTable& table : tables) {
        if (table.fileName == fileName)
            return table;
    }
    ADD_FAILURE() << fileName.toStdString();
    return tables.front();
}

class TableExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        state.lists = fixture::ShippedLists();
        state.itemOffsets = state.lists.itemRecordOffsets;
        romPath = Write("game.bin", fixture::BuildImage());
    }
    QString Write(const QString& name, const RomImage& image) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(fixture::WriteImageFile(image, path));
        return path;
    }
    // Exports the file at `rom` into the folder `name` and reads back what was written.
    Files Export(const QString& name, const QString& rom) {
        QString error;
        EXPECT_EQ(ExportRomFileTables(state, rom, dir.filePath(name), &error), kTableFiles.size());
        EXPECT_EQ(error, QString());
        return ReadFolder(dir.filePath(name));
    }
    QTemporaryDir dir;
    EditorState state;
    QString romPath;
};

TEST_F(TableExportTest, WritesEveryTableAndTheSameImageTwiceGivesIdenticalFiles) {
    const Files first = Export("first", romPath);
    const Files second = Export("second", romPath);
    QStringList names;
    for (const auto& [name, bytes] : first) {
        names.append(name);
        EXPECT_TRUE(bytes.endsWith("\r\n")) << name.toStdString();
        // A second carriage return would show that a line end already written as \r\n was
        // translated once more.
        EXPECT_FALSE(bytes.contains("\r\r")) << name.toStdString();
    }
    EXPECT_EQ(names, kTableFiles);
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first.at("monsters.csv").startsWith("Monster,Name,Level,HP,"));
    // One row per stat block, with its spells in one cell.
    EXPECT_EQ(first.at("stat-blocks.csv").count("\r\n"), 1 + fixture::kBlockCount);
}

TEST_F(TableExportTest, ChangingOneMonstersHpChangesExactlyOneLineOfMonstersCsv) {
    const Files before = Export("before", romPath);
    const fields::RecordTable& monsters = fields::Monsters();
    // HP is stored as two bytes. They can be read here because the export above has left the image
    // in `state`.
    const auto high =
        fields::ReadValue(state, monsters, fields::FieldNamed(monsters, "HP high"), 7);
    const auto low = fields::ReadValue(state, monsters, fields::FieldNamed(monsters, "HP low"), 7);
    ASSERT_TRUE(high && low);
    // Exclusive or with a value that is not zero cannot give the old byte back, and the result
    // stays within 0 to 255: a low byte of 0x10 becomes 0x4A.
    const std::uint32_t newLow = *low ^ 0x5A;
    ASSERT_TRUE(
        fields::WriteValue(state, monsters, fields::FieldNamed(monsters, "HP low"), 7, newLow));
    QString error;
    // Exported straight from the state, as the new value is not in the file at romPath.
    ASSERT_EQ(WriteExportTables(dir.filePath("after"), ExportTables(state), &error),
              kTableFiles.size());
    const Files after = ReadFolder(dir.filePath("after"));

    for (const auto& [name, bytes] : before) {
        if (name != "monsters.csv") {
            EXPECT_TRUE(bytes == after.at(name)) << name.toStdString();
        }
    }
    // Splitting at \n leaves the \r at each line's end and an empty piece after the last line.
    // Neither touches the cells checked below.
    const QList<QByteArray> oldLines = before.at("monsters.csv").split('\n');
    const QList<QByteArray> newLines = after.at("monsters.csv").split('\n');
    ASSERT_EQ(oldLines.size(), newLines.size());
    QList<qsizetype> changed;
    for (qsizetype i = 0; i < oldLines.size(); ++i) {
        if (oldLines[i] != newLines[i])
            changed.append(i);
    }
    ASSERT_EQ(changed, QList<qsizetype>{8}); // the heading, then monsters 0 to 7
    // The high byte counts 256s: 1 and 44 make 300.
    const QByteArray hp = QByteArray::number(*high * 256 + newLow);
    const QList<QByteArray> cells = newLines[8].split(',');
    ASSERT_GT(cells.size(), 3);
    EXPECT_EQ(cells[0], "7");
    EXPECT_EQ(cells[3], hp); // Monster, Name, Level, HP
}

TEST_F(TableExportTest, RowsShowNamesForCodesWithTheStoredValueBeside) {
    RomImage image = fixture::BuildImage();
    // Records are 56 bytes long, so monster 3 starts 168 bytes into the table.
    const std::uint32_t monster3 = 0x1B1A66 + 3 * 56;
    fixture::PokeBytes(image, monster3 + 12, {1, 44}); // HP 300
    fixture::PokeBytes(image, monster3 + 49, {250});   // a move type no list entry has
    const CodeEntry& type = state.lists.itemTypeCodes.at(1);
    fixture::PokeBytes(image, fixture::kItemTable + 2 * 16 + 8, {type.code});
    fixture::PokeBytes(image, fixture::kItemTable + 2 * 16 + 6, {0x12, 0x34}); // value 4660
    auto opened = StateForRawImage(state, image, "game.bin", {});
    ASSERT_TRUE(opened);
    // Critical kind 1 shares its caption with kind 0 on screen; its cell tells them apart.
    opened->image[opened->classTableOffset + 5 * 2 + 4] = 0x41;
    const std::vector<ExportTable> tables = ExportTables(*opened);

    const ExportTable& monsters = Table(tables, "monsters.csv");
    EXPECT_EQ(monsters.rows.at(4).front(), "3");
    EXPECT_EQ(Cell(monsters, 3, "Name"), opened->lists.monsterNames.at(3));
    EXPECT_EQ(Cell(monsters, 3, "HP"), "300");
    EXPECT_EQ(Cell(monsters, 3, "HP high (raw)"), "1");
    EXPECT_EQ(Cell(monsters, 3, "Move type"), "(unknown 250)");
    EXPECT_EQ(Cell(monsters, 3, "Move type (raw)"), "250");

    // Both cells come from the byte 0x41: its low half, 1, is the critical kind, and the counter
    // attack chance is taken from its high half.
    EXPECT_EQ(Cell(Table(tables, "classes.csv"), 2, "Critical attack"), "1 / 32 (125% Damage)");
    EXPECT_EQ(Cell(Table(tables, "classes.csv"), 2, "Counter attack chance"), "1 / 16");

    const ExportTable& items = Table(tables, "items.csv");
    EXPECT_EQ(Cell(items, 2, "Name"), opened->lists.itemNames.at(2));
    EXPECT_EQ(Cell(items, 2, "Type"), type.name);
    EXPECT_EQ(Cell(items, 2, "Type (raw)"), QString::number(type.code));
    EXPECT_EQ(Cell(items, 2, "Value"), "4660");

    // Every table has its heading and one row per record the editors list.
    const std::map<QString, std::size_t> rows = {{"items.csv", 128},
                                                 {"spells.csv", 89},
                                                 {"classes.csv", 32},
                                                 {"monsters.csv", 103},
                                                 {"stat-blocks.csv", fixture::kBlockCount},
                                                 {"start-data.csv", 30},
                                                 {"promotions.csv", 17},
                                                 {"shops.csv", 31},
                                                 {"level-caps.csv", 3},
                                                 {"specials.csv", 11},
                                                 {"names.csv", 160 + 177}};
    // rows.at() throws for a table the map does not list. The added 1 is the heading row.
    for (const ExportTable& table : tables) {
        EXPECT_EQ(table.rows.size(), rows.at(table.fileName) + 1) << table.fileName.toStdString();
        for (const QStringList& row : table.rows)
            EXPECT_EQ(row.size(), table.rows.front().size()) << table.fileName.toStdString();
    }
}

TEST_F(TableExportTest, RefusesWhatItCannotReadOrWrite) {
    Write("tiny.bin", RomImage(100, 0));
    // 2 MiB plus 512 bytes, the size of the header an SMD dump has in front of the game.
    Write("dump.smd", RomImage(0x200200, 0x3C));
    // A plain file where a folder is wanted: a folder can be made neither in its place nor below
    // it.
    QFile blocker(dir.filePath("a-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const struct {
        QString rom;
        QString folder;
        const char* says;
    } cases[] = {
        {dir.filePath("missing.bin"), dir.filePath("out"), "cannot be read: no such file"},
        {dir.path(), dir.filePath("out"), "is a folder"},
        {dir.filePath("tiny.bin"), dir.filePath("out"), "incompatible"},
        {dir.filePath("dump.smd"), dir.filePath("out"), "SMD dump"},
        {romPath, dir.filePath("a-file"), "could not be created"},
        {romPath, dir.filePath("a-file/below"), "could not be created"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(ExportRomFileTables(state, c.rom, c.folder, &error), 0) << c.says;
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
    }
    // The source is checked before the folder is made, so the four refused images leave no empty
    // folder behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out")));
}

} // namespace
} // namespace halvard
