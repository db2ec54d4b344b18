// The export's CSV files read back into the ROM file: unchanged files change nothing, a changed
// cell changes exactly its field's bytes, and any wrong cell refuses the whole import.
#include "core/TableImport.h"
#include "SfcRomBuilder.h"
#include "TestFiles.h"
#include "core/OpenRom.h"
#include "core/RomFile.h"
#include "core/TableExport.h"

#include <Csv.h>

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;

// The export of `rom` in a folder, with its cells edited as a spreadsheet would.
class CsvFolder {
public:
    // Exports at once, so the ROM file must already hold the state the test wants; later changes
    // to it do not reach these files.
    explicit CsvFolder(const QString& romPath) : path(temp.Path(QStringLiteral("tables"))) {
        QString error;
        ExportRomFileTables(romPath, path, &error);
        EXPECT_EQ(error, QString());
    }
    const QString& Path() const { return path; }

    // Sets the cell of `column` in the row of `record` (its first cell) of `file`.
    void Set(const QString& file, int record, const QString& column, const QString& text) const {
        Edit(file, [&](std::vector<romkit::CsvRow>& rows) {
            const auto& heading = rows.front();
            const auto at = std::find(heading.begin(), heading.end(), column.toStdString());
            // A failing ASSERT leaves only this lambda; Edit then still writes the rows back,
            // unchanged.
            ASSERT_NE(at, heading.end()) << column.toStdString();
            for (romkit::CsvRow& row : rows) {
                if (row.front() == std::to_string(record))
                    row[static_cast<std::size_t>(at - heading.begin())] = text.toStdString();
            }
        });
    }
    void Edit(const QString& file,
              const std::function<void(std::vector<romkit::CsvRow>&)>& edit) const {
        // The file is parsed and written back as a whole. Untouched cells keep their values, but
        // the quoting is whatever CsvText gives, so text that is not valid CSV cannot be made this
        // way.
        const QByteArray bytes = ReadFile(QDir(path).filePath(file));
        std::vector<romkit::CsvRow> rows;
        for (romkit::CsvRecord& record : romkit::ReadCsv(bytes.toStdString()).records)
            rows.push_back(record.fields);
        edit(rows);
        WriteText(file, QByteArray::fromStdString(romkit::CsvText(rows)));
    }
    // Writes the text as given, past the CSV writer, for tests that need a broken or cut-down
    // file.
    void WriteText(const QString& file, const QByteArray& text) const {
        ASSERT_TRUE(WriteFile(QDir(path).filePath(file), text));
    }
    void Remove(const QString& file) const { QFile::remove(QDir(path).filePath(file)); }

private:
    // Must stay before `path`, which the constructor initialises from it; members are initialised
    // in the order they are declared.
    testing::TempFolder temp;
    QString path;
};

class TableImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const QByteArray built = BuildSfcRom();
        // The pokes below change this copy only; the built ROM stays as it was for the next test.
        image = built;
        SetEnemyName(image, 5, QStringLiteral("Ash Wolf"));
        // Stored values the tabs cannot show: each passes unchanged.
        PokeByte(image, ItemNameOffset(4), 20);          // an icon code without an entry
        PokeByte(image, SecondaryOffset(4) + 5, 0x35);   // a resistance without a display
        PokeByte(image, WeaponOffset(4) + 4, 2);         // a grey inflict box
        PokeByte(image, ArmorOffset(90) + 2, 7);         // an inflict flag the box cannot show
        PokeByte(image, CharacterOffset(3) + 0x00, 9);   // a portrait without an entry
        // The first test gives this same 250 as a plain number in the "Weapon" cell, and expects
        // it to read as unchanged.
        PokeByte(image, CharacterOffset(3) + 0x29, 250); // an item beyond the list
        // Likewise given as a plain 40, in row 2 of header.csv.
        PokeByte(image, 0xFFD9, 40);                     // a region code without an entry
        romPath = rom.Write(QStringLiteral("game.sfc"), image);
        // Comes after the pokes and the write of the ROM file, so the CSV files show the odd
        // values above.
        tables = std::make_unique<CsvFolder>(romPath);
    }
    ImportOutcome Import() const { return ImportRomFileTables(tables->Path(), romPath); }
    // Read from disk on each call, so it shows the file as the last import left it.
    QByteArray File() const { return ReadFile(romPath); }

    testing::TempFolder rom;
    QByteArray image;
    QString romPath;
    // A pointer because CsvFolder exports in its constructor, and the ROM file it needs exists
    // only once SetUp has written it.
    std::unique_ptr<CsvFolder> tables;
};

