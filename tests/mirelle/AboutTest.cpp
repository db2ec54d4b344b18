/*
 * Drives the About dialog from the main window's menu: the form starts on a temporary folder, the
 * menu action opens the dialog, and its texts, link and closing are checked in turn. The recorder
 * outlives the form, being declared before it, and holds the page request and the messages the
 * test reads back.
 */
#include "ui/About.h"
#include "TestFiles.h"
#include "UiSeams.h"
#include "ui/Form1.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using testing::SeamRecorder;
using testing::SettingsSandbox;
using testing::TempFolder;

TEST(About, ShowsModallyOpensTheMakersPageAndIsDeletedWhenClosed) {
    SettingsSandbox settings;
    SeamRecorder seams;
    TempFolder folder;
    folder.Write(QStringLiteral("mirelle.tbl"), QByteArray());
    Form1 form;
    ASSERT_TRUE(form.Start(folder.Root()));
    form.show();

    // The call has to return with the modal dialog still open; a blocking exec() would keep the
    // checks below from running.
    form.mnuAbout->trigger();

    QPointer<About> about = form.findChild<About*>(QStringLiteral("About"));
    ASSERT_FALSE(about.isNull());
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->isModal());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About this Program..."));
    for (const char* name :
         {"Frame1", "Image1", "WarningLBL", "ProgramInfoLBL", "URLLBL", "CloseCMD"})
        EXPECT_NE(about->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(about->Image1->pixmap().size(), QSize(400, 160));
    EXPECT_FALSE(about->WarningLBL->text().isEmpty());
    EXPECT_EQ(about->CloseCMD->text(), QStringLiteral("&Close"));

    const QStringList lines = about->ProgramInfoLBL->text().split(QStringLiteral("\r\n"));
    // Stops the test here on a wrong count, since the indexes below reach up to 6.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Mirelle (")));
    EXPECT_EQ(lines[1], QStringLiteral("Version: 1.0"));
    for (int empty : {2, 4, 6})
        EXPECT_TRUE(lines[empty].isEmpty());
    EXPECT_TRUE(lines[3].contains(QStringLiteral("Quillon")));

    QTest::mouseClick(about->URLLBL, Qt::LeftButton);
    ASSERT_EQ(seams.pages.size(), 1);
    EXPECT_EQ(seams.pages[0], QUrl(QStringLiteral("https://www.romhacking.net/")));

    QTest::mouseClick(about->CloseCMD, Qt::LeftButton);
    // Delivers the pending deferred deletion by hand, as no event loop runs here; the QPointer
    // turns null once the dialog is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
    EXPECT_TRUE(seams.messages.isEmpty());
}

} // namespace
} // namespace mirelle
