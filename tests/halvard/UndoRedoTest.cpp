#include "core/Specials.h"
#include "core/StatBlockRecord.h"
#include "editors/CharacterStats.h"
#include "editors/InsertStats.h"
#include "editors/NamingWindow.h"
#include "editors/Special.h"
#include "ui/MainWindow.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

namespace halvard {
namespace {

using namespace testing_support;

// Fixture blocks: 2 to 4 are character 1's, block 10 is character 4's second.
constexpr int kCharacterOneFirst = 2;
constexpr int kLaterBlock = 10;

std::uint32_t BlockAt(const EditorState& state, int n) {
    return statblock::LocateStatBlock(state, static_cast<unsigned>(n))->block;
}

// The main window over the fixture image saved in a temporary folder, active, so that its
// shortcuts work as they do for a user.
class UndoRedoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("game.bin");
        ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), path));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(window.openRom(path));
    }

    void Trigger(const char* name) {
        QAction* action = window.findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    // Opens Character Stats from the menu, showing `block`.
    CharacterStats* OpenStats(int block) {
        Trigger("mnuCharacterStats");
        const auto windows = window.findChildren<CharacterStats*>();
        CharacterStats* stats = windows.back();
        Control<QComboBox>(stats, "cboName")->setCurrentIndex(block);
        return stats;
    }

    // Presses `keys` with the keyboard focus on `control`.
    static void Press(QWidget* control, QKeyCombination keys) {
        control->setFocus();
        QTest::keyClick(control, keys.key(), keys.keyboardModifiers());
    }
    // Undo and redo through their shortcuts, with the focus on a list (no text field).
    static void Undo(QWidget* stats) {
        Press(Control<QComboBox>(stats, "cboName"), Qt::CTRL | Qt::Key_Z);
    }
    static void Redo(QWidget* stats) {
        Press(Control<QComboBox>(stats, "cboName"), Qt::CTRL | Qt::Key_Y);
    }

    QTemporaryDir dir;
    QString path;
    MessageRecorder messages;
    EditorState state = fixture::MakeState();
    MainWindow window{state};
};