TEST_F(TableImportTest, TheExportReadBackUnchangedChangesNoByte) {
    // The stored numbers in place of entries the lists do not have read as unchanged too.
    tables->Set(QStringLiteral("characters.csv"), 3, QStringLiteral("Weapon"),
                QStringLiteral("250"));
    tables->Set(QStringLiteral("header.csv"), 2, QStringLiteral("Value"), QStringLiteral("40"));
    // The message lists the files in the order of the export's tables, not by name, and says
    // "nothing changed" even though two cells now hold other text: what counts is the stored
    // value.
    const ImportOutcome outcome = Import();
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message,
              QStringLiteral("Imported items-weapons.csv, items-armor.csv, items-accessories.csv, "
                             "items-normal.csv, characters.csv, enemies.csv, header.csv into "
                             "\"%1\": nothing changed.\nThe \"(raw)\" columns beside the shown "
                             "values were not read.")
                  .arg(QDir::toNativeSeparators(romPath)));
    // The odd values set in SetUp must survive as well, since the whole file is compared.
    EXPECT_TRUE(File() == image);
}

// Each case edits one cell of a fresh export; the file must then equal the image with exactly
// that field's bytes changed.
TEST_F(TableImportTest, OneChangedCellChangesExactlyItsFieldsBytes) {
    const struct {
        const char* file;
        int record;
        const char* column;
        // A cell may hold the shown text or the plain number: "Bow" is stored as 33 and "12" in
        // "Status" as 12. Character HP is signed, so -2 becomes 0xFFFE, while enemy HP is unsigned
        // and takes 40000. "Wystan; Tavish" sets two bits, 0x80 and 0x02, giving 0x82. A price of
        // 12.5 is stored as 12, and "1.7" as its last part, 7.
        QString text;
        // Makes the same change directly in the image. "Inflicts status (raw)" shows that this
        // column is read despite its "(raw)": weapon 4 starts at the 2 set in SetUp and ends at 1.
        std::function<void(QByteArray&)> expected;
    } cases[] = {
        {"enemies.csv", 5, "HP", "40000",
         [](QByteArray& r) { PokeWord(r, EnemyStatOffset(5), 40000); }},
        {"enemies.csv", 250, "Item charmed", ItemName(100),
         [](QByteArray& r) { PokeByte(r, EnemyRewardOffset(250) + 5, 100); }},
        {"characters.csv", 2, "HP", "-2",
         [](QByteArray& r) { PokeWord(r, CharacterOffset(2) + 0x03, 0xFFFE); }},
        {"characters.csv", 3, "Weapon", "10",
         [](QByteArray& r) { PokeByte(r, CharacterOffset(3) + 0x29, 10); }},
        {"characters.csv", 0, "Portrait", "Dorrit",
         [](QByteArray& r) { PokeByte(r, CharacterOffset(0), 2); }},
        {"items-weapons.csv", 3, "Icon", "Bow",
         [](QByteArray& r) { PokeByte(r, ItemNameOffset(3), 33); }},
        {"items-weapons.csv", 3, "Status", "12",
         [](QByteArray& r) { PokeByte(r, WeaponOffset(3) + 3, 12); }},
        {"items-weapons.csv", 4, "Inflicts status (raw)", "1",
         [](QByteArray& r) { PokeByte(r, WeaponOffset(4) + 4, 1); }},
        {"items-weapons.csv", 3, "Equip", "Wystan; Tavish",
         [](QByteArray& r) { PokeByte(r, SecondaryOffset(3) + 3, 0x82); }},
        {"items-armor.csv", 90, "Resistance", "Water 80%",
         [](QByteArray& r) { PokeByte(r, SecondaryOffset(90) + 5, 47); }},
        {"items-accessories.csv", 150, "Effects 2", "65",
         [](QByteArray& r) { PokeByte(r, AccessoryOffset(150) + 1, 65); }},
        {"items-normal.csv", 200, "Price", "12.5",
         [](QByteArray& r) { PokeWord(r, SecondaryOffset(200) + 1, 12); }},
        {"header.csv", 0, "Value", "NEW NAME",
         [](QByteArray& r) { SetInternalName(r, QStringLiteral("NEW NAME")); }},
        {"header.csv", 1, "Value", "128 KBit", [](QByteArray& r) { PokeByte(r, 0xFFD8, 4); }},
        {"header.csv", 3, "Value", "1.7", [](QByteArray& r) { PokeByte(r, 0xFFDB, 7); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(c.file).arg(c.record).arg(c.column).toStdString());
        // The case before has changed the ROM file, so it is put back before the fresh export is
        // made from it.
        ASSERT_TRUE(WriteFile(romPath, image));
        const CsvFolder folder(romPath);
        folder.Set(QLatin1String(c.file), c.record, QLatin1String(c.column), c.text);
        const ImportOutcome outcome = ImportRomFileTables(folder.Path(), romPath);
        EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
        // The count shows that the other cells of all seven files read as unchanged. The line end
        // is part of the text because the note on the "(raw)" columns follows.
        EXPECT_TRUE(outcome.message.contains(QLatin1String(": 1 field changed in 1 record.\n")))
            << outcome.message.toStdString();
        // Starts from the original image, not from the file, so any byte changed beyond the
        // field's own makes the comparison fail.
        QByteArray expected = image;
        c.expected(expected);
        EXPECT_TRUE(File() == expected);
    }
}

TEST_F(TableImportTest, AnyWrongCellNamesFileLineColumnAndReasonAndWritesNothing) {
    const struct {
        const char* file;
        int record;
        const char* column;
        const char* text;
        const char* error;
    } cases[] = {
        {"enemies.csv", 5, "Level", "256",
         "enemies.csv:7: Level: \"256\" is not a number from 0 to 255"},
        {"enemies.csv", 5, "Level", "5%2",
         "enemies.csv:7: Level: \"5%2\" is not a number from 0 to 255"},
        {"enemies.csv", 5, "Item dropped", "Nothing Sword",
         "enemies.csv:7: Item dropped: \"Nothing Sword\" is not an item of the list"},
        // A field shown only still takes only what it could show.
        {"enemies.csv", 5, "Unknown 3", "seven",
         "enemies.csv:7: Unknown 3: \"seven\" is not a number from 0 to 65535"},
        {"characters.csv", 1, "HP", "40000",
         "characters.csv:3: HP: \"40000\" is not a number from -32768 to 32767"},
        {"items-weapons.csv", 0, "Status", "Unknown",
         "items-weapons.csv:2: Status: \"Unknown\" names 7 entries of the list; give the "
         "number of the one meant"},
        {"items-weapons.csv", 3, "Icon", "45",
         "items-weapons.csv:5: Icon: \"45\" is not an icon of the list"},
        {"items-weapons.csv", 3, "Inflicts status (raw)", "2",
         "items-weapons.csv:5: Inflicts status (raw): \"2\" is not 0 (unchecked) or 1 (checked)"},
        {"items-accessories.csv", 150, "Effects 1", "Effects MP; Flying",
         "items-accessories.csv:3: Effects 1: \"Flying\" is not one of the flags of the list"},
        {"items-accessories.csv", 150, "Effects 1", "Unknown; Unknown; Unknown",
         "items-accessories.csv:3: Effects 1: \"Unknown\" names 5 flags; give the whole byte as "
         "a number to change which of them are set"},
        {"header.csv", 0, "Value", "A NAME LONGER THAN 21 CHARS",
         "header.csv:2: Value: \"A NAME LONGER THAN 21 CHARS\" has more than 21 characters or "
         "one outside Latin-1"},
        {"header.csv", 3, "Value", "2.0",
         "header.csv:5: Value: \"2.0\" is not \"1.\" followed by a number from 0 to 255"},
        {"header.csv", 4, "Value", "0 0 0",
         "header.csv:6: Value: \"0 0 0\" is not a checksum: two hexadecimal words, as \"37FF "
         "C800\""},
        {"enemies.csv", 5, "Enemy", "251",
         "enemies.csv:7: Enemy: \"251\" is not a record of the table (0 to 250)"},
        // Not CSV: a quote inside a field that does not start with one.
        {"enemies.csv", 5, "HP", nullptr,
         "enemies.csv:7: HP: a quote inside a field that does not start with one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const CsvFolder folder(romPath);
        // A good change beside it is not written either.
        folder.Set(QStringLiteral("enemies.csv"), 0, QStringLiteral("Gil"), QStringLiteral("9"));
        if (c.text)
            folder.Set(QLatin1String(c.file), c.record, QLatin1String(c.column),
                       QLatin1String(c.text));
        else
            folder.WriteText(QLatin1String(c.file),
                             ReadFile(QDir(folder.Path()).filePath(QLatin1String(c.file)))
                                 .replace("\r\n5,Ash Wolf,", "\r\n5,Ash Wolf,1\"2"));
        const ImportOutcome outcome = ImportRomFileTables(folder.Path(), romPath);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message.toStdString(), c.error + std::string("\nNothing was written."));
        EXPECT_TRUE(File() == image);
    }
}

// A hack kept as its exported tables. Imported into the clean ROM it gives the clean ROM with
// the hack's table edits, whatever the hack did to what the import does not write (a name and an
// unknown value a patch changed, the checksum "Update Checksum" wrote), and says which of those
// it left; imported into the hack itself it changes nothing; a second import changes no more than
// the first; and one really wrong cell still refuses the whole import.
TEST_F(TableImportTest, AHacksTablesImportIntoTheCleanRomAndIntoTheHackAlike) {
    QByteArray edited = image;
    PokeWord(edited, EnemyRewardOffset(3) + 2, 777); // Gil
    PokeByte(edited, CharacterOffset(1) + 0x0B, 42); // Power
    PokeByte(edited, WeaponOffset(2), 99);           // Attack
    QByteArray hacked = edited;
    SetEnemyName(hacked, 9, QStringLiteral("Moss Hound"));
    PokeByte(hacked, CharacterOffset(2) + 0x01, 0x5A); // Unknown 1
    UpdateChecksum(hacked);
    ASSERT_FALSE(hacked.mid(0xFFDC, 4) == image.mid(0xFFDC, 4));
    const QString hackPath = rom.Write(QStringLiteral("hack.sfc"), hacked);
    const CsvFolder folder(hackPath);

    const QString left = QStringLiteral(
        "\nNot written (shown only): characters.csv Unknown 1 (1 row), enemies.csv Name (1 row), "
        "header.csv Checksum (1 row).");
    for (const char* changed : {"3 fields changed in 3 records", "nothing changed"}) {
        SCOPED_TRACE(changed);
        const ImportOutcome outcome = ImportRomFileTables(folder.Path(), romPath);
        EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.contains(QLatin1String(changed)))
            << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.endsWith(left)) << outcome.message.toStdString();
        EXPECT_TRUE(File() == edited);
    }

    const ImportOutcome intoHack = ImportRomFileTables(folder.Path(), hackPath);
    EXPECT_TRUE(intoHack.ok) << intoHack.message.toStdString();
    EXPECT_FALSE(intoHack.message.contains(QStringLiteral("Not written")))
        << intoHack.message.toStdString();
    EXPECT_TRUE(ReadFile(hackPath) == hacked);

    folder.Set(QStringLiteral("enemies.csv"), 3, QStringLiteral("Level"), QStringLiteral("256"));
    const QByteArray before = image;
    const QString cleanPath = rom.Write(QStringLiteral("clean.sfc"), before);
    const ImportOutcome refused = ImportRomFileTables(folder.Path(), cleanPath);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, QStringLiteral("enemies.csv:5: Level: \"256\" is not a number "
                                              "from 0 to 255\nNothing was written."));
    EXPECT_TRUE(ReadFile(cleanPath) == before);
}

