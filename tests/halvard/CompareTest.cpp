// "--compare A B" run as a script runs it, over the fixture image and copies of it: one edited
// and saved through the Items window, one with bytes changed outside every field, one that is
// the same, and files the editors cannot open.
#include "GrabForLook.h"
#include "core/FieldTables.h"
#include "core/OpenSave.h"
#include "core/RomCompare.h"
#include "core/Shops.h"
#include "core/StatBlockMoves.h"
#include "core/StatBlockRecord.h"
#include "core/StoreLayout.h"
#include "editors/Item.h"
#include "forms/FileDialogs.h"
#include "forms/FormHelpers.h"
#include "ui/MainWindow.h"

#include "EditorTestSupport.h"
#include "MainWindowTestSupport.h"
#include "MessageRecorder.h"
#include "RunProgram.h"
#include "UserPicks.h"

#include <CompareWindow.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <functional>

namespace halvard {
namespace {

using namespace testing_support;
using testing_common::ProgramRun;

const QString kHeader = QStringLiteral("Table,Record,Name,Field,Value in A,Value in B\r\n");

ProgramRun Compare(const QString& a, const QString& b) {
    return testing_common::RunProgram(QStringLiteral(HALVARDEDIT_PROGRAM), {"--compare", a, b});
}

class CompareTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        cleanPath = Write("clean.bin", clean);
    }
    QString Write(const QString& name, const RomImage& image) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(fixture::WriteImageFile(image, path));
        return path;
    }

    QTemporaryDir dir;
    RomImage clean = fixture::BuildImage();
    QString cleanPath;
};

// The rows a table view shows, each as its cells joined by commas.
QStringList ShownRows(const QTableView* table) {
    QStringList rows;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->index(row, column).data().toString());
        rows.append(cells.join(u','));
    }
    return rows;
}

TEST_F(CompareTest, AnImageEditedThroughAWindowShowsExactlyTheEditedFields) {
    const QString gamePath = Write("game.bin", clean);
    EditorState state = fixture::MakeState();
    MessageRecorder messages;
    {
        MainWindow window(state);
        window.show();
        ASSERT_TRUE(window.openRom(gamePath));
        window.findChild<QAction*>("mnuItems")->trigger();
        auto* items = window.findChild<Item*>();
        ASSERT_NE(items, nullptr);
        PickEntry(Control<QComboBox>(items, "cboName"), 3);
        TypeInto(Control<QLineEdit>(items, "txtValue"), "4321");
        Leave(Control<QLineEdit>(items, "txtValue"));
        Click(Control<QCheckBox>(items, "chkClass_2"));
        window.findChild<QAction*>("mnuSaveRom")->trigger();
    }

    const ProgramRun run = Compare(cleanPath, gamePath);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(),
              (kHeader + "items,3,Silver Blade,Value,40,4321\r\n"
                         "items,3,Silver Blade,Equip,Archer; Healer (8 1 0 0),"
                         "Knight; Archer; Healer (12 1 0 0)\r\n")
                  .toStdString());
    EXPECT_TRUE(run.err.isEmpty());
}