TEST_F(UndoRedoTest, TypingIntoAStatFieldIsOneStepThatUndoAndRedoTakeBackAndBringAgain) {
    CharacterStats* stats = OpenStats(kLaterBlock);
    auto* hp = Control<QLineEdit>(stats, "txtHp");
    const RomImage before = state.image;
    const QString shown = hp->text();
    TypeInto(hp, "123");
    Leave(hp); // storing the same value again on leaving is no step of its own
    const RomImage typed = state.image;
    ASSERT_FALSE(typed == before);

    Undo(stats);
    EXPECT_TRUE(state.image == before);
    EXPECT_EQ(hp->text(), shown);
    Redo(stats);
    EXPECT_TRUE(state.image == typed);
    EXPECT_EQ(hp->text(), "123");
    Undo(stats);
    Press(Control<QComboBox>(stats, "cboName"), Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_TRUE(state.image == typed) << "Ctrl+Shift+Z redoes too";
}

// Undo and redo show every control from the bytes again, a box cleared as well as ticked.
TEST_F(UndoRedoTest, UndoAndRedoClearAndTickTheWeaponSwitchWithItsByte) {
    Trigger("mnuSpecial");
    auto* special = window.findChild<Special*>();
    ASSERT_NE(special, nullptr);
    auto* box = Control<QCheckBox>(special, "chkTauros");
    const std::uint32_t at = SpecialOffset(SpecialByte::WeaponSwitch);
    ASSERT_EQ(state.image[at], 0x66);
    ASSERT_TRUE(box->isChecked());
    Click(box);
    Click(box);
    ASSERT_EQ(state.image[at], 0x66);

    Undo(special);
    EXPECT_EQ(state.image[at], 0x60);
    EXPECT_FALSE(box->isChecked());
    Redo(special);
    EXPECT_EQ(state.image[at], 0x66);
    EXPECT_TRUE(box->isChecked());
}

// Typing merges only while it goes into the same field showing the same record.
TEST_F(UndoRedoTest, TypingIntoAnotherFieldOrAnotherRecordIsAnotherStep) {
    const struct {
        const char* name;
        const char* secondField;
        int secondBlock;
    } cases[] = {
        {"another field", "txtMp", kLaterBlock},
        {"another record", "txtHp", kLaterBlock + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterStats* stats = OpenStats(kLaterBlock);
        const RomImage before = state.image;
        TypeInto(Control<QLineEdit>(stats, "txtHp"), "123");
        const RomImage first = state.image;
        Control<QComboBox>(stats, "cboName")->setCurrentIndex(c.secondBlock);
        TypeInto(Control<QLineEdit>(stats, c.secondField), "45");
        ASSERT_FALSE(state.image == first);

        Undo(stats);
        EXPECT_TRUE(state.image == first);
        Undo(stats);
        EXPECT_TRUE(state.image == before);
    }
}

TEST_F(UndoRedoTest, ASpellSlotAddedAndTypedIntoUndoesInTwoStepsAndRedoesInTwo) {
    CharacterStats* stats = OpenStats(kCharacterOneFirst);
    auto* spells = Control<QListWidget>(stats, "lstSpells");
    QStringList oldList;
    for (int i = 0; i < spells->count(); ++i)
        oldList.append(spells->item(i)->text());
    const RomImage before = state.image;

    Click(Control<QPushButton>(stats, "cmdAddSpell"));
    ASSERT_EQ(spells->count(), oldList.size() + 1);
    ClickEntry(spells, spells->count() - 1);
    TypeInto(Control<QLineEdit>(stats, "txtSpellLevel"), "12");
    const RomImage edited = state.image;

    Undo(stats);
    Undo(stats);
    EXPECT_TRUE(state.image == before);
    QStringList shownList;
    for (int i = 0; i < spells->count(); ++i)
        shownList.append(spells->item(i)->text());
    EXPECT_EQ(shownList, oldList);

    Redo(stats);
    Redo(stats);
    EXPECT_TRUE(state.image == edited);
    EXPECT_EQ(spells->count(), oldList.size() + 1);
}

// Undoing a block added in front of the block a stats window shows numbers that window back:
// what it stores then lands in its own block again.
TEST_F(UndoRedoTest, UndoingAnAddedBlockNumbersTheOpenStatsWindowsBack) {
    CharacterStats* stats = OpenStats(kLaterBlock);
    Trigger("mnuExpandStatTable");
    auto* insert = window.findChild<InsertStats*>();
    ASSERT_NE(insert, nullptr);
    ClickEntry(Control<QListWidget>(insert, "lstBlocks"), 0); // character 0: two blocks
    const RomImage before = state.image;
    const QString count = Control<QLabel>(insert, "Label1")->text();

    Click(Control<QPushButton>(insert, "cmdAdd"));
    const RomImage added = state.image;
    ASSERT_FALSE(added == before);
    Undo(stats);
    EXPECT_TRUE(state.image == before);
    EXPECT_EQ(Control<QLabel>(insert, "Label1")->text(), count);
    Redo(stats);
    EXPECT_TRUE(state.image == added);
    Undo(stats);

    RomImage expected = before;
    expected[BlockAt(state, kLaterBlock) + 2] = 77;
    auto* hp = Control<QLineEdit>(stats, "txtHp");
    TypeInto(hp, "77");
    Leave(hp);
    EXPECT_TRUE(state.image == expected);
}

TEST_F(UndoRedoTest, TheTitleMarksWorkNotSavedAndNotUndoneToTheSavedState) {
    const auto marked = [this] {
        return window.isWindowModified() &&
               window.windowHandle()->title() == QStringLiteral("HalvardEdit - game.bin *");
    };
    // Qt's mark leaves the space before it in the title when it is not shown.
    const auto unmarked = [this] {
        return !window.isWindowModified() &&
               window.windowHandle()->title() == QStringLiteral("HalvardEdit - game.bin ");
    };
    EXPECT_TRUE(unmarked());
    CharacterStats* stats = OpenStats(kLaterBlock);
    auto* hp = Control<QLineEdit>(stats, "txtHp");
    TypeInto(hp, "123");
    EXPECT_TRUE(marked());
    Trigger("mnuSaveRom");
    EXPECT_TRUE(unmarked());

    TypeInto(Control<QLineEdit>(stats, "txtMp"), "45");
    EXPECT_TRUE(marked());
    Undo(stats);
    EXPECT_TRUE(unmarked()) << "back at the saved state";
    Undo(stats);
    EXPECT_TRUE(marked()) << "before the saved state";

    // Opening the file again forgets the history.
    ASSERT_TRUE(window.openRom(path));
    EXPECT_TRUE(unmarked());
    EXPECT_FALSE(window.findChild<QAction*>("mnuUndo")->isEnabled());
}

// The mark says whether there is unsaved work, whichever windows are open: closing the window
// an edit was made in changes nothing, and the next edit after an undo to the saved state marks
// it again. The status bar never says "Saved" while the mark is shown.
TEST_F(UndoRedoTest, ClosingTheWindowOfAnEditKeepsTheMarkAndTheStatusBarTrue) {
    const auto result = [this] { return Control<QLabel>(&window, "lblResult")->text(); };
    Trigger("mnuSaveRom");
    ASSERT_EQ(result(), QStringLiteral("Saved"));
    Trigger("mnuShops");
    auto* shops = window.findChild<QWidget*>(QStringLiteral("Shops"));
    ASSERT_NE(shops, nullptr);
    Control<QComboBox>(shops, "cboName")->setCurrentIndex(1);
    Click(Control<QPushButton>(shops, "cmdAddSlot"));
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("HalvardEdit - game.bin *"));
    EXPECT_EQ(result(), QStringLiteral("Unsaved changes"));

    const QPointer<QWidget> shown = shops;
    Press(Control<QComboBox>(shops, "cboName"), Qt::CTRL | Qt::Key_W);
    QApplication::processEvents();
    ASSERT_TRUE(shown.isNull()) << "Ctrl+W closes the window";
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_EQ(window.windowHandle()->title(), QStringLiteral("HalvardEdit - game.bin *"));
    EXPECT_EQ(result(), QStringLiteral("Unsaved changes"));
}

// Typing that ends refused changes nothing: once the message is dismissed, or the quiet field is
// left, the field shows and the image holds what they did before, and the history has no new
// step, so nothing is marked unsaved.
TEST_F(UndoRedoTest, RefusedTypingLeavesTheFieldTheImageAndTheHistoryAsTheyWere) {
    struct Case {
        const char* menu;
        const char* window;
        const char* field;
        const char* typed; // acceptable prefixes are stored on the way
        QStringList messages;
        bool listsRecords; // Misc shows one fixed record; its cboName is a field
    };
    const Case cases[] = {
        {"mnuItems", "Item", "txtValue", "70000", {"Invalid Input"}, true},
        {"mnuItems", "Item", "txtMaxRange", "9", {"Invalid input"}, true},
        {"mnuSpecial", "Special", "txtStun", "300", {}, false},
    };
    for (const Case& c : cases) {
        Trigger(c.menu);
        QWidget* editor = window.findChildren<QWidget*>(QLatin1String(c.window)).back();
        if (c.listsRecords)
            Control<QComboBox>(editor, "cboName")->setCurrentIndex(2);
        auto* field = Control<QLineEdit>(editor, c.field);
        const QString shown = field->text();
        const RomImage before = state.image;
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus()) << c.field;
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QLatin1String(c.typed));
        messages.texts.clear();
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(messages.texts, c.messages) << c.field;
        EXPECT_EQ(field->text(), shown) << c.field;
        EXPECT_TRUE(state.image == before) << c.field;
        EXPECT_FALSE(window.findChild<QAction*>("mnuUndo")->isEnabled()) << c.field;
        EXPECT_FALSE(window.isWindowModified()) << c.field;
    }
}

