// File > Import Tables... on the main window over the fixture image, against the program's
// --import-tables run as a script runs it: the same files give the same bytes.
#include "core/NameLists.h"
#include "core/StatBlockMoves.h"
#include "core/StatBlocks.h"
#include "core/TableExport.h"
#include "editors/Monsters.h"
#include "editors/NamingWindow.h"

#include "MainWindowTestSupport.h"
#include "UserPicks.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace halvard {
namespace {

using namespace testing_support;
using testing_common::ProgramRun;

// Replaces `from` by `to` in a table file.
void EditFile(const QString& path, const QByteArray& from, const QByteArray& to) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.contains(from)) << from.toStdString();
    bytes.replace(from, to);
    ASSERT_TRUE(file.resize(0));
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// game.bin open in the main window, command.bin a copy for the command line, and the export of
// both in tables/ with monster 3's level set to 77 and item 2 renamed "Zzyzx".
class ImportMenuTest : public OpenImageWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenImageWindowTest::SetUp());
        commandPath = dir.filePath("command.bin");
        folder = dir.filePath("tables");
        ASSERT_TRUE(fixture::WriteImageFile(clean, commandPath));
        EditorState exporter = fixture::MakeState();
        QString error;
        ASSERT_EQ(ExportRomFileTables(exporter, gamePath, folder, &error), 11);
        const QByteArray row3 = "\r\n3," + exporter.lists.monsterNames[3].toUtf8() + ',';
        const QByteArray level = QByteArray::number(clean[0x1B1A66 + 3 * 56 + 11]);
        EditFile(QDir(folder).filePath("monsters.csv"), row3 + level + ',', row3 + "77,");
        const QByteArray name2 = exporter.itemClassNames.names[2].toUtf8();
        EditFile(QDir(folder).filePath("names.csv"), "\r\n2," + name2 + ",Items and classes",
                 "\r\n2,Zzyzx,Items and classes");
    }

    QString commandPath;
    QString folder;
};

TEST_F(ImportMenuTest, TheMenuIsOneUndoStepAndWritesWhatTheCommandLineWrites) {
    Trigger("mnuMonsters");
    auto* monsters = window->findChild<Monsters*>();
    ASSERT_NE(monsters, nullptr);
    PickEntry(Control<QComboBox>(monsters, "cboName"), 3);
    auto* level = Control<QLineEdit>(monsters, "txtLevel");
    const QString levelBefore = level->text();
    ASSERT_NE(levelBefore, "77");
    Trigger("mnuNameItemsClass");
    auto* naming = window->findChild<NameItemClass*>();
    ASSERT_NE(naming, nullptr);
    PickEntry(Control<QComboBox>(naming, "cboName"), 2);

    files.answers = {folder};
    Trigger("mnuImportTables");
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests[0].kind, FileDialogKind::Folder);
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(": 1 field and 1 name changed."))
        << messages.texts[0].toStdString();
    EXPECT_TRUE(window->isWindowModified());
    // The open windows show the new values.
    EXPECT_EQ(level->text(), "77");
    EXPECT_EQ(Control<QLineEdit>(naming, "txtName")->text(), "Zzyzx");
    EXPECT_EQ(Control<QComboBox>(naming, "cboName")->itemText(2), "Zzyzx");

    Trigger("mnuUndo");
    EXPECT_EQ(state.image, clean);
    EXPECT_EQ(level->text(), levelBefore);
    Trigger("mnuRedo");
    EXPECT_EQ(level->text(), "77");

    const QByteArray cleanFile = ReadFile(commandPath);
    EXPECT_EQ(ReadFile(gamePath), cleanFile); // until it is saved
    Trigger("mnuSaveRom");
    EXPECT_NE(ReadFile(gamePath), cleanFile);
    const ProgramRun run = RunHalvardEdit({"--import-tables", folder, commandPath});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(": 1 field and 1 name changed.")) << run.out.toStdString();
    EXPECT_EQ(ReadFile(commandPath), ReadFile(gamePath));
}

// A hack's tables with a block added bring the block in through the menu as one undo step: undo
// gives back the clean image and its stat-block index, redo the hack's.
TEST_F(ImportMenuTest, AnImportThatAddsABlockIsOneUndoStep) {
    EditorState hacked = state;
    ASSERT_TRUE(AddStatBlock(hacked, 0).moved);
    const QString hackPath = dir.filePath("hack.bin");
    ASSERT_TRUE(fixture::WriteImageFile(hacked.image, hackPath));
    const QString hackFolder = dir.filePath("hack");
    EditorState exporter = fixture::MakeState();
    QString error;
    ASSERT_EQ(ExportRomFileTables(exporter, hackPath, hackFolder, &error), 11);

    files.answers = {hackFolder};
    Trigger("mnuImportTables");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(": 1 block added.")) << messages.texts[0].toStdString();
    EXPECT_EQ(state.image, hacked.image);
    EXPECT_EQ(state.characterBlockEnds, hacked.characterBlockEnds);
    Trigger("mnuUndo");
    EXPECT_EQ(state.image, clean);
    EXPECT_EQ(CharacterBlockCount(state, 0), 2);
    Trigger("mnuRedo");
    EXPECT_EQ(state.image, hacked.image);
    EXPECT_EQ(CharacterBlockCount(state, 0), 3);
}

// A block added in the Stat Block Insertion window and saved, exported and imported into the
// clean image on the command line, gives the saved image back byte for byte.
TEST_F(ImportMenuTest, ABlockAddedInTheInsertionWindowComesBackThroughTheTables) {
    Trigger("mnuExpandStatTable");
    auto* insert = window->findChild<QWidget*>("InsertStats");
    ASSERT_NE(insert, nullptr);
    ClickEntry(Control<QListWidget>(insert, "lstBlocks"), 0);
    QTest::mouseClick(Control<QPushButton>(insert, "cmdAdd"), Qt::LeftButton);
    ASSERT_EQ(CharacterBlockCount(state, 0), 3);
    Trigger("mnuSaveRom");
    ASSERT_NE(ReadFile(gamePath), ReadFile(commandPath));

    const QString hackFolder = dir.filePath("hack");
    const ProgramRun exported = RunHalvardEdit({"--export-tables", hackFolder, gamePath});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const ProgramRun imported = RunHalvardEdit({"--import-tables", hackFolder, commandPath});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains(": 1 block added.")) << imported.out.toStdString();
    EXPECT_EQ(ReadFile(commandPath), ReadFile(gamePath));
}

// A refused import writes nothing: the command line says why on stderr and ends with 1; the
// menu shows the same reasons and leaves the image and its title as they were.
TEST_F(ImportMenuTest, ARefusedImportWritesNothing) {
    EditFile(QDir(folder).filePath("level-caps.csv"), "\r\n1,Max level promoted,",
             "\r\n1,Max level promoted,300");
    const QString reason = "level-caps.csv:3: Level: \"300";
    const ProgramRun run = RunHalvardEdit({"--import-tables", folder, commandPath});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(reason)) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith("\nNothing was written.\n")) << run.err.toStdString();
    EXPECT_EQ(ReadFile(commandPath), ReadFile(gamePath));

    files.answers = {folder};
    Trigger("mnuImportTables");
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(reason)) << messages.texts[0].toStdString();
    EXPECT_EQ(state.image, clean);
    EXPECT_FALSE(window->isWindowModified());
}

} // namespace
} // namespace halvard
