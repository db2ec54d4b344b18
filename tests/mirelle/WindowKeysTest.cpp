// The keys of the main window and of Mirelle's own windows, driven as a user drives them: the
// access keys of every menu, Enter in a frame, Escape in the windows beside the main one, the
// tabs still to come, and the result line after an undo.
#include "FormDriver.h"
#include "GridDriver.h"
#include "MenuAccessKeys.h"
#include "ui/About.h"

#include <CompareWindow.h>
#include <TableGrid.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::testing;
using testing_common::GridDriver;

// The demo ROM open on the enemy tab of the active main window.
class WindowKeysTest : public Form1Fixture {
protected:
    void SetUp() override {
        Form1Fixture::SetUp();
        Open();
        Activate(form.get());
        ClickTab(*form, QStringLiteral("enemy"));
    }

    static void Activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }

    // Presses Escape where the focus is and tells whether `window` closed.
    static bool EscapeCloses(QWidget* window) {
        const QPointer<QWidget> shown = window;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown.isNull() || !shown->isVisible();
    }
};

TEST_F(WindowKeysTest, EveryMenuAndItemHasAnAccessKeyOfItsOwn) {
    // Open Recent lists two files, so that its entries are walked too.
    form->OpenRomAt(WriteRom(QStringLiteral("second.sfc"), image));
    ASSERT_TRUE(form->Rom().IsOpen());
    EXPECT_EQ(testing_common::AccessKeyFaults(form->menuBar()).join('\n').toStdString(), "");
}

// Enter in a text field of the frame applies as "Apply Changes" does; a drop-down keeps Enter
// for its own list, open or closed.
TEST_F(WindowKeysTest, EnterInATextFieldAppliesTheShownRecord) {
    EXPECT_TRUE(form->ApplyCMD->isDefault());
    RecordFrame* enemies = Frame("EnemyFRA");
    QComboBox* drop = Combo("EnemyItemDropCBO");
    const QByteArray before = File();

    ChooseEntry(drop, 10);
    QTest::keyClick(drop, Qt::Key_Return);
    EXPECT_TRUE(ChangedSince(before).empty());
    EXPECT_TRUE(enemies->HasUnappliedEdits());

    QTest::keyClick(drop, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(drop->view()->isVisible());
    QTest::keyClick(drop->view(), Qt::Key_Down);
    QTest::keyClick(drop->view(), Qt::Key_Return);
    EXPECT_FALSE(drop->view()->isVisible());
    EXPECT_EQ(drop->currentIndex(), 11);
    EXPECT_TRUE(ChangedSince(before).empty());

    Activate(form.get()); // the list's window took the activation with it
    QLineEdit* hp = Text("EnemyHPTXT");
    QTest::mouseClick(hp, Qt::LeftButton);
    TypeInto(hp, QStringLiteral("1234"));
    QTest::keyClick(hp, Qt::Key_Return);
    EXPECT_FALSE(ChangedSince(before).empty());
    EXPECT_FALSE(enemies->HasUnappliedEdits());
    EXPECT_EQ(StatusText("lblResult"), "Applied " + enemies->ShownRecordName());
    EXPECT_EQ(Text("EnemyHPTXT")->text(), QStringLiteral("1234"));
}

// The tabs still to come show no frame, so "Apply Changes" has nothing to apply there.
TEST_F(WindowKeysTest, ApplyChangesWorksOnlyOnTabsWithAFrame) {
    for (const char* key : {"future", "misc", "shop", "char", "item", "enemy"}) {
        ClickTab(*form, QLatin1String(key));
        EXPECT_EQ(form->ApplyCMD->isEnabled(), form->ShownFrame() != nullptr) << key;
    }
    ClickTab(*form, QStringLiteral("future"));
    const QByteArray before = File();
    ClickApply(*form);
    EXPECT_TRUE(ChangedSince(before).empty());
    EXPECT_EQ(StatusText("lblResult"), QString());
}

// Escape closes the tables, the compare and the About windows; in the grid a cell being edited
// takes the first Escape for itself.
TEST_F(WindowKeysTest, EscapeClosesTheWindowsBesideTheMainWindow) {
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    auto* tables = form->findChild<desktop::TableGrid*>();
    ASSERT_NE(tables, nullptr);
    Activate(tables);
    const GridDriver grid(tables);
    grid.ChooseTable(QStringLiteral("enemies"));
    grid.ClickCell(0, QStringLiteral("HP"));
    GridDriver::Keys(QStringLiteral("7"));
    ASSERT_TRUE(grid.Editing());
    EXPECT_FALSE(EscapeCloses(tables));
    EXPECT_FALSE(grid.Editing());
    grid.view->setFocus(Qt::OtherFocusReason); // where the cell's editor leaves it
    EXPECT_TRUE(EscapeCloses(tables));

    Activate(form.get());
    seams.nextPath = WriteRom(QStringLiteral("other.sfc"), image);
    form->mnuCompare->trigger();
    auto* compare = form->findChild<desktop::CompareWindow*>();
    ASSERT_NE(compare, nullptr);
    Activate(compare);
    EXPECT_TRUE(EscapeCloses(compare));

    Activate(form.get());
    form->mnuAbout->trigger();
    auto* about = form->findChild<About*>();
    ASSERT_NE(about, nullptr);
    Activate(about);
    EXPECT_TRUE(EscapeCloses(about));
    EXPECT_TRUE(form->isVisible());
}

// The title marks edits on the tab on screen not applied yet, as the question before leaving
// the record would find them.
TEST_F(WindowKeysTest, TheTitleMarksEditsNotAppliedYet) {
    const auto shown = [this] {
        QCoreApplication::processEvents();
        return form->windowHandle()->title().toStdString();
    };
    const std::string title = "Mirelle - Version 1.0 - MIRELLE DEMO CART     - game.sfc";
    EXPECT_EQ(shown(), title + " ");
    QLineEdit* hp = Text("EnemyHPTXT");
    const QString before = hp->text();
    TypeInto(hp, QStringLiteral("1234"));
    EXPECT_EQ(shown(), title + " *");
    TypeInto(hp, before);
    EXPECT_EQ(shown(), title + " ") << "typed back to the value of the file";
    TypeInto(hp, QStringLiteral("1234"));
    ClickApply(*form);
    EXPECT_EQ(shown(), title + " ");

    TypeInto(hp, QStringLiteral("2345"));
    ASSERT_EQ(shown(), title + " *");
    seams.nextChoice = QMessageBox::Discard;
    ClickTab(*form, QStringLiteral("future"));
    EXPECT_EQ(shown(), title + " ") << "a tab without a frame holds no edits";
}

// "Applied ..." speaks of a change an undo takes away; whatever the result line says, an undo
// or a redo has changed what it spoke of.
TEST_F(WindowKeysTest, AnUndoClearsTheResultLine) {
    TypeInto(Text("EnemyHPTXT"), QStringLiteral("1234"));
    ClickApply(*form);
    ASSERT_TRUE(StatusText("lblResult").startsWith(QStringLiteral("Applied")));
    ChooseMenuItem(*form, form->mnuEdit, form->mnuUndo);
    EXPECT_EQ(StatusText("lblResult"), QString());
    // An export says its result and leaves the step to redo.
    const TempFolder exported;
    seams.nextFolder = exported.Root();
    form->mnuExportTables->trigger();
    ASSERT_EQ(StatusText("lblResult"), QStringLiteral("Tables exported"));
    ChooseMenuItem(*form, form->mnuEdit, form->mnuRedo);
    EXPECT_EQ(StatusText("lblResult"), QString());
}

} // namespace
} // namespace mirelle
