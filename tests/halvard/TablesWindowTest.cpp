// View > Tables over the fixture image in the main window: the grid shows every table as the
// export writes it, a stored cell is one step of Edit > Undo that changes exactly its field's
// bytes, a refused value changes nothing, and the grid and the editor windows follow each other.
#include "GrabForLook.h"
#include "core/FieldTables.h"
#include "core/StatBlockRecord.h"
#include "core/TableExport.h"
#include "forms/FormHelpers.h"
#include "ui/MainWindow.h"

#include "EditorTestSupport.h"
#include "GridDriver.h"
#include "MessageRecorder.h"

#include <TableGrid.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

namespace halvard {
namespace {

using namespace testing_support;
using testing_common::GridDriver;

// The main window over the fixture image saved in a temporary folder, active, so that its
// shortcuts work as they do for a user.
class TablesWindowTest : public ::testing::Test {
protected:
    // The file has to be on disk before openRom reads it, and the window active before a test
    // sends shortcuts. A fatal failure in any step here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("game.bin");
        ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), path));
        window.resize(1366, 768);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(window.openRom(path));
    }

    // View > Tables through its shortcut.
    GridDriver OpenGrid() {
        // The grid is looked up only after pending events have run. With no grid found, value(0)
        // yields a null pointer instead of reading past the list, so a failed opening shows first
        // as the count expectation.
        QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
        QApplication::processEvents();
        const auto grids = window.findChildren<desktop::TableGrid*>();
        EXPECT_EQ(grids.size(), 1);
        return GridDriver(grids.value(0));
    }

    // ASSERT_NE leaves only this helper: the calling test goes on after a missing action, with the
    // failure recorded.
    void Trigger(const char* name) {
        QAction* action = window.findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    // Edit > Undo through its shortcut, with the focus where it is.
    static void Undo() { GridDriver::Key(Qt::Key_Z, Qt::ControlModifier); }

    // Members are destroyed in reverse order, so the window goes first. It is built over `state`,
    // which must therefore stay declared above it; the recorder and the folder outlive the window
    // as well.
    QTemporaryDir dir;
    MessageRecorder messages;
    EditorState state = fixture::MakeState();
    MainWindow window{state};
};

TEST_F(TablesWindowTest, TheGridShowsEveryTableAsTheExportWritesIt) {
    const GridDriver grid = OpenGrid();
    ASSERT_NE(grid.view, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(grid.grid->parentWidget());
    ASSERT_NE(frame, nullptr) << "a child window of the main window";
    // This depends on the main window's size from SetUp: the child window must fit whole into the
    // MDI area, with no part to scroll to.
    EXPECT_TRUE(window.mdiArea()->viewport()->rect().contains(frame->geometry()));

    testing_common::SaveForLook(window, QStringLiteral("HalvardTables"));

    const std::vector<ExportTable> exported = ExportTables(state);
    auto* tables = grid.Named<QComboBox>("cboTable");
    ASSERT_EQ(tables->count(), static_cast<int>(exported.size()));
    for (int t = 0; t < tables->count(); ++t) {
        // Row 0 of an exported table holds the column names and the records start at row 1, hence
        // the offsets by one below.
        const std::vector<QStringList>& rows = exported[static_cast<std::size_t>(t)].rows;
        SCOPED_TRACE(tables->itemText(t).toStdString());
        EXPECT_EQ(tables->itemText(t) + ".csv", exported[static_cast<std::size_t>(t)].fileName);
        grid.ChooseTable(tables->itemText(t));
        // Without the raw bytes a "(raw)" column shows only where it is its field's one cell.
        QStringList headings;
        // " (raw)" is six characters. A column "X (raw)" is left out when the same table also has
        // "X", and kept when "X" is missing.
        for (const QString& column : rows.front()) {
            if (!recordkit::IsRawColumn(column) ||
                !rows.front().contains(column.chopped(QStringLiteral(" (raw)").size())))
                headings.append(column);
        }
        QStringList shownHeadings;
        for (int c = 0; c < grid.view->model()->columnCount(); ++c)
            shownHeadings.append(grid.view->model()->headerData(c, Qt::Horizontal).toString());
        EXPECT_EQ(shownHeadings, headings);
        ASSERT_EQ(grid.view->model()->rowCount(), static_cast<int>(rows.size()) - 1);
        for (int r = 0; r < grid.view->model()->rowCount(); ++r) {
            // Cells are matched by heading, not by position: once a raw column is left out, the
            // grid's column numbers no longer agree with the export's.
            for (const QString& heading : headings)
                ASSERT_EQ(grid.Cell(r, heading).toStdString(),
                          rows[static_cast<std::size_t>(r) + 1]
                              .value(rows.front().indexOf(heading))
                              .toStdString())
                    << "row " << r << " " << heading.toStdString();
        }
    }
}

TEST_F(TablesWindowTest, AStoredCellChangesOnlyItsFieldsBytesAndOneUndoPutsThemBack) {
    // The expected offsets are worked out from the record layout before the grid is opened, so
    // they don't depend on what the grid does.
    const std::uint32_t value2 = *fields::FieldOffset(
        state, fields::Items(), fields::FieldNamed(fields::Items(), "Value"), 2);
    const statblock::StatBlockOffsets block3 = *statblock::LocateStatBlock(state, 3);
    const std::uint8_t class3 = state.image[block3.block];
    // The Class case moves one entry down, so the class needs another one after it. With the last
    // class there would be nothing to move to and no byte would change.
    ASSERT_LT(class3 + 1, state.lists.classNames.size());
    const std::uint32_t atk3 =
        block3.block + statblock::StatByteOffset(statblock::Stat::Atk, statblock::StatByte::Base);

    using Bytes = std::vector<std::pair<std::uint32_t, std::uint8_t>>;
    // Each `edit` runs with its cell already clicked and leaves out the Enter, which the loop
    // presses. `bytes` lists every byte that may differ afterwards: 4660 is 0x1234, stored high
    // byte first, so 0x12 goes to value2 and 0x34 to the byte after it.
    const struct {
        const char* table;
        const char* record;
        const char* column;
        std::function<void()> edit;
        Bytes bytes;
    } cases[] = {
        {"items",
         "2",
         "Value",
         [] { GridDriver::Keys("4660"); },
         {{value2, 0x12}, {value2 + 1, 0x34}}},
        {"stat-blocks",
         "3",
         "ATK base",
         [] {
             // F2 edits the value already in the cell, so it is selected whole first and 200
             // replaces it. The "Value" case types straight into the cell instead.
             GridDriver::Key(Qt::Key_F2);
             GridDriver::Key(Qt::Key_A, Qt::ControlModifier);
             GridDriver::Keys("200");
         },
         {{atk3, 200}}},
        // The class byte is kept twice: in the block and in its battle sprite slot.
        {"stat-blocks",
         "3",
         "Class",
         [] {
             GridDriver::Key(Qt::Key_F2);
             GridDriver::Key(Qt::Key_Down);
         },
         {{block3.block, class3 + 1}, {block3.sprite, class3 + 1}}},
    };
    const GridDriver grid = OpenGrid();
    // One copy serves all cases, because each ends by undoing its edit and checking that the image
    // is back to this.
    const RomImage before = state.image;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.column);
        grid.ChooseTable(c.table);
        const int row = grid.RowOf(c.record);
        const QString shown = grid.Cell(row, c.column);
        grid.ClickCell(row, c.column);
        c.edit();
        grid.Enter();
        // Whole images are compared, so a stray write anywhere fails the case, as does a missing
        // second class byte.
        RomImage expected = before;
        for (const auto& [offset, byte] : c.bytes)
            expected[offset] = byte;
        EXPECT_EQ(state.image, expected) << fixture::Differing(state.image, expected);
        EXPECT_TRUE(window.isWindowModified());
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();

        // A single undo has to restore both bytes of the two-byte cases; a step per byte would
        // leave one of them changed.
        Undo();
        EXPECT_EQ(state.image, before) << fixture::Differing(state.image, before);
        EXPECT_EQ(grid.Cell(row, c.column), shown);
        // The image was opened and not edited before the loop, so undoing the only step returns to
        // the unmodified state.
        EXPECT_FALSE(window.isWindowModified());
    }
}

