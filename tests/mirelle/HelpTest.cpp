/*
 * Checks the shipped help guide against the menus, and the help window against a guide written for
 * the test. The shipped guide comes from a path fixed at build time, while the window shows
 * mirelle-help.txt from the fixture's folder. The window is looked up afresh among the
 * application's top-level widgets, so a test must have opened it before reading its text.
 */
#include "FormDriver.h"
#include "GrabForLook.h"
#include "MenuCommands.h"
#include "ui/Form1.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::testing;

QString ShippedGuide() {
    // A file that cannot be opened gives an empty string, which the test using it must rule out
    // first.
    QFile file(QStringLiteral(MIRELLE_SHIPPED_HELP));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class Help : public Form1Fixture {
protected:
    // Gives null while no visible window has that object name; Text() dereferences the result
    // unchecked, so assert on this first.
    QWidget* Reader() const {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "Reader" && window->isVisible())
                return window;
        }
        return nullptr;
    }
    void PressKey(Qt::Key key) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), key);
    }
    QPlainTextEdit* Text() const { return Reader()->findChild<QPlainTextEdit*>("Text"); }
};

TEST_F(Help, TheGuideNamesEveryCommandOnTheMenus) {
    const QString guide = ShippedGuide();
    ASSERT_FALSE(guide.isEmpty());
    for (const QString& command : testing_common::MenuCommands(form->menuBar()))
        EXPECT_TRUE(guide.contains(command))
            << "the guide says nothing of " << command.toStdString();
    for (const char* topic : {"undo", "import", "export", "compare", "merge", "patch", "emulator"})
        EXPECT_TRUE(guide.contains(topic, Qt::CaseInsensitive)) << topic;
}

TEST_F(Help, ContentsShowsTheGuideBesideTheProgramAndTipsItsTipsSection) {
    QByteArray guide = "Guide\r\n\r\n";
    // The filler pushes the tips section below the first screenful, so reaching it needs a scroll.
    for (int line = 0; line < 100; ++line)
        guide += "Some text\n";
    guide += "Tips and tricks\n- one tip\n";
    folder.Write(QStringLiteral("mirelle-help.txt"), guide);
    PressKey(Qt::Key_F1);
    ASSERT_NE(Reader(), nullptr);
    EXPECT_EQ(Reader()->windowTitle(), "Mirelle Help");
    EXPECT_TRUE(Text()->isReadOnly());
    // Both "\r\n" and "\n" count as one line break in the shown text, hence the removed '\r'.
    EXPECT_EQ(Text()->toPlainText(), QString::fromLatin1(guide).remove('\r'));
    EXPECT_EQ(Text()->cursorForPosition(QPoint(1, 1)).block().text(), "Guide");

    // Tips brings the same window forward at its section.
    QWidget* reader = Reader();
    PressKey(Qt::Key_F2);
    EXPECT_EQ(Reader(), reader);
    EXPECT_EQ(Text()->textCursor().block().text(), "Tips and tricks");
    // The cursor's rectangle is in viewport coordinates, so containment means the section is on
    // screen.
    EXPECT_TRUE(Text()->viewport()->rect().contains(Text()->cursorRect()));
    EXPECT_NE(Text()->cursorForPosition(QPoint(1, 1)).block().text(), "Guide");
    const QSize size = Reader()->frameGeometry().size();
    EXPECT_LE(size.width(), 1366);
    EXPECT_LE(size.height(), 768);
    testing_common::SaveForLook(*Reader(), QStringLiteral("MirelleHelp"));
}

TEST_F(Help, AMissingGuideIsNamed) {
    ChooseMenuItem(*form, form->mnuHelp, form->mnuContents);
    ASSERT_NE(Reader(), nullptr);
    EXPECT_EQ(Text()->toPlainText(),
              QString("The help file %1 is missing or cannot be read.\n")
                  .arg(QDir::toNativeSeparators(folder.Root() + "/mirelle-help.txt")));
}

} // namespace
} // namespace mirelle
