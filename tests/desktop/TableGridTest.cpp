// The table grid over two small tables in memory, driven as a user drives it: cells clicked
// where they show, edits typed, picked and ticked, headings clicked, a filter typed.

#include "GrabForLook.h"
#include "SampleTable.h"

#include "GridDriver.h"

#include <TableGrid.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
namespace {

using namespace sample;

// Runs a real grid window over two byte buffers and judges an edit by the bytes it leaves. A test
// makes a Grid, which builds the tables, shows the window and waits until it is active, and then
// sends mouse and key events through the driver. Texts the grid stores pass through SampleStore
// into the buffers, and its messages collect in `told`. Edit tests compare a whole buffer with
// SampleBytes of the records expected, so a stray write to a neighbouring field or record shows up
// too.
const std::vector<Record> kRecords = {
    {"Ash", 5, 0, 0}, {"bell", 40, 1, 1}, {"Cora", 9, 1, 2}, {"Dune", 12, 2, 7}, {"elm", 3, 2, 0},
};
// Differs from kRecords in length and levels, so the status line and the Level column tell which
// table is shown.
const std::vector<Record> kOthers = {{"Fen", 1, 0, 0}, {"Gale", 2, 1, 4}};

// The grid shown on screen over "items" (kRecords) and "others" (kOthers).
struct GridBytes {
    recordkit::MemorySource bytes{SampleBytes(kRecords)};
    recordkit::MemorySource otherBytes{SampleBytes(kOthers)};
    SampleStore store;
    QStringList told;
    // Declared last and so destroyed first: the grid's callbacks use `store` and `told`, and its
    // tables read the two sources above.
    std::unique_ptr<desktop::TableGrid> shown;
};

// The bytes come first, so that the grid over them can be made before the driver.
struct Grid : GridBytes, testing_common::GridDriver {
    Grid() : GridDriver(Show()) {}

