// View > Tables on the real main window over the fixture ROM: the grid shows every table as the
// export writes it, a stored cell is written into the file at once as one step of Edit > Undo,
// the frame showing the record shows it, and a frame with edits of that record not applied yet
// asks first.
#include "FormDriver.h"
#include "GrabForLook.h"
#include "GridDriver.h"
#include "core/TableExport.h"

#include <TableGrid.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;
using testing_common::GridDriver;

class TablesWindowTest : public Form1Fixture {
protected:
    void SetUp() override {
        Form1Fixture::SetUp();
        Open();
    }

    // View > Tables through its shortcut, on the active main window.
    GridDriver OpenGrid() {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
        auto* grid = form->findChild<desktop::TableGrid*>();
        EXPECT_NE(grid, nullptr);
        // A window of Form1's own counts as active while Form1 is: wait until it has the keys.
        EXPECT_TRUE(
            QTest::qWaitFor([grid] { return grid && QApplication::activeWindow() == grid; }));
        return GridDriver(grid);
    }

    // The file as it is now with `bytes` at `offset`.
    QByteArray With(const QByteArray& file, qint64 offset, const QByteArray& bytes) const {
        QByteArray changed = file;
        changed.replace(offset, bytes.size(), bytes);
        return changed;
    }

    static qint64 Offset(const RecordTable& table, const char* field, int record) {
        return FieldOffset(FieldNamed(table, QLatin1String(field)), record);
    }

    // Types `text` into the cell of record `record` under `column` and stores it with Enter.
    static void Store(const GridDriver& grid, const char* table, int record, const char* column,
                      const QString& text) {
        grid.ChooseTable(QLatin1String(table));
        grid.ClickCell(grid.RowOf(QString::number(record)), QLatin1String(column));
        GridDriver::Keys(text);
        GridDriver::Enter();
    }
};

TEST_F(TablesWindowTest, TheGridShowsEveryTableAsTheExportWritesIt) {
    const GridDriver grid = OpenGrid();
    ASSERT_NE(grid.view, nullptr);
    EXPECT_TRUE(grid.grid->isWindow());
    const QSize shown = grid.grid->frameGeometry().size();
    EXPECT_LE(shown.width(), 1366);
    EXPECT_LE(shown.height(), 768);
    testing_common::SaveForLook(*grid.grid, QStringLiteral("MirelleTables"));

    const std::vector<ExportTable> exported = ExportTables(form->Rom());
    auto* tables = grid.Named<QComboBox>("cboTable");
    ASSERT_EQ(tables->count(), static_cast<int>(exported.size()));
    for (int t = 0; t < tables->count(); ++t) {
        const std::vector<QStringList>& rows = exported[static_cast<std::size_t>(t)].rows;
        SCOPED_TRACE(tables->itemText(t).toStdString());
        EXPECT_EQ(tables->itemText(t) + ".csv", exported[static_cast<std::size_t>(t)].fileName);
        grid.ChooseTable(tables->itemText(t));
        ASSERT_EQ(grid.view->model()->rowCount(), static_cast<int>(rows.size()) - 1);
        for (int c = 0; c < grid.view->model()->columnCount(); ++c) {
            const QString heading = grid.view->model()->headerData(c, Qt::Horizontal).toString();
            const qsizetype column = rows.front().indexOf(heading);
            ASSERT_GE(column, 0) << heading.toStdString();
            for (int r = 0; r < grid.view->model()->rowCount(); ++r)
                ASSERT_EQ(grid.Cell(r, heading).toStdString(),
                          rows[static_cast<std::size_t>(r) + 1][column].toStdString())
                    << "row " << r << " " << heading.toStdString();
        }
    }
}

TEST_F(TablesWindowTest, AStoredCellIsWrittenAtOnceAsOneStepThatUndoTakesBack) {
    ClickTab(*form, QStringLiteral("item"));
    const QByteArray before = File();
    const qint64 hp = Offset(EnemyTable(), "HP", 3);
    const GridDriver grid = OpenGrid();
    Store(grid, "enemies", 3, "HP", "1234");
    const QByteArray stored = With(before, hp, QByteArray::fromHex("D204"));
    EXPECT_EQ(File(), stored);
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join('\n').toStdString();

    // Undo by its key from the grid's window: the grid shows the value as it was, and the main
    // window the enemy the step was made on.
    const int row = grid.RowOf(QStringLiteral("3"));
    GridDriver::Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(File(), before);
    EXPECT_NE(grid.Cell(row, "HP"), "1234");
    EXPECT_EQ(form->tabs->currentIndex(), form->TabIndexOf(QStringLiteral("enemy")));
    EXPECT_EQ(List("EnemyLST")->currentRow(), 3);
    EXPECT_EQ(Text("EnemyHPTXT")->text(), grid.Cell(row, "HP"));
    ChooseMenuItem(*form, form->mnuEdit, form->mnuRedo);
    EXPECT_EQ(File(), stored);
    EXPECT_EQ(grid.Cell(row, "HP"), "1234");
    EXPECT_EQ(Text("EnemyHPTXT")->text(), "1234");
}

