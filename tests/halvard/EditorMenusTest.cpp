/*
 * Drives the main window's menu actions over a fixture image saved in a temporary folder, then
 * checks which editor windows appear in its MDI area and which bytes reach the disk. Each test
 * builds an `EditorState`, hands it to a `MainWindow` and opens the image. The window and the test
 * work on the same state, so a test can compare or change `state` directly after opening. Actions
 * and controls are looked up by object name, which ties these tests to those names.
 */
#include "editors/CharacterData.h"
#include "editors/Class.h"
#include "editors/Item.h"
#include "editors/Levels.h"
#include "editors/Monsters.h"
#include "editors/NamingWindow.h"
#include "editors/Promotions.h"
#include "ui/MainWindow.h"

#include "core/NameTables.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

namespace halvard {
namespace {

using namespace testing_support;

// Looks at the widget inside each sub-window, since the `QMdiSubWindow` is only its frame.
// `qobject_cast` gives null for another type, so those windows add nothing.
template <typename T> int CountWindows(QMdiArea* area) {
    int count = 0;
    for (QMdiSubWindow* sub : area->subWindowList())
        count += qobject_cast<T*>(sub->widget()) ? 1 : 0;
    return count;
}

TEST(EditorMenus, EachCommandOpensAnotherIndependentWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("game.bin");
    ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), path));
    // Declared before the window, so it is destroyed after the window that uses it.
    EditorState state = fixture::MakeState();
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.openRom(path));

    // A failed `ASSERT_NE` returns from this lambda only: the missing action is reported and the
    // test goes on to the next name.
    const auto trigger = [&](const char* name) {
        QAction* action = window.findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    };
    // The second round must add windows rather than bring the first ones forward, hence a count of
    // 2 for each type below.
    for (int i = 0; i < 2; ++i) {
        trigger("mnuItems");
        trigger("mnuLevels");
        trigger("mnuNameItemsClass");
        trigger("mnuNameSpellsHeroesMonsters");
        trigger("mnuClass");
        trigger("mnuCharacterStartData");
        trigger("mnuMonsters");
        trigger("mnuPromotions");
    }
    QMdiArea* area = window.mdiArea();
    EXPECT_EQ(CountWindows<Item>(area), 2);
    EXPECT_EQ(CountWindows<Levels>(area), 2);
    EXPECT_EQ(CountWindows<NameItemClass>(area), 2);
    EXPECT_EQ(CountWindows<NameSpellHeroMonster>(area), 2);
    EXPECT_EQ(CountWindows<Class>(area), 2);
    EXPECT_EQ(CountWindows<CharacterData>(area), 2);
    EXPECT_EQ(CountWindows<Monsters>(area), 2);
    EXPECT_EQ(CountWindows<Promotions>(area), 2);

    // "Rename" opens its naming window inside the frame too.
    Item* item = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (auto* found = qobject_cast<Item*>(sub->widget()))
            item = found;
    }
    ASSERT_NE(item, nullptr);
    Control<QComboBox>(item, "cboName")->setCurrentIndex(3);
    Click(Control<QPushButton>(item, "cmdRename"));
    // The two naming windows opened from the menu plus this one make 3; a separate top-level
    // window would not be in the area's list and would leave 2.
    EXPECT_EQ(CountWindows<NameItemClass>(area), 3);
    area->closeAllSubWindows();
}

// Every command of the Edit and Edit Names menus builds its window over the open image, each
// binding finding its field by name as the window is built: a misspelt field name fails here, not
// in a user's hands. Building a window writes nothing.
TEST(EditorMenus, EveryEditorWindowIsBuiltWithEveryFieldItBinds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("game.bin");
    ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), path));
    EditorState state = fixture::MakeState();
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.openRom(path));
    // Copied after opening, so the comparison at the end covers only what building the windows
    // does.
    const RomImage opened = state.image;

    QMdiArea* area = window.mdiArea();
    QStringList built;
    for (const char* menuName : {"mnuEdit", "mnuEditNames"}) {
        const QList<QAction*> actions = Control<QMenu>(&window, menuName)->actions();
        for (QAction* action : actions) {
            const QString name = action->objectName();
            // These entries open no window and would fail the check for one more sub-window.
            if (action->isSeparator() || name == "mnuUndo" || name == "mnuRedo")
                continue;
            SCOPED_TRACE(name.toStdString());
            const qsizetype before = area->subWindowList().size();
            EXPECT_NO_THROW(action->trigger());
            // Stops the test unless exactly one window was added, so `last()` below has an entry
            // to return, the newest in creation order.
            ASSERT_EQ(area->subWindowList().size(), before + 1);
            built.append(area->subWindowList().last()->widget()->objectName());
        }
    }
    // One window of each kind, every one of them an editor over the image.
    built.sort();
    // The names are compared in sorted order, so moving a menu entry changes nothing, while a new
    // editor needs its name at its alphabetical place here.
    EXPECT_EQ(built, QStringList({"CharacterData", "CharacterStats", "Class", "InsertStats", "Item",
                                  "Levels", "Monsters", "NameItemClass", "NameSpellHeroMonster",
                                  "Promotions", "Shops", "Special", "Spells"}));
    EXPECT_EQ(state.image, opened);
    area->closeAllSubWindows();
}

TEST(EditorMenus, SaveNamesTheTablesLeftOutBeforeSayingSavedAndWritesTheRest) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("game.bin");
    ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), path));
    EditorState state = fixture::MakeState();
    MainWindow window(state);
    ASSERT_TRUE(window.openRom(path));
    state.tablesRelocated = true;
    // Only ten bytes remain from this offset to the end of the image, too few for the table, which
    // brings up the first message expected below.
    state.spellHeroMonsterNamesOffset = static_cast<std::uint32_t>(state.image.size()) - 10;
    // An edit made before saving, and a renamed item, which the other table carries.
    WriteImageByte(state.image, fixture::kItemTable + 4, 3);
    state.itemClassNames.names[0] = "Renamed";
    // The copy already holds the edited byte. The new name is encoded into the copy alone, so
    // `state.image` lacks it until the save puts it there.
    RomImage expected = state.image;
    ASSERT_TRUE(EncodeNameTable(expected, state.itemClassNamesOffset, state.itemClassNames,
                                ItemClassNameLayout()));

    MessageRecorder messages;
    window.findChild<QAction*>("mnuSaveRom")->trigger();
    // Comparing whole lists checks the order too, and that no further message appears.
    EXPECT_EQ(messages.texts, (QStringList{"The spell, hero and monster names were not saved: the "
                                           "table would run past the end of the image.",
                                           "Saved~!"}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // `expected` never had the spell, hero and monster names encoded into it, so a partly written
    // table would show up as a difference here.
    EXPECT_EQ(file.readAll(), QByteArray(reinterpret_cast<const char*>(expected.data()),
                                         static_cast<qsizetype>(expected.size())));
}

} // namespace
} // namespace halvard