    // What record `record` holds under `heading`, read from the bytes.
    QString Stored(int record, const QString& heading) {
        // Made afresh over the same bytes, so the answer can't come from a row the grid has kept.
        // Its columns include the raw ones, which is why the heading is looked up here and not
        // taken from the grid's column number. It reads "items" only.
        const SampleTable table(QString(), bytes, 5);
        return table.row(record)[table.columns().indexOf(heading)];
    }

private:
    QWidget* Show() {
        auto tables = std::make_shared<std::vector<SampleTable>>();
        tables->emplace_back(QStringLiteral("items"), bytes, 5);
        tables->emplace_back(QStringLiteral("others"), otherBytes, 2);
        // The addresses are taken once both tables are in the vector, since a further emplace_back
        // could move them. The shared pointer goes along so that the vector outlives this
        // function.
        shown = std::make_unique<desktop::TableGrid>(
            desktop::TableGrid::Tables{{&tables->at(0), &tables->at(1)}, tables},
            [this](recordkit::Table& table, int row, int column, const QString& text) {
                return store(table, row, column, text);
            },
            [this](const QString& text) { told.append(text); });
        shown->resize(shown->sizeHint());
        shown->show();
        shown->activateWindow();
        // Typed keys need an active window to have a focus widget to go to. It is an EXPECT
        // because gtest's ASSERT macros can't be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown.get()));
        return shown.get();
    }
};

// Works on a copy, so kRecords stays the starting point of the other cases. With level 42 set on
// record 2, it gives {"Cora", 42, 1, 2} among four unchanged records.
std::vector<Record> With(std::function<void(std::vector<Record>&)> change) {
    std::vector<Record> records = kRecords;
    change(records);
    return records;
}

// The cases work on record 2, {"Cora", 9, 1, 2}. An `edit` starts with the cell already clicked
// and must end with the editor still open, because the loop checks that before it presses Enter.
TEST(TableGridTest, EachWayOfEditingACellChangesOnlyThatFieldsBytes) {
    const struct {
        const char* what;
        const char* heading;
        std::function<void(Grid&)> edit;
        std::vector<Record> expected;
    } cases[] = {
        {"typing replaces a number", "Level", [](Grid& g) { g.Keys("42"); },
         With([](auto& r) { r[2].level = 42; })},
        {"F2 edits the number where it stands", "Level",
         [](Grid& g) {
             g.Key(Qt::Key_F2);
             // The cursor goes behind the old digit, so the 1 is added to it: 9 becomes 91. Typing
             // without F2, as in the case above, replaces the number instead.
             g.Key(Qt::Key_End);
             g.Keys("1");
         },
         With([](auto& r) { r[2].level = 91; })},
        {"a double-click edits the name", "Name",
         [](Grid& g) {
             g.DoubleClickCell(2, "Name");
             // Selects the whole name, so that "Dax" replaces "Cora". The new name is one
             // character shorter, so the comparison also covers the byte left over.
             g.Key(Qt::Key_A, Qt::ControlModifier);
             g.Keys("Dax");
         },
         With([](auto& r) { r[2].name = "Dax"; })},
        {"a list cell takes the next entry of its drop-down", "Kind",
         [](Grid& g) {
             g.Key(Qt::Key_F2);
             auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
             // A failed ASSERT leaves only this lambda; the test itself goes on with the loop
             // below.
             ASSERT_NE(box, nullptr);
             // Its entries show whole, however narrow the column.
             EXPECT_GE(box->width(), box->sizeHint().width());
             // The editor is a child of the viewport, so its geometry is already in the viewport's
             // coordinates.
             EXPECT_TRUE(g.view->viewport()->rect().contains(box->geometry()));
             g.Key(Qt::Key_Down);
         },
         With([](auto& r) { r[2].kind = 2; })},
        {"typing in a list cell picks the entry it begins", "Kind", [](Grid& g) { g.Keys("B"); },
         With([](auto& r) { r[2].kind = 0; })},
        {"a flags cell ticks and clears entries", "Marks",
         [](Grid& g) {
             g.Key(Qt::Key_F2);
             auto* list = qobject_cast<QListWidget*>(QApplication::focusWidget());
             ASSERT_NE(list, nullptr);
             ASSERT_TRUE(g.view->viewport()->rect().contains(list->geometry()));
             // The marks are bits: Fire 1, Ice 2, Wind 4. Record 2 starts with 2, and the three
             // presses take it through 3 and 1 to 5.
             g.Key(Qt::Key_Space); // Fire ticked
             g.Key(Qt::Key_Down);
             g.Key(Qt::Key_Space); // Ice cleared
             g.Key(Qt::Key_Down);
             g.Key(Qt::Key_Space); // Wind ticked
         },
         With([](auto& r) { r[2].marks = 5; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new grid for each case, so the bytes start from kRecords and the count of stores from
        // zero.
        Grid g;
        g.ClickCell(2, c.heading);
        c.edit(g);
        ASSERT_TRUE(g.Editing());
        g.Enter();
        EXPECT_FALSE(g.Editing());
        EXPECT_EQ(g.bytes.bytes(), SampleBytes(c.expected));
        // One store for the whole edit: the three ticks of the flags case are written together on
        // Enter.
        EXPECT_EQ(g.store.stores, 1);
        EXPECT_TRUE(g.told.isEmpty());
        // The cell shows what is stored now, and the status line its bytes.
        EXPECT_EQ(g.Column(c.heading)[2], g.Stored(2, c.heading));
        EXPECT_TRUE(g.Status().startsWith(
            g.view->model()->index(2, g.ColumnOf(c.heading)).data(Qt::ToolTipRole).toString()))
            << g.Status().toStdString();
    }
}

// Covers a number out of range, a text that is no whole number, and a name of six characters for a
// field of four.
TEST(TableGridTest, ARefusedValueChangesNothingAndSaysWhy) {
    const struct {
        const char* heading;
        const char* typed;
        const char* reason;
    } cases[] = {
        {"Level", "300", "\"300\" is not a number from 1 to 99"},
        {"Level", "2,5", "\"2,5\" is not a number from 1 to 99"},
        {"Name", "Longer", "\"Longer\" is longer than 4 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Grid g;
        g.ClickCell(1, c.heading);
        g.Keys(c.typed);
        g.Enter();
        EXPECT_EQ(g.bytes.bytes(), SampleBytes(kRecords));
        EXPECT_EQ(g.store.stores, 0);
        EXPECT_EQ(g.Status(), c.reason);
        // The status line already shows the reason at this point. The message is looked for only
        // after pending events have run, so one that is queued counts as well, and the list must
        // hold exactly one.
        QApplication::processEvents();
        EXPECT_EQ(g.told, QStringList{c.reason});
        EXPECT_EQ(g.Column(c.heading)[1], g.Stored(1, c.heading));
    }
}

TEST(TableGridTest, EscapeLeavesTheCellAsItWas) {
    const struct {
        const char* heading;
        std::function<void(Grid&)> edit;
    } cases[] = {
        {"Level", [](Grid& g) { g.Keys("7"); }},
        {"Kind",
         [](Grid& g) {
             g.Key(Qt::Key_F2);
             g.Key(Qt::Key_Down);
         }},
        {"Marks",
         [](Grid& g) {
             g.Key(Qt::Key_F2);
             g.Key(Qt::Key_Space);
         }},
    };
    // One grid serves the three cases, so the checks after the loop cover them together: a store
    // by any of them would show there.
    Grid g;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        g.ClickCell(3, c.heading);
        c.edit(g);
        ASSERT_TRUE(g.Editing());
        g.Key(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(g.Editing());
        EXPECT_EQ(g.Column(c.heading)[3], g.Stored(3, c.heading));
    }
    EXPECT_EQ(g.bytes.bytes(), SampleBytes(kRecords));
    EXPECT_EQ(g.store.stores, 0);
}

TEST(TableGridTest, CellsShownOnlyOpenNoEditor) {
    Grid g;
    // "Kind (raw)" is a column of the grid only while this box is ticked.
    QTest::mouseClick(g.Named<QCheckBox>("chkRaw"), Qt::LeftButton);
    for (const char* heading : {"Number", "Kind (raw)"}) {
        SCOPED_TRACE(heading);
        g.DoubleClickCell(1, heading);
        EXPECT_FALSE(g.Editing());
        g.Key(Qt::Key_F2);
        g.Keys("3");
        EXPECT_FALSE(g.Editing());
    }
    EXPECT_EQ(g.bytes.bytes(), SampleBytes(kRecords));
    EXPECT_EQ(g.store.stores, 0);
}

TEST(TableGridTest, HeadingClicksSortAndAnEditAfterwardsReachesTheRecordShown) {
    Grid g;
    // The first click on a heading sorts upwards and a second one turns the order round. The
    // levels must compare as numbers, since as text "12" and "40" would come before "5".
    g.ClickHeading("Level");
    EXPECT_EQ(g.Column("Level"), (QStringList{"3", "5", "9", "12", "40"}));
    g.ClickHeading("Level");
    EXPECT_EQ(g.Column("Level"), (QStringList{"40", "12", "9", "5", "3"}));
    g.ClickHeading("Name");
    // Case is ignored here; otherwise "bell" would come after "Dune". Coming from another column,
    // the click sorts upwards again.
    EXPECT_EQ(g.Column("Name"), (QStringList{"Ash", "bell", "Cora", "Dune", "elm"}));
    g.ClickHeading("Level");
    ASSERT_EQ(g.Column("Number"), (QStringList{"4", "0", "2", "3", "1"}));

    // The top row is record 4 now.
    g.ClickCell(0, "Level");
    // Row 0 of the view has to be led back to record 4. Taken as a record number, it would change
    // Ash instead. 60 is above the other levels, so the row then moves from the top to the bottom.
    g.Keys("60");
    g.Enter();
    EXPECT_EQ(g.bytes.bytes(), SampleBytes(With([](auto& r) { r[4].level = 60; })));
    // It has moved to where its level sorts.
    EXPECT_EQ(g.Column("Number"), (QStringList{"0", "2", "3", "1", "4"}));

    // The raw bytes shown or hidden, the rows stay sorted by the column they were sorted by,
    // though its place among the columns moves.
    g.ClickHeading("Marks");
    // Marks sort by their text: "Fire", then "Fire; Ice; Wind", then "Ice". Records 0 and 4 have
    // no marks.
    const QStringList byMarks{"1", "3", "2", "0", "4"}; // the empty cells last
    ASSERT_EQ(g.Column("Number"), byMarks);
    // The first click shows the raw column, which stands before Marks and moves it from column 4
    // to 5. The second takes it back, and the sort indicator has to follow both times.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(g.Named<QCheckBox>("chkRaw"), Qt::LeftButton);
        EXPECT_EQ(g.Column("Number"), byMarks) << click;
        EXPECT_EQ(g.view->horizontalHeader()->sortIndicatorSection(), g.ColumnOf("Marks"));
    }
}

TEST(TableGridTest, TheFilterKeepsRowsHoldingItsTextInAShownColumn) {
    Grid g;
    auto* filter = g.Named<QLineEdit>("txtFilter");
    QTest::mouseClick(filter, Qt::LeftButton);
    QTest::keyClicks(filter, "staff");
    // Records 1 and 2 are the two of kind 1, and no name in the sample holds this text. The Number
    // column gives record numbers, not places in the filtered view.
    EXPECT_EQ(g.Column("Number"), (QStringList{"1", "2"}));
    EXPECT_EQ(g.Status(), "2 of 5 records");

    // "51" is only the stored code of a ring, shown with the raw bytes.
    filter->clear();
    QTest::keyClicks(filter, "51");
    EXPECT_EQ(g.Column("Number"), QStringList());
    QTest::mouseClick(g.Named<QCheckBox>("chkRaw"), Qt::LeftButton);
    EXPECT_EQ(g.Column("Number"), (QStringList{"3", "4"}));
    EXPECT_EQ(g.Column("Kind (raw)"), (QStringList{"51", "51"}));
    QTest::mouseClick(g.Named<QCheckBox>("chkRaw"), Qt::LeftButton);
    EXPECT_EQ(g.Column("Number"), QStringList());
}

TEST(TableGridTest, TheDropDownShowsEveryTableWithItsOwnColumns) {
    Grid g;
    auto* tables = g.Named<QComboBox>("cboTable");
    ASSERT_EQ(tables->count(), 2);
    EXPECT_EQ(tables->itemText(0), "items");
    EXPECT_EQ(tables->itemText(1), "others");
    EXPECT_EQ(g.Column("Name"), (QStringList{"Ash", "bell", "Cora", "Dune", "elm"}));

    // A sort of one table is not carried to the next.
    g.ClickHeading("Level");
    // The second click leaves Level sorted downwards. Carried over to "others", that order would
    // put Gale with level 2 before Fen with 1.
    g.ClickHeading("Level");
    g.ChooseTable("others");
    EXPECT_EQ(g.shown->shownTable()->name(), "others");
    EXPECT_EQ(g.Column("Name"), (QStringList{"Fen", "Gale"}));
    EXPECT_EQ(g.Status(), "2 of 2 records");

    g.ClickCell(1, "Level");
    g.Keys("8");
    g.Enter();
    EXPECT_EQ(g.otherBytes.bytes(), SampleBytes({kOthers[0], {"Gale", 8, 1, 4}}));
    // Both tables have a row 1 with a Level, so this shows that the edit didn't land in the table
    // shown before.
    EXPECT_EQ(g.bytes.bytes(), SampleBytes(kRecords));
}

TEST(TableGridTest, TabRunsInReadingOrderAndTheGridFitsALaptopScreen) {
    Grid g;
    auto* tables = g.Named<QComboBox>("cboTable");
    tables->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // Three Tabs reach the other controls and the fourth comes back to the start. Tab therefore
    // has to leave the table, not walk through its cells.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(visited, (QStringList{"txtFilter", "chkRaw", "tblRecords", "cboTable"}));

    const QSize shown = g.shown->grab().size();
    EXPECT_LE(shown.width(), 1280);
    EXPECT_LE(shown.height(), 640);
    for (const char* name : {"cboTable", "txtFilter", "chkRaw", "tblRecords", "lblStatus"}) {
        auto* control = g.Named<QWidget>(name);
        EXPECT_TRUE(control->isVisible()) << name;
        // geometry() is relative to a control's parent, so this comparison counts on the controls
        // standing directly in the grid widget.
        EXPECT_TRUE(g.shown->rect().contains(control->geometry())) << name;
    }
    testing_common::SaveForLook(*g.shown, QStringLiteral("TableGrid"));
}

} // namespace
