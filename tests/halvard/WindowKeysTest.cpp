// The keys of the main window and its child windows, driven as a user drives them: the access
// keys of every menu, Escape in the editor and tool windows, and the title over the open file.
#include "ui/MainWindow.h"

#include "EditorTestSupport.h"
#include "GridDriver.h"
#include "MenuAccessKeys.h"
#include "MessageRecorder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>

namespace halvard {
namespace {

using namespace testing_support;
using testing_common::GridDriver;

// The main window, active, over game.bin.
class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("game.bin");
        ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), path));
        window.resize(1366, 768);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(window.openRom(path));
    }

    // Runs the menu command and returns the child window it opened.
    QMdiSubWindow* Open(const char* command) {
        const auto before = window.mdiArea()->subWindowList();
        window.findChild<QAction*>(QLatin1String(command))->trigger();
        QApplication::processEvents();
        for (QMdiSubWindow* frame : window.mdiArea()->subWindowList()) {
            if (!before.contains(frame))
                return frame;
        }
        return nullptr;
    }

    // The child window's first control that takes the keyboard, with the focus in it.
    static QWidget* FocusInside(QMdiSubWindow* frame) {
        window_of(frame)->setActiveSubWindow(frame);
        QWidget* first = frame->widget();
        while (first && !(first->focusPolicy() & Qt::TabFocus))
            first = first->nextInFocusChain();
        first->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    static QMdiArea* window_of(QMdiSubWindow* frame) { return frame->mdiArea(); }

    QTemporaryDir dir;
    QString path;
    MessageRecorder messages;
    EditorState state = fixture::MakeState();
    MainWindow window{state};
};

TEST_F(WindowKeysTest, EveryMenuAndItemHasAnAccessKeyOfItsOwn) {
    // Open Recent lists two files, so that its entries are walked too.
    const QString second = dir.filePath("second.bin");
    ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), second));
    ASSERT_TRUE(window.openRom(second));
    EXPECT_EQ(testing_common::AccessKeyFaults(window.menuBar()).join('\n').toStdString(), "");

    // The keys open their menus.
    for (const char* name : {"mnuMisc", "mnuHelp", "mnuEditNames", "mnuConvert"}) {
        SCOPED_TRACE(name);
        window.activateWindow(); // the menu open before took the activation with it
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto* menu = window.findChild<QMenu*>(QLatin1String(name));
        const QChar key = testing_common::AccessKey(menu->title()).toUpper();
        QTest::keyClick(&window, static_cast<Qt::Key>(key.unicode()), Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        // Escape closes the menu, a second one leaves the menu bar.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(window.menuBar(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    }
}

// Escape closes the child window the focus is in, whatever control has it, and only that one.
TEST_F(WindowKeysTest, EscapeClosesTheEditorOrToolWindowWithTheFocus) {
    for (const char* command : {"mnuItems", "mnuMonsters", "mnuCharacterStats",
                                "mnuDamageCalculator", "mnuUsers", "mnuTables"}) {
        SCOPED_TRACE(command);
        QMdiSubWindow* other = Open("mnuLevels");
        QMdiSubWindow* frame = Open(command);
        ASSERT_NE(frame, nullptr);
        const QPointer<QMdiSubWindow> closed = frame;
        QWidget* focus = FocusInside(frame);
        ASSERT_TRUE(frame->isAncestorOf(focus));

        QTest::keyClick(focus, Qt::Key_Escape);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(closed.isNull());
        EXPECT_TRUE(window.mdiArea()->subWindowList().contains(other));
        EXPECT_TRUE(window.isVisible());
        other->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// What takes Escape for itself keeps it: an open drop-down closes its list, and a cell being
// edited goes back to its value. A second Escape then closes the window.
TEST_F(WindowKeysTest, EscapeFirstClosesAnOpenListOrCellEditor) {
    QMdiSubWindow* items = Open("mnuItems");
    auto* names = Control<QComboBox>(items->widget(), "cboName");
    FocusInside(items);
    names->setFocus(Qt::TabFocusReason);
    QTest::keyClick(names, Qt::Key_F4);
    ASSERT_TRUE(names->view()->isVisible());
    QTest::keyClick(names->view(), Qt::Key_Escape);
    EXPECT_FALSE(names->view()->isVisible());
    EXPECT_TRUE(window.mdiArea()->subWindowList().contains(items));
    items->close();

    // The list's window took the activation with it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMdiSubWindow* tables = Open("mnuTables");
    const GridDriver grid(tables->widget());
    grid.ChooseTable(QStringLiteral("items"));
    const int row = grid.RowOf(QStringLiteral("2"));
    const QString before = grid.Cell(row, QStringLiteral("Value"));
    grid.ClickCell(row, QStringLiteral("Value"));
    GridDriver::Keys(QStringLiteral("4660"));
    ASSERT_TRUE(grid.Editing());
    GridDriver::Key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(grid.Editing());
    EXPECT_EQ(grid.Cell(row, QStringLiteral("Value")), before);
    ASSERT_TRUE(window.mdiArea()->subWindowList().contains(tables));

    const QPointer<QMdiSubWindow> closed = tables;
    QTest::keyClick(grid.view, Qt::Key_Escape);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
}

// The title names the file open now, marked while it holds work not saved.
TEST_F(WindowKeysTest, TheTitleNamesTheOpenFile) {
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("HalvardEdit - game.bin "));
    const QString second = dir.filePath("second.bin");
    ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), second));
    ASSERT_TRUE(window.openRom(second));
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("HalvardEdit - second.bin "));
    window.findChild<QAction*>(QStringLiteral("mnuUpdateChecksum"))->trigger();
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("HalvardEdit - second.bin *"));
}

// The status bar's result speaks of the image as it is: an undo, a redo or another file takes it
// away.
TEST_F(WindowKeysTest, TheResultLineForgetsWhatWasUndoneOrLeftBehind) {
    const auto result = [this] {
        return Control<QLabel>(&window, "lblResult")->text().toStdString();
    };
    const auto checksum = [this] {
        window.findChild<QAction*>(QStringLiteral("mnuUpdateChecksum"))->trigger();
    };
    // An edit first, so that the undo leaves work unsaved and nothing else speaks.
    QMdiSubWindow* levels = Open("mnuLevels");
    auto* level = Control<QLineEdit>(levels->widget(), "txtMaxLevel");
    TypeInto(level, QStringLiteral("7"));
    Leave(level);
    levels->close();
    checksum();
    ASSERT_EQ(result(), "Checksum updated");
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(result(), "");
    checksum();
    ASSERT_EQ(result(), "Checksum updated");
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(result(), "");

    checksum();
    ASSERT_EQ(result(), "Checksum updated");
    ASSERT_TRUE(window.openRom(path));
    EXPECT_EQ(result(), "");
}

} // namespace
} // namespace halvard