// Ctrl+S while typing saves only what leaving the field would keep: the typing refused goes back
// first, so the file never holds the 7000 met on the way to 70000.
TEST_F(UndoRedoTest, SavingWhileTypingARefusedValueSavesTheValueShownBefore) {
    const QByteArray before = fixture::ReadFile(path);
    Trigger("mnuItems");
    auto* item = window.findChild<QWidget*>(QStringLiteral("Item"));
    Control<QComboBox>(item, "cboName")->setCurrentIndex(2);
    auto* value = Control<QLineEdit>(item, "txtValue");
    const QString shown = value->text();
    QTest::mouseClick(value, Qt::LeftButton);
    QTest::keyClick(value, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(value, QStringLiteral("70000"));
    QTest::keyClick(value, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages.texts, (QStringList{"Invalid Input", "Saved~!"}));
    EXPECT_EQ(value->text(), shown);
    EXPECT_TRUE(value->hasFocus());
    EXPECT_EQ(fixture::ReadFile(path), before);
}

// A window closed while its field holds typing that would be refused takes the typing back
// without a word: nothing of it stays in the image or the history.
TEST_F(UndoRedoTest, ClosingAWindowWhileTypingARefusedValueTakesTheTypingBack) {
    const RomImage before = state.image;
    Trigger("mnuItems");
    auto* item = window.findChild<QWidget*>(QStringLiteral("Item"));
    Control<QComboBox>(item, "cboName")->setCurrentIndex(2);
    auto* value = Control<QLineEdit>(item, "txtValue");
    QTest::mouseClick(value, Qt::LeftButton);
    QTest::keyClick(value, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(value, QStringLiteral("70000"));
    const QPointer<QWidget> shown = item;
    QTest::keyClick(value, Qt::Key_W, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(shown.isNull()) << "Ctrl+W closes the window";
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_TRUE(state.image == before);
    EXPECT_FALSE(window.findChild<QAction*>("mnuUndo")->isEnabled());
    EXPECT_FALSE(window.isWindowModified());
}

// A name edited lives in the state until save, outside the history: it marks the work unsaved
// until the next save.
TEST_F(UndoRedoTest, AnEditedNameMarksTheTitleUntilSaved) {
    Trigger("mnuNameItemsClass");
    auto* naming = window.findChild<NamingWindow*>();
    ASSERT_NE(naming, nullptr);
    Control<QComboBox>(naming, "cboName")->setCurrentIndex(0);
    TypeInto(Control<QLineEdit>(naming, "txtName"), "Stick");
    EXPECT_TRUE(window.isWindowModified());
    Trigger("mnuSaveRom");
    EXPECT_FALSE(window.isWindowModified());
}

// Ctrl+Z in a text field with the focus undoes the field's own typing, as in any text field:
// the HP typed goes back and the growth chosen after it stays.
TEST_F(UndoRedoTest, CtrlZInAFocusedTextFieldUndoesItsTextNotTheImage) {
    CharacterStats* stats = OpenStats(kLaterBlock);
    auto* hp = Control<QLineEdit>(stats, "txtHp");
    const QString shown = hp->text();
    const RomImage before = state.image;
    TypeInto(hp, "123");
    auto* growth = Control<QComboBox>(stats, "cboHpGrowth");
    Press(growth, QKeyCombination(Qt::Key_Down));
    ASSERT_NE(state.image[BlockAt(state, kLaterBlock) + 1],
              before[BlockAt(state, kLaterBlock) + 1]);
    RomImage expected = state.image;
    expected[BlockAt(state, kLaterBlock) + 2] = before[BlockAt(state, kLaterBlock) + 2];

    QTest::mouseClick(hp, Qt::LeftButton);
    ASSERT_TRUE(hp->hasFocus());
    QTest::keyClick(hp, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(hp->text(), shown);
    EXPECT_TRUE(state.image == expected);
}

} // namespace
} // namespace halvard
