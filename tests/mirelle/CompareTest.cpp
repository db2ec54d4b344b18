// Comparing ROMs field by field: `--compare` run as a script runs it on the demo ROM and a copy
// edited through the windows, and File > "Compare With..." with its window driven as a user
// drives it.
#include "FormDriver.h"
#include "GrabForLook.h"
#include "RunMirelle.h"

#include <CompareWindow.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;
using testing_common::ProgramRun;

const QString kColumns = QStringLiteral("Table,Record,Name,Field,Value in A,Value in B");

// The demo ROM open; a weapon's attack and an enemy's HP edited through their tabs and applied,
// and the untouched ROM in clean.sfc.
class CompareTest : public Form1Fixture {
protected:
    void SetUp() override {
        Form1Fixture::SetUp();
        clean = image;
        cleanPath = roms.Write(QStringLiteral("clean.sfc"), clean);
        Open();
        ClickTab(*form, QStringLiteral("item"));
        ClickEntry(List("ItemLST"), 3);
        TypeInto(Text("ItemWeaponAttackTXT"), QStringLiteral("123"));
        ClickApply(*form);
        ClickTab(*form, QStringLiteral("enemy"));
        ClickEntry(List("EnemyLST"), 12);
        TypeInto(Text("EnemyHPTXT"), QStringLiteral("4321"));
        ClickApply(*form);
        ClickTab(*form, QStringLiteral("misc"));
        ASSERT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(u'\n').toStdString();
    }
    // The lines of the CSV, without the line ends.
    static QStringList Lines(const QString& csv) {
        QStringList lines = csv.split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.takeLast(), QString()) << "the last line end ends the output";
        return lines;
    }
    QString CleanAttack() const { return QString::number(quint8(clean[WeaponOffset(3)])); }
    QString CleanHp() const {
        return QString::number(quint8(clean[EnemyStatOffset(12)]) |
                               quint8(clean[EnemyStatOffset(12) + 1]) << 8);
    }
    // The rows the window shows, in the order it shows them, as CSV lines.
    static QStringList ShownRows(const QTableView* table) {
        const QAbstractItemModel* model = table->model();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            while (!cells.isEmpty() && cells.back().isEmpty())
                cells.removeLast();
            rows << cells.join(u',');
        }
        return rows;
    }
    desktop::CompareWindow* CompareWithClean() {
        seams.nextPath = cleanPath;
        form->mnuCompare->trigger();
        auto* window = form->findChild<desktop::CompareWindow*>();
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }
    // Double-clicks row `row` of the table where the user sees it.
    static void DoubleClickRow(QTableView* table, int row) {
        const QModelIndex cell = table->model()->index(row, 3);
        table->scrollTo(cell);
        const QRect place = table->visualRect(cell);
        ASSERT_TRUE(table->viewport()->rect().contains(place)) << "row " << row;
        // A double-click is a click, then the second press that the system reports as a
        // double-click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, place.center());
    }
    // The row of the field, or the first of other bytes.
    static int RowOf(const QTableView* table, const QString& field) {
        const QAbstractItemModel* model = table->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 3).data().toString() == field ||
                model->index(row, 0).data().toString() == field)
                return row;
        return -1;
    }
    QString ShownTab() const { return form->tabs->tabData(form->tabs->currentIndex()).toString(); }

    QByteArray clean;
    QString cleanPath;
};

// The command lists exactly the two fields edited through the windows, with the names of the
// records and both values; a byte changed outside every field follows as a run of other bytes.
TEST_F(CompareTest, TheCommandLineListsExactlyTheEditedFields) {
    const ProgramRun compared = RunMirelle({"--compare", cleanPath, path});
    ASSERT_EQ(compared.exitCode, 0) << compared.err.toStdString();
    EXPECT_EQ(compared.err, QString());
    const QStringList edits = {"items-weapons,3," + ItemName(3) + ",Attack," + CleanAttack() +
                                   ",123",
                               "enemies,12," + EnemyName(12) + ",HP," + CleanHp() + ",4321"};
    EXPECT_EQ(Lines(compared.out), QStringList{kColumns} + edits);

    QByteArray stray = File();
    stray[0x2345] = static_cast<char>(~stray[0x2345]);
    const QString strayPath = roms.Write(QStringLiteral("stray.sfc"), stray);
    const ProgramRun withStray = RunMirelle({"--compare", cleanPath, strayPath});
    ASSERT_EQ(withStray.exitCode, 0) << withStray.err.toStdString();
    EXPECT_EQ(Lines(withStray.out),
              QStringList{kColumns} + edits + QStringList{"other bytes,0x002345-0x002345,1"});

    const ProgramRun same = RunMirelle({"--compare", cleanPath, cleanPath});
    ASSERT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_EQ(Lines(same.out), QStringList{kColumns});
}

