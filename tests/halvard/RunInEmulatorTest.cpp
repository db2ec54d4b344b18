#include "core/LevelCaps.h"
#include "core/PatchFiles.h"
#include "editors/Levels.h"
#include "editors/NamingWindow.h"

#include "MainWindowTestSupport.h"
#include "StandInEmulator.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace halvard {
namespace {

using namespace testing_support;
using testing_common::AnswerEmulatorDialog;
using testing_common::StandInEmulator;

RomImage AsImage(const QByteArray& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Play > Run in Emulator with the stand-in emulator chosen through Choose Emulator.
class RunInEmulator : public OpenImageWindowTest {
protected:
    void SetUp() override {
        OpenImageWindowTest::SetUp();
        // The answer is prepared before the menu item is triggered, and answered shows afterwards
        // that the dialog did come up.
        const auto answer = AnswerEmulatorDialog(emulator.Command());
        Trigger("mnuEmulatorSettings");
        ASSERT_TRUE(answer->answered);
    }
    void PressF5() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The key goes to the field being typed in, as a real key press would, and to the window
        // only when nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                        Qt::Key_F5);
    }
    template <typename T> T* OpenWindow(const char* item) {
        Trigger(item);
        // Null when the active subwindow holds another type of widget, so callers check the result
        // first.
        return qobject_cast<T*>(window->mdiArea()->activeSubWindow()->widget());
    }
    // The file run `name` was started on, which lives as long as the run.
    QString RunFile(const QString& name) const { return emulator.Arguments(name).value(1); }
    // Also true while no run has been recorded, so a caller that waits for the end of a run has to
    // check the number of runs as well.
    bool RunFilesGone() const {
        for (const QString& run : emulator.Runs()) {
            if (QFileInfo::exists(RunFile(run)))
                return false;
        }
        return true;
    }

    StandInEmulator emulator;
};

TEST_F(RunInEmulator, F5RunsTheImageAsItWouldBeSavedAndLeavesTheFileAlone) {
    auto* names = OpenWindow<NameItemClass>("mnuNameItemsClass");
    ASSERT_NE(names, nullptr);
    names->selectEntry(1);
    TypeInto(Control<QLineEdit>(names, "txtName"), "Quillon");
    auto* levels = OpenWindow<Levels>("mnuLevels");
    ASSERT_NE(levels, nullptr);
    // Still typing: F5 runs what the field holds.
    auto* maxLevel = Control<QLineEdit>(levels, "txtMaxLevel");
    maxLevel->setFocus();
    TypeInto(maxLevel, "41");

    PressF5();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return emulator.Runs().size() == 1 && RunFilesGone(); }, 20000));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    const QString run = emulator.Runs().front();
    const RomImage expected = ImageToSave(state);
    EXPECT_EQ(expected[levels::kMaxLevel.offset], 41);
    // The rename is in the names the naming window holds, not yet in the image.
    EXPECT_FALSE(expected == state.image);
    const RomImage copy = AsImage(emulator.Copy(run));
    EXPECT_TRUE(copy == expected) << fixture::Differing(copy, expected);
    EXPECT_EQ(QFileInfo(RunFile(run)).fileName(), "game.bin");
    EXPECT_NE(QFileInfo(RunFile(run)).absolutePath(), QFileInfo(gamePath).absolutePath());
    EXPECT_TRUE(AsImage(ReadFile(gamePath)) == clean);
    // A run is not a save, so the edits still count as unsaved.
    EXPECT_TRUE(window->isWindowModified());
}

TEST_F(RunInEmulator, F5TwiceRunsTwoEmulatorsOnFilesOfTheirOwn) {
    // Held runs do not end, so both files still exist when they are compared.
    emulator.Hold();
    PressF5();
    PressF5();
    ASSERT_TRUE(QTest::qWaitFor([&] { return emulator.Runs().size() == 2; }, 20000));
    const QStringList runs = emulator.Runs();
    EXPECT_NE(RunFile(runs[0]), RunFile(runs[1]));
    for (const QString& run : runs) {
        EXPECT_TRUE(QFileInfo::exists(RunFile(run))) << run.toStdString();
        EXPECT_TRUE(AsImage(emulator.Copy(run)) == clean) << run.toStdString();
    }
    // The editor goes on working while they run.
    EXPECT_TRUE(window->findChild<QAction*>("mnuSaveRom")->isEnabled());

    emulator.Release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return RunFilesGone(); }, 20000));
    EXPECT_TRUE(AsImage(ReadFile(gamePath)) == clean);
}

TEST_F(RunInEmulator, AMissingEmulatorIsNamedAndNothingChanges) {
    QTemporaryDir nowhere;
    // The path lies in a fresh temporary folder where nothing was created, so starting it must
    // fail.
    const QString missing = QDir::toNativeSeparators(nowhere.filePath("gone"));
    const auto answer = AnswerEmulatorDialog("\"" + missing + "\" %f");
    Trigger("mnuEmulatorSettings");
    ASSERT_TRUE(answer->answered);
    const RomImage before = state.image;

    PressF5();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith("The emulator could not be started: "))
        << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].contains(missing));
    EXPECT_TRUE(state.image == before);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(AsImage(ReadFile(gamePath)) == clean);
}

} // namespace
} // namespace halvard