// The tables read as texts name their differences too: a store's slot, a block's stat, a
// promotion's class and a renamed item, each edited through its window, are the only rows, and
// the bytes they move or rewrite (the name table behind the new name, its pointer) are no other
// bytes. The window lists them before the save, and a double-click on each row shows its record
// in its window; `--compare` lists them after it.
TEST_F(CompareTest, StoresBlocksPromotionsAndNamesShowTheirEditedFields) {
    const QStringList edited{
        "stat-blocks,2,Brenna 1,ATK base,9,77",
        "promotions,3,Archer to Scout,To,Scout (15),Golem (30)",
        "shops,3,Reed Store,Slot 2,Bronze Bow (24),Iron Spear (9)",
        "names,5,Items and classes,Name,Glass Blade,Longer Blade",
    };
    const QString gamePath = Write("game.bin", clean);
    EditorState state = fixture::MakeState();
    MessageRecorder messages;
    MainWindow window(state);
    window.resize(1366, 768);
    window.show();
    ASSERT_TRUE(window.openRom(gamePath));
    const auto open = [&window](const char* action, const char* windowName) {
        window.findChild<QAction*>(action)->trigger();
        auto* opened = window.findChild<QWidget*>(windowName);
        EXPECT_NE(opened, nullptr) << windowName;
        return opened;
    };
    QWidget* shops = open("mnuShops", "Shops");
    PickEntry(Control<QComboBox>(shops, "cboName"), 3);
    ClickEntry(Control<QListWidget>(shops, "lstItems"), 9);
    ClickEntry(Control<QListWidget>(shops, "lstInventory"), 1);
    Click(Control<QPushButton>(shops, "cmdAdd"));
    QWidget* stats = open("mnuCharacterStats", "CharacterStats");
    PickEntry(Control<QComboBox>(stats, "cboName"), 2);
    TypeInto(Control<QLineEdit>(stats, "txtAtk"), "77");
    Leave(Control<QLineEdit>(stats, "txtAtk"));
    QWidget* promotions = open("mnuPromotions", "Promotions");
    ClickEntry(Control<QListWidget>(promotions, "List"), 3);
    PickEntry(Control<QComboBox>(promotions, "cboPromotion"), 30);
    QWidget* names = open("mnuNameItemsClass", "NameItemClass");
    PickEntry(Control<QComboBox>(names, "cboName"), 5);
    auto* name = Control<QLineEdit>(names, "txtName");
    name->selectAll();
    QTest::keyClicks(name, "Longer Blade");
    window.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    SetFileDialogHandler([this](const FileDialogRequest&) { return cleanPath; });
    window.findChild<QAction*>("mnuCompare")->trigger();
    SetFileDialogHandler({});
    auto* compare = window.findChild<desktop::CompareWindow*>();
    ASSERT_NE(compare, nullptr);
    auto* table = Control<QTableView>(compare, "tblDifferences");
    // The window's A is the open image, which names the promotion by its new class.
    EXPECT_EQ(ShownRows(table).join(u'\n'),
              QStringList({"stat-blocks,2,Brenna 1,ATK base,77,9",
                           "promotions,3,Archer to Golem,To,Golem (30),Scout (15)",
                           "shops,3,Reed Store,Slot 2,Iron Spear (9),Bronze Bow (24)",
                           "names,5,Items and classes,Name,Longer Blade,Glass Blade"})
                  .join(u'\n'));

    // Each row's window, and how it shows which record it holds.
    const struct {
        const char* window;
        const char* list;
        int shown;
    } opened[] = {{"CharacterStats", "cboName", 2},
                  {"Promotions", "List", 3},
                  {"Shops", "cboName", 3},
                  {"NameItemClass", "cboName", 5}};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(opened[row].window);
        const QRect cell = table->visualRect(table->model()->index(row, 2));
        ASSERT_TRUE(table->viewport()->rect().contains(cell));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        auto* record = window.findChild<QWidget*>(opened[row].window);
        ASSERT_NE(record, nullptr);
        if (auto* list = record->findChild<QListWidget*>(opened[row].list))
            EXPECT_EQ(list->currentRow(), opened[row].shown);
        else
            EXPECT_EQ(CodeAt(Control<QComboBox>(record, opened[row].list),
                             Control<QComboBox>(record, opened[row].list)->currentIndex()),
                      opened[row].shown);
    }

    window.findChild<QAction*>("mnuSaveRom")->trigger();
    const ProgramRun run = Compare(cleanPath, gamePath);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), (kHeader + edited.join("\r\n") + "\r\n").toStdString());
    EXPECT_TRUE(run.err.isEmpty());
}

// Bytes that no field holds, here a run of three, show as one run: first and last offset and
// how many bytes; the same image twice gives the header alone.
TEST_F(CompareTest, BytesOutsideEveryFieldShowAsOneRun) {
    RomImage other = clean;
    ASSERT_GE(other.size(), 8u);
    const std::size_t at = other.size() - 8;
    for (std::size_t i = at; i < at + 3; ++i)
        other[i] ^= 0x5A;
    const QString otherPath = Write("other.bin", other);
    const ProgramRun changed = Compare(cleanPath, otherPath);
    ASSERT_EQ(changed.exitCode, 0) << changed.err.toStdString();
    const QString first = QString::number(at, 16).toUpper().rightJustified(6, '0');
    const QString last = QString::number(at + 2, 16).toUpper().rightJustified(6, '0');
    EXPECT_EQ(changed.out.toStdString(),
              (kHeader + "other bytes,0x" + first + "-0x" + last + ",3\r\n").toStdString());

    const ProgramRun same = Compare(cleanPath, Write("same.bin", clean));
    ASSERT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_EQ(same.out.toStdString(), kHeader.toStdString());
}