TEST_F(CompareTest, TheCommandLineRefusesAFileThatIsNotAMirelleRom) {
    const QString tiny = roms.Write(QStringLiteral("tiny.sfc"), clean.left(0x100));
    const QString missing = roms.Path(QStringLiteral("missing.sfc"));
    for (const QString& other : {tiny, missing}) {
        SCOPED_TRACE(other.toStdString());
        const ProgramRun refused = RunMirelle({"--compare", cleanPath, other});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.out.isEmpty());
        EXPECT_TRUE(refused.err.startsWith("Mirelle: " + QDir::toNativeSeparators(other)))
            << refused.err.toStdString();
    }
}

// The window lists what the command prints for the open ROM against the chosen file.
TEST_F(CompareTest, TheWindowShowsTheSameRowsAsTheCommandLine) {
    EXPECT_TRUE(form->mnuCompare->isEnabled());
    desktop::CompareWindow* window = CompareWithClean();
    ASSERT_NE(window, nullptr);
    const ProgramRun compared = RunMirelle({"--compare", path, cleanPath});
    ASSERT_EQ(compared.exitCode, 0) << compared.err.toStdString();
    QStringList heading;
    for (int column = 0; column < window->table->model()->columnCount(); ++column)
        heading << window->table->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(QStringList{heading.join(u',')} + ShownRows(window->table), Lines(compared.out));
    EXPECT_TRUE(window->filesLabel->text().contains(QDir::toNativeSeparators(cleanPath)));
    EXPECT_TRUE(window->countLabel->text().startsWith("2 of 2"))
        << window->countLabel->text().toStdString();
}

// Typing into the filter box keeps the rows holding the text in any column, whatever its
// case; a click on a heading sorts by it, record numbers as numbers.
TEST_F(CompareTest, TheFilterNarrowsTheRowsAndAHeadingSorts) {
    desktop::CompareWindow* window = CompareWithClean();
    ASSERT_NE(window, nullptr);
    QTableView* table = window->table;
    ASSERT_EQ(table->model()->rowCount(), 2);

    QTest::keyClicks(window->filterBox, QStringLiteral("ENEMIES"));
    ASSERT_EQ(ShownRows(table).size(), 1);
    EXPECT_TRUE(ShownRows(table)[0].startsWith("enemies,12,"));
    TypeInto(window->filterBox, QStringLiteral("4321"));
    EXPECT_EQ(ShownRows(table).size(), 1);
    TypeInto(window->filterBox, QStringLiteral("no such text"));
    EXPECT_EQ(ShownRows(table).size(), 0);
    EXPECT_TRUE(window->countLabel->text().startsWith("0 of 2"));
    TypeInto(window->filterBox, QString());
    EXPECT_EQ(ShownRows(table).size(), 2);

    QHeaderView* heading = table->horizontalHeader();
    const QPoint recordHeading(heading->sectionViewportPosition(1) + heading->sectionSize(1) / 2,
                               heading->height() / 2);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, recordHeading);
    QStringList records;
    for (const QString& row : ShownRows(table))
        records << row.section(u',', 1, 1);
    EXPECT_EQ(records, (QStringList{"3", "12"}));
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, recordHeading);
    records.clear();
    for (const QString& row : ShownRows(table))
        records << row.section(u',', 1, 1);
    EXPECT_EQ(records, (QStringList{"12", "3"}));
}

// A double-click on a row of a record shows that record on its tab; a row of other bytes has no
// record and leaves the window as it is.
TEST_F(CompareTest, ADoubleClickedRowOpensItsRecord) {
    QByteArray other = clean;
    other[CharacterOffset(2) + 0x12] = 77;                // the level
    other[0xFFDB] = static_cast<char>(other[0xFFDB] + 1); // the version
    other[0x2345] = static_cast<char>(~other[0x2345]);
    cleanPath = roms.Write(QStringLiteral("other.sfc"), other);
    desktop::CompareWindow* window = CompareWithClean();
    ASSERT_NE(window, nullptr);
    QTableView* table = window->table;
    ASSERT_EQ(table->model()->rowCount(), 5);

    DoubleClickRow(table, RowOf(table, "Level"));
    EXPECT_EQ(ShownTab(), "char");
    EXPECT_EQ(List("CharLST")->currentRow(), 2);
    EXPECT_EQ(Text("CharLevelTXT")->text(),
              QString::number(quint8(image[CharacterOffset(2) + 0x12])));

    DoubleClickRow(table, RowOf(table, "HP"));
    EXPECT_EQ(ShownTab(), "enemy");
    EXPECT_EQ(List("EnemyLST")->currentRow(), 12);
    EXPECT_EQ(Text("EnemyHPTXT")->text(), "4321");

    DoubleClickRow(table, RowOf(table, "Attack"));
    EXPECT_EQ(ShownTab(), "item");
    EXPECT_EQ(List("ItemLST")->currentRow(), 3);
    EXPECT_EQ(Text("ItemWeaponAttackTXT")->text(), "123");
    const QListWidget* items = List("ItemLST");
    EXPECT_TRUE(items->viewport()->rect().contains(items->visualItemRect(items->currentItem())));

    DoubleClickRow(table, RowOf(table, "ROM version"));
    EXPECT_EQ(ShownTab(), "misc");

    ClickTab(*form, QStringLiteral("enemy"));
    DoubleClickRow(table, RowOf(table, "other bytes"));
    EXPECT_EQ(ShownTab(), "enemy");
    EXPECT_TRUE(MessageTexts().isEmpty());
}

