// The tables of the ROM as CSV files: what they hold, that they are stable, and that the ROM
// file is only read.
#include "core/TableExport.h"
#include "SfcRomBuilder.h"
#include "TestFiles.h"
#include "core/EnemyRecord.h"
#include "core/RomFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace mirelle {
namespace {

using Files = std::map<QString, QByteArray>;

// In name order, because the names are compared with the keys of a sorted map. ExportTables gives
// its tables in another order, weapons first.
const QStringList kTableFiles = {"characters.csv",        "enemies.csv",     "header.csv",
                                 "items-accessories.csv", "items-armor.csv", "items-normal.csv",
                                 "items-weapons.csv"};

// Keyed by file name, so comparing two results with == checks the names and the bytes of a whole
// export at once.
Files ReadFolder(const QString& folder) {
    Files files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files))
        files[name] = fixtures::ReadFile(dir.filePath(name));
    return files;
}

class TableExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture ROM is built once for all tests of this class. Each test changes its own
        // copy in `image`, so no edit reaches the next test.
        static const QByteArray built = fixtures::BuildSfcRom();
        image = built;
        // Enemy 5 with a name of its own and 300 HP.
        fixtures::SetEnemyName(image, 5, QStringLiteral("Ash Wolf"));
        // 300 does not fit in one byte: an export that read only the low byte would show 44.
        fixtures::PokeWord(image, fixtures::EnemyStatOffset(5), 300);
    }
    // Exports the file `name` holding `bytes` into the folder `out`; the files written.
    Files Export(const QString& name, const QByteArray& bytes, const QString& out) {
        const QString path = folder.Write(name, bytes);
        QString error;
        // The return value is the number of files written. These checks are EXPECTs because
        // gtest's ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(ExportRomFileTables(path, folder.Path(out), &error), kTableFiles.size());
        EXPECT_EQ(error, QString());
        EXPECT_TRUE(fixtures::ReadFile(path) == bytes) << "the ROM file was changed";
        return ReadFolder(folder.Path(out));
    }
    testing::TempFolder folder;
    QByteArray image;
};

TEST_F(TableExportTest, WritesEveryTableTheSameEachTimeWithOrWithoutACopierHeader) {
    const Files first = Export("game.sfc", image, "first");
    QStringList names;
    for (const auto& [name, bytes] : first)
        names.append(name);
    EXPECT_EQ(names, kTableFiles);
    EXPECT_TRUE(first == Export("game.sfc", image, "second"));
    // The copier header must shift no field, so the tables equal those of the plain file. Export
    // also compares the ROM file with the bytes it was given, so the header has to be still there
    // afterwards.
    EXPECT_TRUE(first == Export("headered.smc", fixtures::AddCopierHeader(image), "headered"));

    const QList<QByteArray> enemies = first.at("enemies.csv").split('\n');
    // Splitting at the line ends gives the heading, one piece per enemy and an empty piece after
    // the last line end: 1 + 251 + 1 = 253.
    ASSERT_EQ(enemies.size(), 1 + fixtures::kEnemyCount + 1); // the last line end ends the file
    EXPECT_TRUE(enemies[0].startsWith("Enemy,Name,HP,Level,"));
    // The heading is piece 0, so enemy 5 is piece 6.
    EXPECT_TRUE(enemies[6].startsWith("5,Ash Wolf,300,")) << enemies[6].toStdString();
    EXPECT_TRUE(
        first.at("header.csv").contains("0,Internal name," + fixtures::kInternalName.toLatin1()));
}