// Fields that share a byte read apart: a changed group of bits names that group (and the whole
// byte's raw field), not the groups beside it.
TEST(CompareImagesTest, FieldsSharingAByteDifferOnlyWhereTheirBitsDo) {
    const EditorState a = OpenedFixtureState();
    EditorState b = a;
    const fields::RecordTable& monsters = fields::Monsters();
    const fields::Field& counter = fields::FieldNamed(monsters, "Counter attack chance");
    const auto before = fields::ReadValue(a, monsters, counter, 1);
    ASSERT_TRUE(before);
    ASSERT_TRUE(fields::WriteValue(b, monsters, counter, 1, *before == 0 ? 1 : 0));
    QStringList named;
    for (const recordkit::FieldDifference& difference : CompareImages(a, b).fields)
        named.append(QStringLiteral("%1 %2 %3")
                         .arg(difference.table)
                         .arg(difference.record)
                         .arg(difference.field));
    EXPECT_EQ(named,
              QStringList({"monsters 1 Counter attack chance", "monsters 1 Attack chances"}));
    EXPECT_TRUE(CompareImages(a, b).otherBytes.empty());
}

// A store given a slot moves the stores behind it and takes the reserve's last slot: the one row
// is the added slot, since every moved store reads the same and the reserve's lost slot follows
// from it. A battle sprite's copy of a block's class that no longer matches the block shows
// beside it.
TEST(CompareImagesTest, MovedStoresAndABlocksSecondClassCopyShowByTheirFields) {
    EditorState a = OpenedFixtureState();
    ASSERT_TRUE(ReadStoreLayout(a.image, a.lists.storeTableOffset, a.stores));
    EditorState b = a;
    ASSERT_TRUE(AddStoreSlot(b.image, b.stores, 5));
    const auto block = statblock::LocateStatBlock(b, 1);
    ASSERT_TRUE(block);
    b.image[block->sprite + statblock::kSpriteClass] ^= 0x01;
    const recordkit::Differences differences = CompareImages(a, b);
    QStringList rows;
    for (const QStringList& row : recordkit::DifferenceRows(differences))
        rows.append(row.join(u','));
    EXPECT_EQ(rows.join(u'\n').toStdString(),
              "Table,Record,Name,Field,Value in A,Value in B\n"
              "stat-blocks,1,Aldric 2,Class,Thief (10),Thief (10, battle sprite 11)\n"
              "shops,5,Old Forge,Slot 3,,slot added");
    EXPECT_TRUE(differences.otherBytes.empty());
}

// A block added to or removed from a character, a slot given to or taken from a store and a
// table copied to a free place are one row each, made by the code the Stat Block Insertion and
// Shops windows run: the blocks and stores behind them only moved, and the pointers and tables
// that follow the blocks are theirs.
TEST_F(CompareTest, AnAddedBlockOrSlotAndAMovedTableAreOneRowEach) {
    constexpr std::uint32_t kMonsters = 0x1B1A66; // the fixture's monster records
    constexpr std::uint32_t kFree = 0x100000;     // no table of the fixture lies here
    const struct Case {
        const char* what;
        std::function<bool(EditorState&)> change;
        std::string row;
    } cases[] = {
        {"a block added", [](EditorState& s) { return AddStatBlock(s, 0).moved; },
         "stat-blocks,2,Aldric 3,Block,,block added"},
        {"a block removed", [](EditorState& s) { return RemoveStatBlock(s, 1).moved; },
         "stat-blocks,4,Brenna 3,Block,,block removed"},
        {"a slot added", [](EditorState& s) { return AddStoreSlot(s.image, s.stores, 5); },
         "shops,5,Old Forge,Slot 3,,slot added"},
        {"a slot removed", [](EditorState& s) { return RemoveStoreSlot(s.image, s.stores, 5); },
         "shops,5,Old Forge,Slot 2,,slot removed"},
        {"a block added and a byte of the tables behind changed",
         [](EditorState& s) {
             const bool moved = AddStatBlock(s, 0).moved;
             s.image[s.classTableOffset + kTablesEndBehindClasses] ^= 0x5A;
             return moved;
         },
         "stat-blocks,2,Aldric 3,Block,,block added\r\n"
         "other bytes,0x1EE941-0x1EE941,1"},
        {"a table moved",
         [](EditorState& s) {
             const std::vector<std::uint8_t> table(s.image.begin() + kMonsters,
                                                   s.image.begin() + kMonsters + 200);
             WriteImage(s.image, kFree, table);
             return true;
         },
         // The records' zeros match the zeros that lay there: the run goes from the first
         // byte that differs to the last.
         "other bytes,0x10000B-0x1000C6,188,moved from 0x1B1A71"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorState state = OpenedFixtureState();
        ASSERT_TRUE(ReadStoreLayout(state.image, state.lists.storeTableOffset, state.stores));
        ASSERT_TRUE(c.change(state));
        const ProgramRun run = Compare(cleanPath, Write("changed.bin", state.image));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), kHeader.toStdString() + c.row + "\r\n");
    }
}