// A double-click on a row of another record asks first about an edit on the shown one, as a
// click on that record's entry or tab does: Cancel leaves every frame as it was.
TEST_F(CompareTest, ADoubleClickedRowAsksAboutAnEditOnTheShownRecord) {
    QByteArray other = clean;
    other[CharacterOffset(2) + 0x12] = 77; // the level
    cleanPath = roms.Write(QStringLiteral("other.sfc"), other);
    ClickTab(*form, QStringLiteral("enemy"));
    ClickEntry(List("EnemyLST"), 5);
    TypeInto(Text("EnemyHPTXT"), QStringLiteral("999"));
    const QByteArray applied = File();
    desktop::CompareWindow* window = CompareWithClean();
    ASSERT_NE(window, nullptr);
    QTableView* table = window->table;
    const int characters = List("CharLST")->currentRow();

    seams.nextChoice = QMessageBox::Cancel;
    for (const char* field : {"HP", "Level"}) { // enemy 12 on the tab shown, a character's
        SCOPED_TRACE(field);
        DoubleClickRow(table, RowOf(table, QLatin1String(field)));
        EXPECT_EQ(ShownTab(), "enemy");
        EXPECT_EQ(List("EnemyLST")->currentRow(), 5);
        EXPECT_EQ(Text("EnemyHPTXT")->text(), "999");
        EXPECT_EQ(List("CharLST")->currentRow(), characters);
    }
    EXPECT_EQ(seams.choices.size(), 2);

    seams.nextChoice = QMessageBox::Discard;
    DoubleClickRow(table, RowOf(table, "Level"));
    EXPECT_EQ(ShownTab(), "char");
    EXPECT_EQ(List("CharLST")->currentRow(), 2);
    EXPECT_EQ(seams.choices.size(), 3);
    EXPECT_TRUE(File() == applied);
    EXPECT_TRUE(MessageTexts().isEmpty());
}

// Identical files leave an empty table that says so; a file that is no ROM is refused with the
// command line's reason, and no window opens.
TEST_F(CompareTest, IdenticalOrUnreadableFiles) {
    cleanPath = roms.Write(QStringLiteral("same.sfc"), File());
    desktop::CompareWindow* same = CompareWithClean();
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->table->model()->rowCount(), 0);
    EXPECT_EQ(same->countLabel->text(), "The two ROMs hold the same bytes.");
    same->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    cleanPath = roms.Write(QStringLiteral("tiny.sfc"), clean.left(0x100));
    seams.nextPath = cleanPath;
    form->mnuCompare->trigger();
    EXPECT_EQ(form->findChild<desktop::CompareWindow*>(), nullptr);
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_TRUE(MessageTexts()[0].contains("too short")) << MessageTexts()[0].toStdString();
}

// The window fits a laptop screen with room to spare and Tab walks it in reading order.
TEST_F(CompareTest, TheWindowFitsTheScreenAndTabFollowsReadingOrder) {
    desktop::CompareWindow* window = CompareWithClean();
    ASSERT_NE(window, nullptr);
    EXPECT_LE(window->frameGeometry().width(), 1366);
    EXPECT_LE(window->frameGeometry().height(), 700);
    testing_common::SaveForLook(*window, QStringLiteral("MirelleCompare"));
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible() || control->isWindow())
            continue;
        EXPECT_TRUE(
            window->rect().contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size())))
            << control->objectName().toStdString();
    }
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(window->filterBox, Qt::LeftButton);
    QStringList visited;
    for (int n = 0; n < 3; ++n) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (QStringList{"FilterTXT", "DifferencesTBL", "CloseCMD"}));
    EXPECT_EQ(QApplication::focusWidget(), window->filterBox);
}

} // namespace
} // namespace mirelle