TEST_F(TablesWindowTest, AValueOutOfRangeIsRefusedWithTheImportsWordingAndChangesNothing) {
    const GridDriver grid = OpenGrid();
    grid.ChooseTable("items");
    const int row = grid.RowOf("3");
    // Taken before the edit, to show later that the refused text did not stay in the cell.
    const QString shown = grid.Cell(row, "Max range");
    const RomImage before = state.image;
    grid.ClickCell(row, "Max range");
    GridDriver::Keys("300");
    grid.Enter();
    QApplication::processEvents();
    const QString reason = "\"300\" is not a number from 0 to 3";
    // Comparing the whole list also checks that the refusal is reported once, not again when the
    // editor closes.
    EXPECT_EQ(messages.texts, QStringList{reason});
    EXPECT_EQ(grid.Status(), reason);
    EXPECT_EQ(state.image, before);
    EXPECT_EQ(grid.Cell(row, "Max range"), shown);
    EXPECT_FALSE(window.isWindowModified());
    // No edit came before in this test, so a disabled Undo shows that the refusal left no step in
    // the history.
    EXPECT_FALSE(window.findChild<QAction*>("mnuUndo")->isEnabled());
}

TEST_F(TablesWindowTest, TheGridAndTheEditorWindowsShowEachOthersStores) {
    Trigger("mnuItems");
    auto* item = window.findChild<QWidget*>(QStringLiteral("Item"));
    ASSERT_NE(item, nullptr);
    SelectByCode(Control<QComboBox>(item, "cboName"), 2);
    // The pointer is kept for the whole test: the later checks read the same open Item window,
    // which must follow the grid without being reopened.
    auto* value = Control<QLineEdit>(item, "txtValue");

    const GridDriver grid = OpenGrid();
    grid.ChooseTable("items");
    const int row = grid.RowOf("2");
    grid.ClickCell(row, "Value");
    GridDriver::Keys("4660");
    grid.Enter();
    EXPECT_EQ(value->text(), "4660");

    // Sorted by value, item 2 comes last; typed down to nothing in the Item window, first.
    grid.ClickHeading("Value");
    // This needs 4660 to be the highest value in the fixture's items, and the heading's first
    // click to sort upwards.
    ASSERT_EQ(grid.Numbers().last(), "2");
    TypeInto(value, "0");
    Leave(value);
    // The store moves the record to another row, so `row` from before the sorting no longer
    // applies; the cell is read from row 0 instead.
    EXPECT_EQ(grid.Numbers().first(), "2");
    EXPECT_EQ(grid.Cell(0, "Value"), "0");
    // Each store is a step of its own.
    Undo();
    // Only the 0 is taken back. Had the two stores merged into one step, the field would show the
    // fixture's value instead of 4660.
    EXPECT_EQ(grid.Numbers().last(), "2");
    EXPECT_EQ(value->text(), "4660");
}

} // namespace
} // namespace halvard
