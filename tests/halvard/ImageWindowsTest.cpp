// Opening another image closes every window that reads or writes the image, whichever way the
// image is opened: no window left open can store the old image's values into the new one. The
// help readers and the damage calculator, which read nothing of the image, stay.
#include "core/ItemRecord.h"
#include "editors/Item.h"
#include "ui/SelectFile.h"

#include "DropFiles.h"
#include "MainWindowTestSupport.h"
#include "UserPicks.h"

#include <Romkit.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace halvard {
namespace {

using namespace testing_support;

enum class OpenPath { OpenRom, SelectFileDialog, OpenRecent, DroppedFile, ApplyPatch };

struct OpenPathCase {
    OpenPath path;
    const char* name;
};
void PrintTo(const OpenPathCase& c, std::ostream* out) {
    *out << c.name;
}

const OpenPathCase kOpenPaths[] = {
    {OpenPath::OpenRom, "OpenRom"},
    {OpenPath::SelectFileDialog, "SelectFileDialog"},
    {OpenPath::OpenRecent, "OpenRecent"},
    {OpenPath::DroppedFile, "DroppedFile"},
    {OpenPath::ApplyPatch, "ApplyPatchOpenItNow"},
};

// Notes which file is open each time the watched control loses the focus or is hidden: a
// window that stored a value then would store it into that file's image.
class OpenFileWhenLeft : public QObject {
public:
    explicit OpenFileWhenLeft(const EditorState& state) : state(state) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)
            seen.append(state.romPath);
        return false;
    }

    const EditorState& state;
    QStringList seen;
};

constexpr std::uint32_t kItem3 = fixture::kItemTable + 3 * item::kRecordSize;

// Image A (game.bin) open in the main window with every window of the menus open over it, the
// Items window last, on item 3, with the focus in Min Range. Image B (other.bin) differs from A
// in item 3's classes and ranges, the bytes an Items window left over from A would write.
class ImageWindowsTest : public OpenImageWindowTest,
                         public ::testing::WithParamInterface<OpenPathCase> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenImageWindowTest::SetUp());
        other = clean;
        fixture::PokeBytes(other, kItem3, {0x81, 0x00, 0x00, 0x01, 3, 2});
        const auto bytes = [](const RomImage& image, std::uint32_t from, std::uint32_t count) {
            return RomImage(image.begin() + from, image.begin() + from + count);
        };
        ASSERT_NE(bytes(clean, kItem3, 4), bytes(other, kItem3, 4)) << "B's classes differ";
        ASSERT_NE(clean[kItem3 + item::kMaxRange.offset], other[kItem3 + item::kMaxRange.offset]);
        ASSERT_NE(clean[kItem3 + item::kMinRange.offset], other[kItem3 + item::kMinRange.offset]);
        otherPath = dir.filePath("other.bin");
        ASSERT_TRUE(fixture::WriteImageFile(other, otherPath));
        cleanPath = dir.filePath("clean.bin");
        ASSERT_TRUE(fixture::WriteImageFile(clean, cleanPath));
        // B in the recent files, A open again.
        ASSERT_TRUE(window->openRom(otherPath));
        ASSERT_TRUE(window->openRom(gamePath));
        ASSERT_TRUE(state.image == clean);

        for (const char* command :
             {"mnuCharacterStartData", "mnuCharacterStats", "mnuCharacterStats",
              "mnuExpandStatTable", "mnuClass", "mnuLevels", "mnuPromotions", "mnuMonsters",
              "mnuShops", "mnuSpells", "mnuSpecial", "mnuNameItemsClass",
              "mnuNameSpellsHeroesMonsters", "mnuStatCalculator", "mnuDamageCalculator", "mnuUsers",
              "mnuDevelopers", "mnuAbout", "mnuTables"})
            ASSERT_NO_FATAL_FAILURE(Trigger(command)) << command;
        files.answers = {otherPath};
        ASSERT_NO_FATAL_FAILURE(Trigger("mnuCompare"));
        ASSERT_NO_FATAL_FAILURE(Trigger("mnuItems"));
        auto* items = window->findChild<Item*>();
        ASSERT_NE(items, nullptr);
        PickEntry(Control<QComboBox>(items, "cboName"), 3);
        auto* minRange = Control<QLineEdit>(items, "txtMinRange");
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::mouseClick(minRange, Qt::LeftButton);
        ASSERT_TRUE(minRange->hasFocus());
        ASSERT_EQ(minRange->text().toInt(), clean[kItem3 + item::kMinRange.offset]);
        minRange->installEventFilter(&whenLeft);
        ASSERT_TRUE(state.image == clean);
        files.requests.clear();
        messages.texts.clear();
    }

    // Opens B the way `path` does; returns the path of the file now open.
    QString OpenOther(OpenPath path) {
        switch (path) {
        case OpenPath::OpenRom:
            EXPECT_TRUE(window->openRom(otherPath));
            return otherPath;
        case OpenPath::SelectFileDialog: {
            Trigger("mnuOpenRom");
            auto* dialog = window->findChild<SelectFile*>();
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return {};
            auto* list = Control<QListWidget>(dialog, "File1");
            const QList<QListWidgetItem*> entries =
                list->findItems(QStringLiteral("other.bin"), Qt::MatchExactly);
            EXPECT_EQ(entries.size(), 1);
            if (entries.size() == 1)
                ClickEntry(list, list->row(entries.front()));
            Click(Control<QPushButton>(dialog, "cmdOpen"));
            return otherPath;
        }
        case OpenPath::OpenRecent: {
            const auto recent = window->findChild<QMenu*>(QStringLiteral("mnuRecent"))->actions();
            const auto entry = std::find_if(recent.begin(), recent.end(), [this](QAction* a) {
                return a->text().endsWith(QDir::toNativeSeparators(otherPath));
            });
            EXPECT_NE(entry, recent.end());
            if (entry != recent.end())
                (*entry)->trigger();
            return otherPath;
        }
        case OpenPath::DroppedFile:
            DropFile(window.get(), otherPath);
            QCoreApplication::processEvents();
            return otherPath;
        case OpenPath::ApplyPatch: {
            const romkit::Result<romkit::Bytes> patch =
                romkit::CreatePatch(romkit::PatchFormat::Bps, clean, other);
            EXPECT_TRUE(patch.ok());
            const QString patchPath = dir.filePath("b.bps");
            EXPECT_TRUE(fixture::WriteImageFile(patch.value(), patchPath));
            const QString output = dir.filePath("patched.bin");
            files.answers = {patchPath, cleanPath, output};
            messages.answer = QMessageBox::Yes; // open it now
            Trigger("mnuApplyPatch");
            return output;
        }
        }
        return {};
    }

    // The class names of the windows left in the main window's frame, in order.
    std::string OpenWindows() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList kinds;
        for (const QMdiSubWindow* frame : window->mdiArea()->subWindowList())
            kinds.append(QString::fromLatin1(frame->widget()->metaObject()->className()));
        kinds.sort();
        return kinds.join(QStringLiteral(", ")).toStdString();
    }

    RomImage other;
    QString otherPath;
    QString cleanPath;
    OpenFileWhenLeft whenLeft{state};
};