TEST_F(TableImportTest, ReadsAnySubsetOfTheFilesAndListsTwentyErrorsAtMost) {
    for (const char* file : {"items-weapons.csv", "items-armor.csv", "items-accessories.csv",
                             "items-normal.csv", "characters.csv", "header.csv"})
        tables->Remove(QLatin1String(file));
    tables->Edit(QStringLiteral("enemies.csv"), [](std::vector<romkit::CsvRow>& rows) {
        rows.erase(rows.begin() + 2, rows.end() - 1); // enemies 0 and 250 are left
        rows.back()[3] = '7';                         // enemy 250's level
        rows.emplace_back();                          // a blank line at the end
    });
    ImportOutcome outcome = Import();
    EXPECT_EQ(outcome.message,
              QStringLiteral("Imported enemies.csv into \"%1\": 1 field changed in 1 record.\n"
                             "The \"(raw)\" columns beside the shown values were not read.")
                  .arg(QDir::toNativeSeparators(romPath)));
    QByteArray expected = image;
    PokeByte(expected, EnemyStatOffset(250) + 2, 7);
    EXPECT_TRUE(File() == expected);

    // 25 errors in enemies.csv behind one in characters.csv: the first 20 are listed.
    const CsvFolder wrong(romPath);
    wrong.WriteText(QStringLiteral("characters.csv"), "Character,Name,Portrait\r\n0,Tavish,3\r\n");
    QStringList lines = {"characters.csv:1: Portrait (raw): the column is missing"};
    for (int enemy = 0; enemy < 25; ++enemy) {
        wrong.Set(QStringLiteral("enemies.csv"), enemy, QStringLiteral("Level"),
                  QStringLiteral("999"));
        if (enemy < 19)
            lines.append(
                QStringLiteral("enemies.csv:%1: Level: \"999\" is not a number from 0 to 255")
                    .arg(enemy + 2));
    }
    lines.append(QStringLiteral("(6 more errors not listed)"));
    lines.append(QStringLiteral("Nothing was written."));
    outcome = ImportRomFileTables(wrong.Path(), romPath);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message.toStdString(), lines.join(u'\n').toStdString());
    EXPECT_TRUE(File() == expected);
}

