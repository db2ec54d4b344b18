// The message boxes' titles, and the walk over the menus both programs' tests make.
#include "MessageBoxes.h"
#include "MenuAccessKeys.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace desktop {
namespace {

// A title as long as the programs' own beside a short text: the box leaves the title bar room
// for the whole title next to the icon and three buttons a desktop draws there.
TEST(MessageBoxes, AShortMessageLeavesItsTitleRoomToShowWhole) {
    for (const char* title : {"HalvardEdit", "Mirelle", "A longer title of a message box"}) {
        SCOPED_TRACE(title);
        QMessageBox box(QMessageBox::Information, QLatin1String(title), QStringLiteral("Saved"),
                        QMessageBox::Ok);
        ShowTitleWhole(box);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QFont bold = box.font();
        bold.setBold(true);
        EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 150);
        box.close();
    }
}

TEST(MenuAccessKeys, EveryCaptionWithoutAKeyAndEverySharedKeyIsNamed) {
    QMenuBar bar;
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    file->addSeparator();
    file->addAction(QStringLiteral("Save && &Quit"));
    file->addAction(QStringLiteral("&Other"));
    QMenu* recent = file->addMenu(QStringLiteral("&Recent"));
    recent->addAction(QStringLiteral("&1 first"));
    recent->addAction(QStringLiteral("&1 again"));
    bar.addMenu(QStringLiteral("Plain && simple"));
    bar.addMenu(QStringLiteral("&Find"));

    EXPECT_EQ(testing_common::AccessKeyFaults(&bar).join('\n').toStdString(),
              "menu bar > &File: \"&Open\" and \"&Other\" share the key o\n"
              "menu bar > &File > &Recent: \"&1 first\" and \"&1 again\" share the key 1\n"
              "menu bar: \"Plain && simple\" has no access key\n"
              "menu bar: \"&File\" and \"&Find\" share the key f");
}

} // namespace
} // namespace desktop
