// File > "Merge With..." on the open image, driven as a user drives it: the image both hacks
// started from and the other hack are asked for in turn, the other hack's changes come in as one
// step of the history, and the values both hacks changed otherwise are listed with a choice per
// row before anything is written. Whole images are compared. And `--merge` run as a script runs
// it: the conflicts on stdout, the exit code, and --prefer.
#include "GrabForLook.h"
#include "core/FieldTables.h"
#include "core/OpenSave.h"
#include "editors/Item.h"

#include "EditorTestSupport.h"
#include "MainWindowTestSupport.h"
#include "UserPicks.h"

#include <MergeWindow.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>

namespace halvard {
namespace {

using namespace testing_support;

// The same pair describes an edit made either way: Hacked writes it straight into the field table,
// TypeValues picks entry `item` in the Items window and types `value`. Both count items from 0, so
// the two routes can be compared.
struct ValueEdit {
    int item;
    std::uint32_t value;
};

// The window edits the fixture's own `state`, so the tests read `state.image` directly to see what
// a merge did or left alone. Hacked and Write prepare the files the merge reads, TypeValues makes
// the open image's own edits, and SaveAndExpect checks the result on disk.
class MergeWindowTest : public OpenImageWindowTest {
protected:
    // The fixture image with items' values set and bytes outside every table changed.
    RomImage Hacked(std::initializer_list<ValueEdit> values,
                    std::initializer_list<std::pair<std::uint32_t, std::uint8_t>> bytes = {}) {
        // Works on a copy, so the open image stays as it is. The copy starts from `state` as it
        // stands at the call, which is why THEIRS is built before TypeValues runs: built
        // afterwards, it would carry the typed edits too.
        EditorState hack = state;
        const fields::Field& value = fields::FieldNamed(fields::Items(), QStringLiteral("Value"));
        for (const ValueEdit& edit : values)
            EXPECT_TRUE(fields::WriteValue(hack, fields::Items(), value, edit.item, edit.value));
        for (const auto& [offset, byte] : bytes)
            WriteImage(hack.image, offset, std::vector<std::uint8_t>{byte});
        return hack.image;
    }
    // Uses EXPECT, not ASSERT, because gtest's fatal assertions need a function returning void.
    // After a failed write the path is still returned and the test goes on.
    QString Write(const char* name, const RomImage& image) {
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(fixture::WriteImageFile(image, path));
        return path;
    }
    // Types values into the Items window, as the user hacks the open image.
    void TypeValues(std::initializer_list<ValueEdit> values) {
        Trigger("mnuItems");
        auto* items = window->findChild<Item*>();
        ASSERT_NE(items, nullptr);
        for (const ValueEdit& edit : values) {
            PickEntry(Control<QComboBox>(items, "cboName"), edit.item);
            TypeInto(Control<QLineEdit>(items, "txtValue"), QString::number(edit.value));
            Leave(Control<QLineEdit>(items, "txtValue"));
        }
        // Closing may only post a window's deletion. Sending the DeferredDelete events here
        // carries it out at once, without waiting for an event loop, so a later findChild doesn't
        // meet a window on its way out.
        window->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void SaveAndExpect(const RomImage& expected) {
        Trigger("mnuSaveRom");
        // Reads the file back instead of looking at `state.image`, so the save itself is covered
        // as well as the edits.
        const QByteArray bytes = ReadFile(gamePath);
        const RomImage saved(bytes.begin(), bytes.end());
        EXPECT_TRUE(saved == expected) << fixture::Differing(saved, expected);
    }
    // Column 3 is the field name ("Value"). visualRect answers in viewport coordinates, so the
    // click goes to the viewport and not to the table; the row must be scrolled into view, or the
    // click would miss it.
    void ClickCell(QTableView* table, int row) {
        const QRect cell = table->visualRect(table->model()->index(row, 3));
        ASSERT_TRUE(table->viewport()->rect().contains(cell));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(MergeWindowTest, DisjointChangesComeInAsOneStepOfTheHistory) {
    const QString base = Write("base.bin", clean);
    const QString theirs = Write("theirs.bin", Hacked({{5, 99}}, {{0x1F0000, 0x12}}));
    TypeValues({{3, 4321}});
    const RomImage mine = state.image;

    // Taken from the front, so the order must be that of the questions: the original first, then
    // the other hack.
    files.answers = {base, theirs};
    Trigger("mnuMerge");
    ASSERT_EQ(files.requests.size(), 2);
    EXPECT_EQ(files.requests[0].caption,
              QStringLiteral("Merge: the original ROM both hacks started from"));
    EXPECT_EQ(files.requests[1].caption,
              QStringLiteral("Merge: the other hack to merge into the open ROM"));
    EXPECT_EQ(window->findChild<desktop::MergeWindow*>(), nullptr) << "nothing to choose";
    ASSERT_FALSE(messages.texts.isEmpty());
    // The cell is item 5's value and the byte range is the one byte at 0x1F0000. Item 3, changed
    // only in the open image, isn't counted.
    EXPECT_EQ(messages.texts.last(),
              QStringLiteral("Merged %1 into the open image: 1 cell and 1 byte range taken "
                             "from THEIRS.")
                  .arg(QDir::toNativeSeparators(theirs)));
    EXPECT_TRUE(window->isWindowModified());

    // A single undo must take back both the cell and the byte, yet keep the value typed before the
    // merge.
    Trigger("mnuUndo");
    EXPECT_TRUE(state.image == mine) << fixture::Differing(state.image, mine);
    Trigger("mnuRedo");
    SaveAndExpect(Hacked({{3, 4321}, {5, 99}}, {{0x1F0000, 0x12}}));
}

TEST_F(MergeWindowTest, ConflictsAreListedAndEachTakesTheSideChosenForIt) {
    const QString base = Write("base.bin", clean);
    // Items 3 and 4 are also changed by TypeValues, to other values, so they conflict. Item 5 is
    // changed here alone and needs no choice.
    const QString theirs = Write("theirs.bin", Hacked({{3, 50}, {4, 60}, {5, 99}}));
    TypeValues({{3, 4321}, {4, 777}});
    const RomImage mine = state.image;

    files.answers = {base, theirs};
    Trigger("mnuMerge");
    auto* merge = window->findChild<desktop::MergeWindow*>();
    ASSERT_NE(merge, nullptr);
    EXPECT_TRUE(state.image == mine) << "nothing is written before the choices";
    auto* table = Control<QTableView>(merge, "tblConflicts");
    // Reads the model afresh at each call, one line per row. The last column holds the choice, so
    // a row still open ends in a bare comma.
    const auto shown = [table] {
        QStringList rows;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->model()->columnCount(); ++column)
                cells.append(table->model()->index(row, column).data().toString());
            rows.append(cells.join(u','));
        }
        return rows.join(u'\n').toStdString();
    };
    EXPECT_EQ(shown(), "items,3,Silver Blade,Value,40,4321,50,\n"
                       "items,4,Cobalt Blade,Value,50,777,60,");
    auto* apply = Control<QPushButton>(merge, "cmdApplyMerge");
    auto* count = Control<QLabel>(merge, "lblConflictCount");
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(count->text(), QStringLiteral("2 of 2 conflicts still to choose"));
    testing_common::SaveForLook(*window, QStringLiteral("HalvardMerge"));

    // The first row with the mouse and the button, the second with the key the table takes.
    ClickCell(table, 0);
    // The button settles the picked row, 0, and the pick moves on to row 1, so the key press below
    // needs no click first.
    Click(Control<QPushButton>(merge, "cmdTakeTheirs"));
    EXPECT_EQ(table->currentIndex().row(), 1) << "the next row to choose is picked";
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(shown(), "items,3,Silver Blade,Value,40,4321,50,Theirs\n"
                       "items,4,Cobalt Blade,Value,50,777,60,Mine");
    EXPECT_EQ(count->text(), QStringLiteral("Every conflict has its choice."));
    ASSERT_TRUE(apply->isEnabled());
    Click(apply);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<desktop::MergeWindow*>(), nullptr);
    // Item 3 takes THEIRS' 50, item 4 keeps MINE's 777, and item 5's 99 comes in without having
    // been listed.
    SaveAndExpect(Hacked({{3, 50}, {4, 777}, {5, 99}}));
}

TEST_F(MergeWindowTest, CancelWritesNothing) {
    const QString base = Write("base.bin", clean);
    const QString theirs = Write("theirs.bin", Hacked({{3, 50}}));
    TypeValues({{3, 4321}});
    const RomImage mine = state.image;
    files.answers = {base, theirs};
    Trigger("mnuMerge");
    auto* merge = window->findChild<desktop::MergeWindow*>();
    ASSERT_NE(merge, nullptr);
    Click(Control<QPushButton>(merge, "cmdCancelMerge"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<desktop::MergeWindow*>(), nullptr);
    // `mine` was taken after the typing, so cancelling must also leave the typed 4321 in place.
    EXPECT_TRUE(state.image == mine);
}

TEST_F(MergeWindowTest, TheCommandListsConflictsOnStdoutAndExitsOneUnlessPreferred) {
    const QString base = Write("base.bin", clean);
    const QString mine = Write("mine.bin", Hacked({{3, 4321}}));
    const QString theirs = Write("theirs.bin", Hacked({{3, 50}, {5, 99}}));
    const QString out = dir.filePath(QStringLiteral("out.bin"));

    const testing_common::ProgramRun refused = RunHalvardEdit({"--merge", base, mine, theirs, out});
    EXPECT_EQ(refused.exitCode, 1);
    // Standard output holds just the CSV, while the count goes to standard error, so a script can
    // parse the list as it comes. Item 5 isn't in it, since only THEIRS changed it.
    EXPECT_EQ(refused.out.toStdString(), "Table,Record,Name,Field,Base,Mine,Theirs\r\n"
                                         "items,3,Silver Blade,Value,40,4321,50\r\n");
    EXPECT_TRUE(refused.err.contains(QStringLiteral("1 value both hacks changed")))
        << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));

    const testing_common::ProgramRun settled =
        RunHalvardEdit({"--merge", base, mine, theirs, out, "--prefer", "theirs"});
    EXPECT_EQ(settled.exitCode, 0) << settled.err.toStdString();
    EXPECT_TRUE(settled.out.startsWith(QStringLiteral("Merged into ")))
        << settled.out.toStdString();
    const QByteArray bytes = ReadFile(out);
    // Preferring THEIRS settles item 3 as 50; item 5's 99 would come in under either preference.
    EXPECT_TRUE(RomImage(bytes.begin(), bytes.end()) == Hacked({{3, 50}, {5, 99}}));

    const testing_common::ProgramRun alone = RunHalvardEdit({"--prefer", "mine"});
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_TRUE(alone.err.contains(QStringLiteral("--prefer goes with --merge")))
        << alone.err.toStdString();
}

} // namespace
} // namespace halvard