// The compare window lists an added block, an added slot and a moved table as the command does,
// one row each.
TEST_F(CompareTest, TheWindowListsAnAddedBlockAndSlotAndAMovedTableAsOneRowEach) {
    EditorState hacked = OpenedFixtureState();
    ASSERT_TRUE(ReadStoreLayout(hacked.image, hacked.lists.storeTableOffset, hacked.stores));
    ASSERT_TRUE(AddStatBlock(hacked, 0).moved);
    ASSERT_TRUE(AddStoreSlot(hacked.image, hacked.stores, 5));
    const std::vector<std::uint8_t> items(hacked.image.begin() + 0x15000,
                                          hacked.image.begin() + 0x15000 + 64);
    WriteImage(hacked.image, 0x100000, items);
    const QString hackedPath = Write("hacked.bin", hacked.image);

    EditorState state = fixture::MakeState();
    MessageRecorder messages;
    MainWindow window(state);
    window.resize(1366, 768);
    window.show();
    ASSERT_TRUE(window.openRom(cleanPath));
    SetFileDialogHandler([&hackedPath](const FileDialogRequest&) { return hackedPath; });
    window.findChild<QAction*>("mnuCompare")->trigger();
    SetFileDialogHandler({});
    auto* compare = window.findChild<desktop::CompareWindow*>();
    ASSERT_NE(compare, nullptr);
    const QStringList rows = ShownRows(Control<QTableView>(compare, "tblDifferences"));
    ASSERT_EQ(rows.size(), 3) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows[0], "stat-blocks,2,Aldric 3,Block,,block added");
    EXPECT_EQ(rows[1], "shops,5,Old Forge,Slot 3,,slot added");
    EXPECT_TRUE(rows[2].startsWith("other bytes,0x1000") && rows[2].contains(",moved from 0x0150"))
        << rows[2].toStdString();
    EXPECT_EQ(Control<QLabel>(compare, "lblCount")->text(), "3 of 3 differences shown");
    testing_common::SaveForLook(window, QStringLiteral("HalvardCompareMoved"));

    // The open image has no such block to show; the store it has.
    auto* table = Control<QTableView>(compare, "tblDifferences");
    for (int row : {0, 1}) {
        const QRect cell = table->visualRect(table->model()->index(row, 2));
        ASSERT_TRUE(table->viewport()->rect().contains(cell));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    EXPECT_EQ(window.findChild<QWidget*>("CharacterStats"), nullptr);
    auto* shops = window.findChild<QWidget*>("Shops");
    ASSERT_NE(shops, nullptr);
    EXPECT_EQ(CodeAt(Control<QComboBox>(shops, "cboName"),
                     Control<QComboBox>(shops, "cboName")->currentIndex()),
              5);
}

