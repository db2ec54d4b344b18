/*
 * Drives the class editing window through its widgets and compares the image after each edit with
 * an expected copy. Selecting a class loads its five-byte record into the fields, option groups
 * and check boxes; a user's change goes straight back into the shared editor state. Tests
 * therefore alter the image or the name list first and select afterwards. Besides the bytes, they
 * cover refused input, the hint for an unsaved rename, the jump to the naming window, and edits
 * made after the record has moved.
 */
#include "core/ClassRecord.h"
#include "core/StatBlockMoves.h"
#include "editors/Class.h"
#include "editors/NamingWindow.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace halvard {
namespace {

using namespace testing_support;

class ClassWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<Class>(state);
        // The window must be shown, because Qt reports a child as visible only when its ancestors
        // are, and the rename hint is tested with isVisible().
        window->show();
    }
    template <typename T> T* C(const QString& name) {
        return Control<T>(window.get(), qPrintable(name));
    }
    // Options are named by group and position, so group "optCounter" with 3 finds "optCounter_3".
    QRadioButton* Option(const char* group, int i) {
        return C<QRadioButton>(QStringLiteral("%1_%2").arg(QLatin1String(group)).arg(i));
    }
    void Select(int c) { C<QComboBox>("cboName")->setCurrentIndex(c); }
    // Works the offset out anew on each call, so it follows the table when it moves. The optional
    // is dereferenced unchecked: pass 0 to 31 only.
    std::uint32_t Record(int c) const { return *classes::RecordOffset(state, c); }

    // Declared before the window that works on it, so that it is destroyed after the window.
    EditorState state = OpenedFixtureState();
    std::unique_ptr<Class> window;
};

TEST_F(ClassWindowTest, NumberFieldsNameTheShownClassesBytesInTheirTooltips) {
    Select(5);
    const auto tip = [](const char* field, std::uint32_t offset) {
        return QStringLiteral("%1: 0x%2, 0 to 255")
            .arg(QLatin1String(field),
                 QString::number(offset, 16).toUpper().rightJustified(6, u'0'));
    };
    EXPECT_EQ(C<QLineEdit>("txtMove")->toolTip(), tip("Move", Record(5)));
    EXPECT_EQ(C<QLineEdit>("txtOtherResistance")->toolTip(),
              tip("Other resistance", Record(5) + 1));
    EXPECT_EQ(C<QLineEdit>("txtMove")->accessibleName(), "Move");
    EXPECT_EQ(C<QLineEdit>("txtOtherResistance")->accessibleName(), "Other Resistance");
}

TEST_F(ClassWindowTest, StartsWithListsFilledAndFieldsAndOptionsDisabled) {
    EXPECT_EQ(window->windowTitle(), "Class");
    EXPECT_EQ(C<QComboBox>("cboName")->count(), 32);
    // No class is chosen at first, so there is no record to edit and the fields and options stay
    // disabled.
    EXPECT_EQ(C<QComboBox>("cboName")->currentIndex(), -1);
    EXPECT_EQ(C<QComboBox>("cboMoveType")->count(), static_cast<int>(state.lists.moveCodes.size()));
    EXPECT_FALSE(C<QLineEdit>("txtMove")->isEnabled());
    EXPECT_FALSE(C<QLineEdit>("txtOtherResistance")->isEnabled());
    EXPECT_FALSE(Option("optCritical", 15)->isEnabled());
    EXPECT_FALSE(Option("optCounter", 0)->isEnabled());
    EXPECT_EQ(Option("optCritical", 7)->text(), "1 / 4");
    EXPECT_EQ(Option("optCritical", 14)->text(), "MP Drain");
    EXPECT_EQ(Option("optDouble", 1)->text(), "1 / 16");
    EXPECT_EQ(C<QCheckBox>("chk50Fire")->text(), "50% Fire");
}

TEST_F(ClassWindowTest, AttackChancesD7SelectTheirOptionsAndAnOptionClickWritesTheByteBack) {
    // 0xD7 is 11 01 0111 in binary: the top two bits give counter 3, the next two double 1, the
    // low four critical 7.
    state.image[Record(4) + 4] = 0xD7;
    Select(4);
    EXPECT_TRUE(Option("optCounter", 3)->isChecked());
    EXPECT_TRUE(Option("optDouble", 1)->isChecked());
    EXPECT_TRUE(Option("optCritical", 7)->isChecked());
    EXPECT_TRUE(Option("optCritical", 0)->isEnabled());
    const RomImage before = state.image;
    for (const char* group : {"optCounter", "optDouble"}) {
        // The std::string makes this compare the text; two const char pointers would compare
        // addresses. The option clicked is the one already checked, so the byte must come out the
        // same.
        Click(Option(group, group == std::string("optCounter") ? 3 : 1));
        EXPECT_EQ(state.image, before) << group;
    }
    Click(Option("optCritical", 7));
    EXPECT_EQ(state.image, before);

    RomImage expected = before;
    // Only the low four bits change, from 7 to 12: 0xD0 + 0x0C. Setting counter 0 next clears the
    // top two bits and leaves 0x1C.
    expected[Record(4) + 4] = 0xDC; // critical kind 12, "Muddle"
    Click(Option("optCritical", 12));
    EXPECT_EQ(state.image, expected);
    expected[Record(4) + 4] = 0x1C; // counter "1 / 32"
    Click(Option("optCounter", 0));
    EXPECT_EQ(state.image, expected);
}