// As opening it does, the import removes a copier header from the file, but only once every
// cell has passed: a refused import leaves the file as it was, header and all.
TEST_F(TableImportTest, ACopierHeaderIsRemovedOnlyWhenTheImportIsWritten) {
    const QByteArray headered = AddCopierHeader(image);
    // The CSV files were exported from the file without a header and still fit: the records are
    // the same, only shifted in the file.
    ASSERT_TRUE(WriteFile(romPath, headered));
    // Above 255, so the level cell is refused.
    tables->Set(QStringLiteral("enemies.csv"), 5, QStringLiteral("Level"), QStringLiteral("300"));
    EXPECT_FALSE(Import().ok);
    EXPECT_TRUE(File() == headered);

    // The same cell with a value that fits, so this time the import goes through.
    tables->Set(QStringLiteral("enemies.csv"), 5, QStringLiteral("Level"), QStringLiteral("30"));
    const ImportOutcome outcome = Import();
    EXPECT_TRUE(outcome.ok) << outcome.message.toStdString();
    // The notice takes the first line, before the usual message.
    EXPECT_TRUE(outcome.message.startsWith(kCopierHeaderNotice + u'\n'));
    // The image without the header: the file gets shorter by it, and the level lands at its offset
    // counted from the start of the ROM data.
    QByteArray expected = image;
    PokeByte(expected, EnemyStatOffset(5) + 2, 30);
    EXPECT_TRUE(File() == expected);
}

} // namespace
} // namespace mirelle