// A file the editors cannot open ends the compare with exit code 1 and the reason the other
// commands give, on stderr, and nothing on stdout.
TEST_F(CompareTest, AFileThatIsNoImageIsRefused) {
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image\n");
    text.close();
    for (const QString& bad : {dir.filePath("missing.bin"), text.fileName()}) {
        SCOPED_TRACE(bad.toStdString());
        EditorState state = fixture::MakeState();
        const QString reason = OpenEditableRom(state, bad);
        ASSERT_FALSE(reason.isEmpty());
        for (const ProgramRun& run : {Compare(cleanPath, bad), Compare(bad, cleanPath)}) {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, "HalvardEdit: " + reason + '\n');
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
}

// File > Compare With... lists the same rows for the image in memory, unsaved edits included;
// the filter box and a heading narrow and order them, and a double-click on a field's row shows
// its record in its editor window.
TEST_F(CompareTest, TheWindowListsTheDifferencesAndOpensTheRecord) {
    RomImage other = clean;
    other[other.size() - 8] ^= 0x5A;
    const QString otherPath = Write("other.bin", other);
    EditorState state = fixture::MakeState();
    MessageRecorder messages;
    SetFileDialogHandler([&otherPath](const FileDialogRequest&) { return otherPath; });
    MainWindow window(state);
    window.resize(1366, 768);
    window.show();
    ASSERT_TRUE(window.openRom(cleanPath));
    window.findChild<QAction*>("mnuItems")->trigger();
    auto* items = window.findChild<Item*>();
    ASSERT_NE(items, nullptr);
    PickEntry(Control<QComboBox>(items, "cboName"), 3);
    TypeInto(Control<QLineEdit>(items, "txtValue"), "4321");
    Leave(Control<QLineEdit>(items, "txtValue"));
    window.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window.findChild<Item*>(), nullptr);

    window.findChild<QAction*>("mnuCompare")->trigger();
    SetFileDialogHandler({});
    auto* compare = window.findChild<desktop::CompareWindow*>();
    ASSERT_NE(compare, nullptr);
    auto* table = Control<QTableView>(compare, "tblDifferences");
    const QString last = QString::number(other.size() - 8, 16).toUpper().rightJustified(6, '0');
    EXPECT_EQ(ShownRows(table), QStringList({"items,3,Silver Blade,Value,4321,40",
                                             "other bytes,0x" + last + "-0x" + last + ",1,,,"}));
    auto* count = Control<QLabel>(compare, "lblCount");
    EXPECT_EQ(count->text(), "2 of 2 differences shown");
    testing_common::SaveForLook(window, QStringLiteral("HalvardCompare"));

    QTest::keyClicks(Control<QLineEdit>(compare, "txtFilter"), "SILVER");
    EXPECT_EQ(ShownRows(table), QStringList({"items,3,Silver Blade,Value,4321,40"}));
    EXPECT_EQ(count->text(), "1 of 2 differences shown");

    const QRect cell = table->visualRect(table->model()->index(0, 2));
    ASSERT_TRUE(table->viewport()->rect().contains(cell));
    // A double-click is a click, then the second press that the system reports as a double-click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    auto* shown = window.findChild<Item*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(CodeAt(Control<QComboBox>(shown, "cboName"),
                     Control<QComboBox>(shown, "cboName")->currentIndex()),
              3);
    EXPECT_EQ(Control<QLineEdit>(shown, "txtValue")->text(), "4321");
}

// The Compare window's Close closes that window alone: the main window stays open, with the
// other windows in it, and unsaved work brings no question.
class CompareWindowCloseTest : public OpenImageWindowTest {};

TEST_F(CompareWindowCloseTest, CloseClosesTheCompareWindowAndNotTheProgram) {
    RomImage other = clean;
    other[other.size() - 8] ^= 0x5A;
    const QString otherPath = dir.filePath("other.bin");
    ASSERT_TRUE(fixture::WriteImageFile(other, otherPath));
    messages.answer = QMessageBox::No; // a quit question, were one asked, would let it quit

    for (const bool unsaved : {true, false}) {
        SCOPED_TRACE(unsaved ? "with unsaved work" : "with nothing unsaved");
        window->mdiArea()->closeAllSubWindows();
        if (unsaved) {
            Trigger("mnuItems");
            auto* items = window->findChild<Item*>();
            ASSERT_NE(items, nullptr);
            PickEntry(Control<QComboBox>(items, "cboName"), 3);
            TypeInto(Control<QLineEdit>(items, "txtValue"), "4321");
            ASSERT_TRUE(window->isWindowModified());
        }
        files.answers = {otherPath};
        Trigger("mnuCompare");
        auto* compare = window->findChild<desktop::CompareWindow*>();
        ASSERT_NE(compare, nullptr);
        const QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(compare->parentWidget());
        ASSERT_FALSE(frame.isNull());

        QTest::mouseClick(Control<QPushButton>(compare, "cmdClose"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame.isNull());
        EXPECT_EQ(window->findChild<desktop::CompareWindow*>(), nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
        EXPECT_EQ(window->mdiArea()->subWindowList().size(), unsaved ? 1 : 0);
        EXPECT_EQ(state.romPath, gamePath);
    }
}

} // namespace
} // namespace halvard