TEST_P(ImageWindowsTest, AnotherImageOpenedClosesEveryWindowOverTheOldOne) {
    // The open dialog names the file in the system's own spelling, the other ways with `/`.
    const QString opened = OpenOther(GetParam().path);
    EXPECT_EQ(QDir::toNativeSeparators(state.romPath).toStdString(),
              QDir::toNativeSeparators(opened).toStdString());
    EXPECT_TRUE(state.image == other) << "closing the old windows stored into the new image";
    EXPECT_EQ(OpenWindows(), "desktop::HelpReader, desktop::HelpReader, desktop::HelpReader, "
                             "halvard::DamageCalculator");
    // The focused field went while A was still the open image.
    EXPECT_FALSE(whenLeft.seen.isEmpty());
    for (const QString& path : whenLeft.seen)
        EXPECT_EQ(path.toStdString(), gamePath.toStdString());
    for (const QString& text : messages.texts)
        EXPECT_FALSE(text.contains("Invalid", Qt::CaseInsensitive)) << text.toStdString();

    // The user changes item 3 in the Items window there is now: the one left open, if any,
    // else a new one. Exactly the bytes of the class ticked and of Min Range change in B.
    Item* items = window->findChild<Item*>();
    if (!items) {
        Trigger("mnuItems");
        items = window->findChild<Item*>();
        ASSERT_NE(items, nullptr);
        PickEntry(Control<QComboBox>(items, "cboName"), 3);
    }
    Click(Control<QCheckBox>(items, "chkClass_1"));
    TypeInto(Control<QLineEdit>(items, "txtMinRange"), "1");
    RomImage expected = other;
    expected[kItem3] = 0x83; // class 1 ticked beside the classes B has
    expected[kItem3 + item::kMinRange.offset] = 1;
    EXPECT_TRUE(state.image == expected);
}

// A file that does not open leaves the image and every window as they were.
TEST_F(ImageWindowsTest, AnOpenThatFailsKeepsEveryWindow) {
    const std::string before = OpenWindows();
    const QString broken = dir.filePath("broken.bin");
    ASSERT_TRUE(fixture::WriteImageFile(RomImage(100, 0), broken));
    EXPECT_FALSE(window->openRom(broken));
    EXPECT_EQ(messages.texts, QStringList{message::OpenFailed(broken)});
    EXPECT_EQ(OpenWindows(), before);
    EXPECT_EQ(state.romPath.toStdString(), gamePath.toStdString());
    EXPECT_TRUE(state.image == clean);
    EXPECT_TRUE(whenLeft.seen.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(OpenPaths, ImageWindowsTest, ::testing::ValuesIn(kOpenPaths),
                         [](const ::testing::TestParamInfo<OpenPathCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace halvard