TEST_F(ClassWindowTest, ResistanceBoxesWriteTheSumOfTheirBits) {
    // 0x05 is 0x01 + 0x04, the two boxes checked below. Unchecking both leaves 0, and the two fire
    // boxes then add 0x40 and 0x80, giving 0xC0.
    state.image[Record(2) + 2] = 0x05;
    Select(2);
    EXPECT_TRUE(C<QCheckBox>("chk25Wind")->isChecked());
    EXPECT_TRUE(C<QCheckBox>("chk25Lightning")->isChecked());
    EXPECT_FALSE(C<QCheckBox>("chk50Wind")->isChecked());
    RomImage expected = state.image;
    Click(C<QCheckBox>("chk25Wind"));
    Click(C<QCheckBox>("chk25Lightning"));
    Click(C<QCheckBox>("chk25Fire"));
    Click(C<QCheckBox>("chk50Fire"));
    expected[Record(2) + 2] = 0xC0;
    EXPECT_EQ(state.image, expected);
}

TEST_F(ClassWindowTest, MoveFieldsAndMoveTypeWriteTheirBytes) {
    const std::uint32_t r = Record(7);
    // A code missing from the move list leaves the combo box without a selection instead of
    // showing a wrong entry.
    state.image[r + 3] = 200; // not a move type
    Select(7);
    EXPECT_EQ(C<QComboBox>("cboMoveType")->currentIndex(), -1);
    EXPECT_EQ(C<QLineEdit>("txtMove")->text(), QString::number(state.image[r]));
    EXPECT_EQ(C<QLineEdit>("txtOtherResistance")->text(), QString::number(state.image[r + 1]));

    RomImage expected = state.image;
    MessageRecorder messages;
    TypeInto(C<QLineEdit>("txtMove"), "12");
    Leave(C<QLineEdit>("txtMove"));
    // This field is not left before the comparison, so the byte has to be stored while typing.
    TypeInto(C<QLineEdit>("txtOtherResistance"), "255");
    expected[r] = 12;
    expected[r + 1] = 255;
    EXPECT_EQ(state.image, expected);
    TypeInto(C<QLineEdit>("txtMove"), "256"); // "25" is accepted on the way, 256 refused
    Leave(C<QLineEdit>("txtMove"));
    EXPECT_EQ(messages.texts, QStringList{"Invalid Input"});
    EXPECT_EQ(C<QLineEdit>("txtMove")->text(), "12");
    C<QComboBox>("cboMoveType")->setCurrentIndex(2);
    // The byte takes the code of the chosen entry, not its position. Expecting 12 in the Move byte
    // still also proves that the 25 stored on the way to 256 was taken back.
    expected[r + 3] = state.lists.moveCodes[2].code;
    EXPECT_EQ(state.image, expected);
}

TEST_F(ClassWindowTest, NameIsTheStoredOneWithAHintAfterAnUnsavedRename) {
    Select(2);
    EXPECT_EQ(C<QLineEdit>("txtName")->text(), *classes::StoredName(state.image, 2));
    EXPECT_TRUE(C<QLineEdit>("txtName")->isReadOnly());
    EXPECT_FALSE(C<QLabel>("lblRenameHint")->isVisible());

    // Class names follow 128 other entries in the combined list, so class 3 is entry 131. The
    // image still holds the old name, which the field goes on showing.
    state.itemClassNames.names[128 + 3] = "Newname";
    Select(3);
    EXPECT_EQ(C<QLineEdit>("txtName")->text(), *classes::StoredName(state.image, 3));
    EXPECT_TRUE(C<QLabel>("lblRenameHint")->isVisible());
    EXPECT_TRUE(C<QLabel>("lblRenameHint")->text().contains("Newname"));
}

// Loading a record sets the widgets from code, and their change signals must not be taken for
// edits and written back. Closing the window must not store anything either.
TEST_F(ClassWindowTest, SelectingEveryClassChangesNoByte) {
    const RomImage before = state.image;
    for (int c = 31; c >= 0; --c)
        Select(c);
    window->close();
    EXPECT_EQ(state.image, before);
}

TEST_F(ClassWindowTest, RenameOpensTheItemAndClassNamesAtTheClass) {
    Select(5);
    Click(C<QPushButton>("cmdRename"));
    auto* naming = TopLevelWindow<NameItemClass>();
    ASSERT_NE(naming, nullptr);
    EXPECT_EQ(Control<QComboBox>(naming, "cboName")->currentIndex(), 128 + 5);
    EXPECT_EQ(Control<QLineEdit>(naming, "txtName")->text(), state.lists.classNames[5]);
    delete naming; // closing would only delete it once an event loop runs
}

TEST_F(ClassWindowTest, AnEditAfterTheStatAreaGrewLandsInTheMovedRecord) {
    Select(6);
    const std::uint32_t before = Record(6);
    // The class table lies behind the stat area, so an added block shifts the record while the
    // window still shows class 6. The window has to look the offset up when it writes; one kept
    // from the selection would hit the old place.
    ASSERT_TRUE(AddStatBlock(state, 11).moved); // the fixture's character 2 takes no further block
    ASSERT_NE(Record(6), before);
    RomImage expected = state.image;
    TypeInto(C<QLineEdit>("txtMove"), "9");
    expected[Record(6)] = 9;
    EXPECT_EQ(state.image, expected);
}

} // namespace
} // namespace halvard
