// File > Import Tables... on the real main window, chosen from the menu as a user does, with the
// fixture ROM open: it writes what `--import-tables` writes, shows the records again, and
// refuses a wrong file without writing.
#include "FormDriver.h"
#include "RunMirelle.h"
#include "core/TableExport.h"

#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;

// The fixture ROM open with enemy 5 ("Ash Wolf", 300 HP) shown, and its tables exported.
class ImportMenuTest : public Form1Fixture {
protected:
    // The image is patched before Open(), so the opened file, the record on screen and the
    // exported tables agree. The export comes last and reads the file at `path`; a later import
    // therefore changes just what EditCsv altered.
    void SetUp() override {
        Form1Fixture::SetUp();
        SetEnemyName(image, 5, QStringLiteral("Ash Wolf"));
        PokeWord(image, EnemyStatOffset(5), 300);
        Open();
        ClickTab(*form, QStringLiteral("enemy"));
        ClickEntry(List("EnemyLST"), 5);
        tables = roms.Path(QStringLiteral("tables"));
        QString error;
        ExportRomFileTables(path, tables, &error);
        ASSERT_EQ(error, QString());
    }
    // Replaces `from` by `to` in the exported file `name`.
    void EditCsv(const char* name, const QByteArray& from, const QByteArray& to) const {
        // QByteArray::replace swaps each occurrence, so callers start `from` with the line break
        // and the row number: "\r\n5," cannot match row 15 or 25. The contains check turns a
        // changed export format into a failure here instead of an import of unedited tables. An
        // ASSERT leaves this helper but not the calling test.
        const QString file = QDir(tables).filePath(QLatin1String(name));
        QByteArray text = ReadFile(file);
        ASSERT_TRUE(text.contains(from)) << from.toStdString();
        ASSERT_TRUE(WriteFile(file, text.replace(from, to)));
    }
    void ImportThroughMenu() { ChooseMenuItem(*form, form->mnuFile, form->mnuImportTables); }

    QString tables;
};

TEST_F(ImportMenuTest, WritesWhatTheCommandLineWritesAndShowsTheRecordAgain) {
    EditCsv("enemies.csv", "\r\n5,Ash Wolf,300,", "\r\n5,Ash Wolf,4321,");
    EditCsv("header.csv", "\r\n3,ROM version,1.0,", "\r\n3,ROM version,1.9,");
    const QString copy = WriteRom(QStringLiteral("copy.sfc"), image);
    const testing_common::ProgramRun run =
        RunMirelle({QStringLiteral("--import-tables"), tables, copy});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString done = QStringLiteral(
        ": 2 fields changed in 2 records.\nThe \"(raw)\" columns beside the shown values were "
        "not read.");
    EXPECT_EQ(testing_common::MessageLines(run.out).trimmed(),
              QStringLiteral("Imported items-weapons.csv, items-armor.csv, "
                             "items-accessories.csv, items-normal.csv, "
                             "characters.csv, enemies.csv, header.csv into "
                             "\"%1\"")
                      .arg(QDir::toNativeSeparators(copy)) +
                  done);

    seams.nextFolder = tables;
    ImportThroughMenu();
    EXPECT_EQ(seams.folderStarts, QStringList{roms.Root()});
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Information);
    EXPECT_TRUE(seams.messages[0].text.endsWith(done)) << seams.messages[0].text.toStdString();
    QByteArray expected = image;
    PokeWord(expected, EnemyStatOffset(5), 4321);
    PokeByte(expected, 0xFFDB, 9);
    EXPECT_TRUE(File() == expected);
    EXPECT_TRUE(ReadFile(copy) == expected);
    EXPECT_EQ(Text("EnemyHPTXT")->text(), QStringLiteral("4321"));
}