TEST_F(TablesWindowTest, AValueOutOfRangeIsRefusedAndNothingIsWritten) {
    const QByteArray before = File();
    const GridDriver grid = OpenGrid();
    Store(grid, "enemies", 3, "Level", "300");
    QApplication::processEvents();
    const QString reason = QStringLiteral("\"300\" is not a number from 0 to 255");
    EXPECT_EQ(MessageTexts(), QStringList{reason});
    EXPECT_EQ(grid.Status(), reason);
    EXPECT_EQ(File(), before);
    EXPECT_FALSE(form->mnuUndo->isEnabled());
}

// The grid's tables read the file open when they were made: another open closes their window,
// and View > Tables shows the new file's.
TEST_F(TablesWindowTest, AnotherRomOpenedClosesTheTablesWindow) {
    OpenGrid();
    Open();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->findChild<desktop::TableGrid*>(), nullptr);
    const GridDriver grid = OpenGrid();
    EXPECT_TRUE(grid.grid->windowTitle().endsWith(QFileInfo(path).fileName()));
}

// Typing not applied yet in the enemy frame, then a store in the grid: of the same enemy it asks
// "Apply the changes to ...?" first; of another enemy it asks nothing and leaves the typing.
TEST_F(TablesWindowTest, AFrameWithEditsOfTheRecordNotAppliedYetAsksFirst) {
    const struct {
        const char* what;
        int record;
        QMessageBox::StandardButton answer;
        bool asked;
        bool stored;
        bool typingApplied;
        QString shownAttack; // what the frame's attack box shows afterwards
    } cases[] = {
        {"Cancel keeps the typing and stores nothing", 3, QMessageBox::Cancel, true, false, false,
         "77"},
        {"Discard drops the typing and stores", 3, QMessageBox::Discard, true, true, false, ""},
        {"Apply applies the typing, then stores", 3, QMessageBox::Apply, true, true, true, "77"},
        {"another enemy asks nothing", 4, QMessageBox::Cancel, false, true, false, "77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartWindow();
        Open();
        ClickTab(*form, QStringLiteral("enemy"));
        ClickEntry(List("EnemyLST"), 3);
        const QByteArray before = File();
        const QString attackBefore = Text("EnemyAttackTXT")->text();
        TypeInto(Text("EnemyAttackTXT"), QStringLiteral("77"));
        seams.nextChoice = c.answer;
        seams.choices.clear();

        const GridDriver grid = OpenGrid();
        Store(grid, "enemies", c.record, "HP", "1234");
        QApplication::processEvents();

        ASSERT_EQ(seams.choices.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(seams.choices[0].text, QStringLiteral("Apply the changes to %1?")
                                                 .arg(Frame("EnemyFRA")->ShownRecordName()));
        }
        QByteArray expected = before;
        if (c.typingApplied)
            expected = With(expected, Offset(EnemyTable(), "Attack", 3), QByteArray(1, 77));
        if (c.stored)
            expected =
                With(expected, Offset(EnemyTable(), "HP", c.record), QByteArray::fromHex("D204"));
        EXPECT_EQ(File(), expected);
        EXPECT_EQ(Text("EnemyAttackTXT")->text(),
                  c.shownAttack.isEmpty() ? attackBefore : c.shownAttack);
        EXPECT_EQ(Text("EnemyHPTXT")->text() == "1234", c.stored && c.record == 3);
        if (!c.stored) {
            EXPECT_EQ(grid.Status(), QStringLiteral("Nothing was stored: the changes to %1 are "
                                                    "not applied yet.")
                                         .arg(Frame("EnemyFRA")->ShownRecordName()));
        }
    }
}

} // namespace
} // namespace mirelle