TEST_F(TableExportTest, ItemTablesShowEntriesBesideTheStoredBytes) {
    const QString path = folder.Write("game.sfc", image);
    RomFile rom;
    ASSERT_TRUE(rom.Open(path));
    const std::vector<ExportTable> tables = ExportTables(rom);
    ASSERT_EQ(tables.size(), 7u);
    const std::map<QString, int> rows = {
        {"items-weapons.csv", 86}, {"items-armor.csv", 61}, {"items-accessories.csv", 39},
        {"items-normal.csv", 52},  {"characters.csv", 7},   {"enemies.csv", 251},
        {"header.csv", 5}};
    for (const ExportTable& table : tables) {
        // Each count leaves out the heading row, hence the + 1. A file name that is not in the map
        // makes `at` throw, which fails the test.
        EXPECT_EQ(static_cast<int>(table.rows.size()), rows.at(table.fileName) + 1)
            << table.fileName.toStdString();
        // Every row must be as wide as its heading, because cells are found by the position of
        // their column's heading.
        for (const QStringList& row : table.rows)
            EXPECT_EQ(row.size(), table.rows.front().size()) << table.fileName.toStdString();
    }
    const ExportTable& weapons = tables.front();
    const QStringList& heading = weapons.rows.front();
    // Row 0 is the heading, so item 3 is row 4.
    const QStringList& item3 = weapons.rows.at(4);
    EXPECT_EQ(item3.at(0), "3");
    EXPECT_EQ(item3.at(1), fixtures::ItemName(3));
    // The "(raw)" column holds the stored number itself, here the icon code, whatever the column
    // beside it shows for that code.
    EXPECT_EQ(item3.at(heading.indexOf("Icon (raw)")), QString::number(fixtures::ItemIcon(3)));
    EXPECT_TRUE(heading.contains("Equip (raw)"));
    EXPECT_TRUE(heading.contains("Resistance (raw)"));
}

// Values stand as the character tab shows them: HP and "Unknown 3" signed, experience not.
TEST_F(TableExportTest, CharacterWordsAreSignedWhereTheTabShowsThemSigned) {
    const qint64 record = fixtures::CharacterOffset(1);
    // The top bit is set in all three words, so the two readings differ: 0xFFFF is 65535 unsigned
    // but 65535 - 65536 = -1 signed, and 0xFFFE is -2 signed. The words are poked before the file
    // is written, because the export reads the file and not `image`.
    fixtures::PokeWord(image, record + 0x03, 0xFFFF);
    fixtures::PokeWord(image, record + 0x13, 0xFFFF);
    fixtures::PokeWord(image, record + 0x17, 0xFFFE);
    const QString path = folder.Write("game.sfc", image);
    RomFile rom;
    ASSERT_TRUE(rom.Open(path));
    // The characters follow the four item tables. The name is checked first, so a changed order
    // stops the test here instead of comparing cells of another table.
    const ExportTable characters = ExportTables(rom).at(4);
    ASSERT_EQ(characters.fileName, "characters.csv");
    const QStringList& heading = characters.rows.front();
    const QStringList& character1 = characters.rows.at(2);
    EXPECT_EQ(character1.at(heading.indexOf("HP")), "-1");
    EXPECT_EQ(character1.at(heading.indexOf("Experience")), "65535");
    EXPECT_EQ(character1.at(heading.indexOf("Unknown 3")), "-2");
}

TEST_F(TableExportTest, RefusesWhatItCannotReadOrWrite) {
    const QString good = folder.Write("game.sfc", image);
    const QString tiny = folder.Write("tiny.sfc", image.left(0x1000));
    // An ordinary file stands where the output folder should go. The ROM of that case is good, so
    // only creating the folder can fail.
    const QString blocker = folder.Write("a-file", "x");
    const struct {
        QString rom;
        QString out;
        const char* says;
    } cases[] = {
        {folder.Path("missing.sfc"), folder.Path("out"), "cannot be read: no such file"},
        {folder.Root(), folder.Path("out"), "is a folder"},
        {tiny, folder.Path("out"), "too short"},
        {good, blocker, "could not be created"},
    };
    for (const auto& c : cases) {
        QString error;
        // A refusal returns 0 and gives its reason in `error`. Only part of the text is compared.
        EXPECT_EQ(ExportRomFileTables(c.rom, c.out, &error), 0) << c.says;
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << error.toStdString();
    }
    // The first three cases name this folder as their output but fail on the ROM. It must not
    // exist afterwards, so the ROM has to be accepted before any folder is made.
    EXPECT_FALSE(QFileInfo::exists(folder.Path("out")));
}

} // namespace
} // namespace mirelle