// A hack kept as its exported tables: it changes two fields, and a patch renamed an enemy and
// "Update Checksum" wrote its checksum, neither of which an import writes. The menu on the clean
// ROM and the command line on a clean copy write the same bytes, the hack's field changes, and
// name once what they left; on the hack itself the command line changes nothing; a second import
// changes nothing more; and a really wrong cell still refuses everything.
TEST_F(ImportMenuTest, AHacksFolderGivesTheSameBytesOnTheCleanRomAndOnTheHack) {
    QByteArray edited = image;
    PokeWord(edited, EnemyStatOffset(5), 4321);      // HP
    PokeByte(edited, CharacterOffset(1) + 0x0B, 42); // Power
    QByteArray hacked = edited;
    SetEnemyName(hacked, 9, QStringLiteral("Moss Hound"));
    UpdateChecksum(hacked);
    const QString hackPath = WriteRom(QStringLiteral("hack.sfc"), hacked);
    const QString hackFolder = roms.Path(QStringLiteral("hack"));
    QString error;
    ExportRomFileTables(hackPath, hackFolder, &error);
    ASSERT_EQ(error, QString());
    const QString cleanCopy = WriteRom(QStringLiteral("copy.sfc"), image);

    const QString left = QStringLiteral(
        "\nNot written (shown only): enemies.csv Name (1 row), header.csv Checksum (1 row).");
    for (const char* changed : {": 2 fields changed in 2 records.", ": nothing changed."}) {
        SCOPED_TRACE(changed);
        seams.messages.clear();
        seams.nextFolder = hackFolder;
        ImportThroughMenu();
        ASSERT_EQ(seams.messages.size(), 1);
        EXPECT_EQ(seams.messages[0].icon, QMessageBox::Information);
        EXPECT_TRUE(seams.messages[0].text.contains(QLatin1String(changed)))
            << seams.messages[0].text.toStdString();
        EXPECT_TRUE(seams.messages[0].text.endsWith(left)) << seams.messages[0].text.toStdString();
        EXPECT_TRUE(File() == edited);
    }
    EXPECT_EQ(Text("EnemyHPTXT")->text(), QStringLiteral("4321"));

    const testing_common::ProgramRun run =
        RunMirelle({QStringLiteral("--import-tables"), hackFolder, cleanCopy});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.trimmed().endsWith(left)) << run.out.toStdString();
    EXPECT_TRUE(ReadFile(cleanCopy) == edited);

    const testing_common::ProgramRun intoHack =
        RunMirelle({QStringLiteral("--import-tables"), hackFolder, hackPath});
    EXPECT_EQ(intoHack.exitCode, 0) << intoHack.err.toStdString();
    EXPECT_TRUE(intoHack.out.contains(QStringLiteral(": nothing changed.")))
        << intoHack.out.toStdString();
    EXPECT_FALSE(intoHack.out.contains(QStringLiteral("Not written")))
        << intoHack.out.toStdString();
    EXPECT_TRUE(ReadFile(hackPath) == hacked);

    const QByteArray wrong = ReadFile(QDir(hackFolder).filePath(QStringLiteral("enemies.csv")))
                                 .replace("\r\n5,Ash Wolf,4321,", "\r\n5,Ash Wolf,-1,");
    ASSERT_TRUE(WriteFile(QDir(hackFolder).filePath(QStringLiteral("enemies.csv")), wrong));
    const QString cleanAgain = WriteRom(QStringLiteral("again.sfc"), image);
    const testing_common::ProgramRun refused =
        RunMirelle({QStringLiteral("--import-tables"), hackFolder, cleanAgain});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(
        QStringLiteral("enemies.csv:7: HP: \"-1\" is not a number from 0 to 65535")))
        << refused.err.toStdString();
    EXPECT_TRUE(ReadFile(cleanAgain) == image);
}

TEST_F(ImportMenuTest, AWrongCellIsShownAndNothingIsWritten) {
    EditCsv("enemies.csv", "\r\n5,Ash Wolf,300,", "\r\n5,Ash Wolf,-1,");
    EditCsv("header.csv", "\r\n3,ROM version,1.0,", "\r\n3,ROM version,1.9,");
    seams.nextFolder = tables;
    ImportThroughMenu();
    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(seams.messages[0].text.toStdString(),
              "enemies.csv:7: HP: \"-1\" is not a number from 0 to 65535\nNothing was written.");
    EXPECT_TRUE(File() == image);
    EXPECT_EQ(Text("EnemyHPTXT")->text(), QStringLiteral("300"));

    // The window holds its ROM, so the command is given a copy.
    const QString copy = WriteRom(QStringLiteral("copy.sfc"), image);
    const testing_common::ProgramRun run =
        RunMirelle({QStringLiteral("--import-tables"), tables, copy});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(seams.messages[0].text)) << run.err.toStdString();
    EXPECT_TRUE(ReadFile(copy) == image);
    EXPECT_TRUE(File() == image);
}

// The whole import is one step: one undo puts back every table it changed.
TEST_F(ImportMenuTest, OneUndoTakesBackTheWholeImport) {
    EditCsv("enemies.csv", "\r\n5,Ash Wolf,300,", "\r\n5,Ash Wolf,4321,");
    EditCsv("header.csv", "\r\n3,ROM version,1.0,", "\r\n3,ROM version,1.9,");
    seams.nextFolder = tables;
    ImportThroughMenu();
    // Without this check the test would also pass if the import had written nothing.
    ASSERT_NE(File(), image);
    ChooseMenuItem(*form, form->mnuEdit, form->mnuUndo);
    EXPECT_TRUE(File() == image);
    EXPECT_EQ(Text("EnemyHPTXT")->text(), QStringLiteral("300"));
    // A disabled Undo shows that no second step is left over, as there would be with one step per
    // table.
    EXPECT_FALSE(form->mnuUndo->isEnabled());
}

// The import shows every record again, so edits not applied yet are asked about first.
TEST_F(ImportMenuTest, AsksAboutEditsNotAppliedYetFirst) {
    TypeInto(Text("EnemyHPTXT"), QStringLiteral("77"));
    seams.nextFolder = tables;
    seams.nextChoice = QMessageBox::Cancel;
    ImportThroughMenu();
    ASSERT_EQ(seams.choices.size(), 1);
    EXPECT_EQ(seams.choices[0].text, QStringLiteral("Apply the changes to Ash Wolf?"));
    // Cancel ends the command before the folder is asked for, so the typed 77 stays in the field.
    EXPECT_TRUE(seams.folderStarts.isEmpty());
    EXPECT_EQ(Text("EnemyHPTXT")->text(), QStringLiteral("77"));

    // After Discard the import runs with unedited tables. It changes no byte, yet the record is
    // shown again, which replaces 77 by the stored 300.
    seams.nextChoice = QMessageBox::Discard;
    ImportThroughMenu();
    EXPECT_EQ(seams.folderStarts.size(), 1);
    EXPECT_EQ(Text("EnemyHPTXT")->text(), QStringLiteral("300"));
    EXPECT_TRUE(File() == image);
}

} // namespace
} // namespace mirelle
