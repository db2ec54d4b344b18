/*
 * Drives the item editor's window through its controls and checks the bytes that land in the open
 * image. Each test pokes or reads one item's record in the fixture state, selects that item so the
 * window loads it, then ticks, types or picks entries and compares the image. Window and test
 * share one state object, so an edit shows in the image at once, while a byte poked behind the
 * window's back shows only after the item is selected again.
 */
#include "core/ItemRecord.h"
#include "editors/Item.h"
#include "editors/NamingWindow.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace halvard {
namespace {

using namespace testing_support;

// Gives each test a fresh opened fixture image and a visible window over it with no item selected
// yet, so a test can still poke a record before its first Select.
class ItemWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<Item>(state);
        window->show();
    }
    template <typename T> T* C(const char* name) { return Control<T>(window.get(), name); }
    QLineEdit* Field(const char* name) { return C<QLineEdit>(name); }
    // Start of item i's record in the image. Tests add a field's offset to it.
    std::uint32_t Record(int i) const { return state.itemOffsets[static_cast<std::size_t>(i)]; }
    // Qt signals a change only when the index differs, so selecting the item already shown reloads
    // nothing. Tests that need a fresh read go to a neighbouring item and back.
    void Select(int i) { C<QComboBox>("cboName")->setCurrentIndex(i); }
    void ClickLabel(const char* name) { QTest::mouseClick(C<QLabel>(name), Qt::LeftButton); }

    // Declared before the window, so it is destroyed after it: the window works on this very
    // object.
    EditorState state = OpenedFixtureState();
    std::unique_ptr<Item> window;
};

// With no current item there is no record to write to, so the number fields must stay disabled
// until one is picked.
TEST_F(ItemWindowTest, StartsWithListsFilledAndFieldsDisabled) {
    EXPECT_EQ(window->windowTitle(), "Items");
    EXPECT_EQ(C<QComboBox>("cboName")->count(), 128);
    EXPECT_EQ(C<QComboBox>("cboName")->currentIndex(), -1);
    EXPECT_FALSE(C<QComboBox>("cboNameSorted")->isVisible());
    EXPECT_EQ(C<QComboBox>("cboType")->count(), static_cast<int>(state.lists.itemTypeCodes.size()));
    EXPECT_EQ(C<QCheckBox>("chkClass_31")->text(), state.lists.classNames[31]);
    for (const char* name :
         {"txtAttribute1", "txtAttribute2", "txtMinRange", "txtMaxRange", "txtValue"})
        EXPECT_FALSE(Field(name)->isEnabled()) << name;
}

// Loading sets many controls from code, and none of those changes may be taken for a user's edit
// and stored.
TEST_F(ItemWindowTest, ShowingAnItemFillsEveryControlAndWritesNothing) {
    const std::uint32_t r = Record(9);
    // Bytes 0 to 3 are the class bits, 4 the maximum range, 5 the minimum, 6 and 7 the value
    // (0x012C = 300), 11 and 13 the two attributes.
    fixture::PokeBytes(state.image, r,
                       {0x81, 0x00, 0x00, 0x01, 2, 1, 0x01, 0x2C, 0, 0, 0, 17, 0, 250, 0xAA, 0xBB});
    state.image[r + item::kType.offset] = state.lists.itemTypeCodes[2].code;
    state.image[r + item::kSpell.offset] = 0xEE; // not in the spell list
    state.image[r + item::kAttributeCode1.offset] = state.lists.attributeCodes[1].code;
    state.image[r + item::kAttributeCode2.offset] = state.lists.attributeCodes[3].code;
    // Copied after the last poke and before the selection, so any difference comes from showing
    // the item. The unlisted spell 0xEE must survive although its list shows no entry.
    const RomImage before = state.image;

    Select(9);
    EXPECT_TRUE(state.image == before);
    EXPECT_EQ(C<QComboBox>("cboType")->currentIndex(), 2);
    EXPECT_EQ(C<QComboBox>("cboSpell")->currentIndex(), -1);
    EXPECT_EQ(C<QComboBox>("cboAttributeCode1")->currentIndex(), 1);
    EXPECT_EQ(C<QComboBox>("cboAttributeCode2")->currentIndex(), 3);
    EXPECT_EQ(Field("txtValue")->text(), "300");
    EXPECT_EQ(Field("txtMinRange")->text(), "1");
    EXPECT_EQ(Field("txtMaxRange")->text(), "2");
    EXPECT_EQ(Field("txtAttribute1")->text(), "17");
    EXPECT_EQ(Field("txtAttribute2")->text(), "250");
    EXPECT_TRUE(Field("txtValue")->isEnabled());
    for (int k = 0; k < 32; ++k) {
        // Class k is bit k % 8 of byte k / 8, lowest bit first: 0x81 in byte 0 gives classes 0 and
        // 7, 0x01 in byte 3 gives class 24.
        const bool ticked = k == 0 || k == 7 || k == 24;
        EXPECT_EQ(C<QCheckBox>(qPrintable(QStringLiteral("chkClass_%1").arg(k)))->isChecked(),
                  ticked)
            << k;
    }

    // A byte above the one-character limit is shown whole.
    state.image[r + item::kMaxRange.offset] = 255;
    // Item 9 is already current, so leaving it and coming back is what makes the window read the
    // new 255.
    Select(8);
    Select(9);
    EXPECT_EQ(Field("txtMaxRange")->text(), "255");
    EXPECT_EQ(state.image[r + item::kMaxRange.offset], 255);
}

TEST_F(ItemWindowTest, TickingAClassAndChoosingListEntriesWriteTheirBytes) {
    const std::uint32_t r = Record(4);
    fixture::PokeBytes(state.image, r, {0x81, 0x00, 0x00, 0x01});
    Select(4);
    Click(C<QCheckBox>("chkClass_1"));
    // Class 1 is bit 1 of byte 0: 0x81 | 0x02 = 0x83. Comparing all four bytes also shows that the
    // other classes keep their bits.
    EXPECT_EQ(RomImage(state.image.begin() + r, state.image.begin() + r + 4),
              (RomImage{0x83, 0x00, 0x00, 0x01}));
    Click(C<QCheckBox>("chkClass_24"));
    EXPECT_EQ(state.image[r + 3], 0x00);

    struct Case {
        const char* list;
        std::uint32_t field;
        const CodeList& codes;
    };
    const Case cases[] = {
        {"cboType", item::kType.offset, state.lists.itemTypeCodes},
        {"cboSpell", item::kSpell.offset, state.lists.spellCodes},
        {"cboAttributeCode1", item::kAttributeCode1.offset, state.lists.attributeCodes},
        {"cboAttributeCode2", item::kAttributeCode2.offset, state.lists.attributeCodes},
    };
    // What is stored is the chosen entry's code, not its position in the list.
    for (const Case& c : cases) {
        const int last = static_cast<int>(c.codes.size()) - 1;
        C<QComboBox>(c.list)->setCurrentIndex(last);
        EXPECT_EQ(state.image[r + c.field], c.codes[static_cast<std::size_t>(last)].code) << c.list;
    }
}

TEST_F(ItemWindowTest, ValueIsAWordStoredHighByteFirst) {
    const std::uint32_t r = Record(0);
    Select(0);
    MessageRecorder messages;
    TypeInto(Field("txtValue"), "300");
    EXPECT_EQ(state.image[r + 6], 0x01);
    EXPECT_EQ(state.image[r + 7], 0x2C);
    TypeInto(Field("txtValue"), "65535");
    EXPECT_EQ(state.image[r + 6], 0xFF);
    EXPECT_EQ(state.image[r + 7], 0xFF);
    Leave(Field("txtValue"));
    // 300.5 lies halfway and goes to the even neighbour, 300; rounding halves up would store 301,
    // or 0x012D. The field shows the rounded number once it is left.
    TypeInto(Field("txtValue"), "300.5");
    Leave(Field("txtValue"));
    EXPECT_EQ(state.image[r + 6], 0x01);
    EXPECT_EQ(state.image[r + 7], 0x2C); // rounds to 300
    EXPECT_EQ(Field("txtValue")->text(), "300");
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(ItemWindowTest, AttributesRoundHalvesToEven) {
    const std::uint32_t r = Record(2);
    Select(2);
    // 2.5 goes down to 2 and 3.5 up to 4, so neither plain rounding up nor cutting off passes
    // both. Text that is no number, such as "12a", leaves the byte at the 4 stored before.
    Field("txtAttribute1")->setText("2.5");
    EXPECT_EQ(state.image[r + item::kAttribute1.offset], 2);
    Field("txtAttribute2")->setText("3.5");
    EXPECT_EQ(state.image[r + item::kAttribute2.offset], 4);
    Field("txtAttribute2")->setText("12a");
    EXPECT_EQ(state.image[r + item::kAttribute2.offset], 4);
}

TEST_F(ItemWindowTest, RangesTakeZeroToThreeWithTheirOwnMessageAbove) {
    const std::uint32_t r = Record(1);
    Select(1);
    struct Case {
        const char* field;
        std::uint32_t offset;
        const char* text;
        int stored;
        QStringList messages;
    };
    // The order matters: a refused text must leave the value stored by the row before it, so "4"
    // keeps 3, "x" keeps 0 and "9" keeps 2. Too large a number and a non-number differ in the
    // capital of their message.
    const Case cases[] = {
        {"txtMaxRange", item::kMaxRange.offset, "3", 3, {}},
        {"txtMaxRange", item::kMaxRange.offset, "4", 3, {"Invalid input"}},
        {"txtMinRange", item::kMinRange.offset, "0", 0, {}},
        {"txtMinRange", item::kMinRange.offset, "x", 0, {"Invalid Input"}},
        {"txtMinRange", item::kMinRange.offset, "2", 2, {}},
        {"txtMinRange", item::kMinRange.offset, "9", 2, {"Invalid input"}},
    };
    for (const Case& c : cases) {
        // A new recorder for each row keeps one row's messages out of the next comparison.
        MessageRecorder messages;
        TypeInto(Field(c.field), c.text);
        EXPECT_EQ(state.image[r + c.offset], c.stored) << c.field << " " << c.text;
        Leave(Field(c.field));
        EXPECT_EQ(messages.texts, c.messages) << c.field << " " << c.text;
        EXPECT_EQ(state.image[r + c.offset], c.stored) << c.field << " " << c.text;
    }
    // Typing stops at one character.
    TypeInto(Field("txtMaxRange"), "12");
    EXPECT_EQ(Field("txtMaxRange")->text(), "1");
}

TEST_F(ItemWindowTest, CaptionLabelsShowTheirByteInTheTitle) {
    const std::uint32_t r = Record(3);
    state.image[r + item::kType.offset] = 12;
    state.image[r + item::kSpell.offset] = 200;
    state.image[r + item::kAttributeCode1.offset] = 0;
    state.image[r + item::kAttributeCode2.offset] = 7;
    Select(3);
    const std::pair<const char*, const char*> cases[] = {
        {"lblType", "Items - 12"},
        {"lblSpell", "Items - 200"},
        {"lblAttribute1", "Items - 0"},
        {"lblAttribute2", "Items - 7"},
    };
    // Each click replaces the number in the title instead of adding to it, and the byte is written
    // in decimal.
    for (const auto& [label, title] : cases) {
        ClickLabel(label);
        EXPECT_EQ(window->windowTitle(), title);
    }
}

TEST_F(ItemWindowTest, SortedListHoldsEveryItemAndSwitchingKeepsTheItemShown) {
    // The three names are equal but for case, so they must stay in item order: 5, 6, 7. A
    // case-sensitive sort would give 5, 7, 6.
    state.lists.itemNames[5] = "Aaa Twin";
    state.lists.itemNames[6] = "aaa twin";
    state.lists.itemNames[7] = "Aaa Twin";
    state.image[Record(7) + item::kAttribute1.offset] = 77;
    state.image[Record(5) + item::kAttribute1.offset] = 55;
    // A second window is built here because the sorted list must be filled from the names just
    // changed.
    Item window2(state);
    window2.show();
    auto* sorted = Control<QComboBox>(&window2, "cboNameSorted");
    ASSERT_EQ(sorted->count(), 128);
    EXPECT_EQ(sorted->itemText(0), "Aaa Twin");
    EXPECT_EQ(sorted->itemData(0).toInt(), 5);
    EXPECT_EQ(sorted->itemData(1).toInt(), 6);
    EXPECT_EQ(sorted->itemData(2).toInt(), 7);

    Click(Control<QPushButton>(&window2, "cmdSortName"));
    EXPECT_TRUE(sorted->isVisible());
    EXPECT_FALSE(Control<QComboBox>(&window2, "cboName")->isVisible());
    EXPECT_FALSE(Control<QPushButton>(&window2, "cmdRename")->isEnabled());
    // A sorted entry carries its item number as data: entry 2 is item 7, whose attribute is 77,
    // and entry 0 is item 5, with 55.
    sorted->setCurrentIndex(2);
    EXPECT_EQ(Control<QLineEdit>(&window2, "txtAttribute1")->text(), "77");
    sorted->setCurrentIndex(0);
    EXPECT_EQ(Control<QLineEdit>(&window2, "txtAttribute1")->text(), "55");

    Click(Control<QPushButton>(&window2, "cmdSortIndex"));
    EXPECT_FALSE(sorted->isVisible());
    EXPECT_TRUE(Control<QPushButton>(&window2, "cmdRename")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(&window2, "txtAttribute1")->text(), "55");
}

TEST_F(ItemWindowTest, RenameOpensANamingWindowAtTheItem) {
    Select(11);
    Click(C<QPushButton>("cmdRename"));
    // The click returns while the naming window is still open, so the test can look it up and
    // inspect it.
    auto* naming = TopLevelWindow<NameItemClass>();
    ASSERT_NE(naming, nullptr);
    EXPECT_EQ(Control<QComboBox>(naming, "cboName")->currentIndex(), 11);
    EXPECT_EQ(Control<QLineEdit>(naming, "txtName")->text(), state.lists.itemNames[11]);
    naming->close(); // deletes itself
}

TEST_F(ItemWindowTest, ARecordShownBeforeAShorterImageWasOpenedIsNotWritten) {
    const std::uint32_t r = Record(127);
    Select(127);
    // The image now ends after byte 7 of the record. The class bits and the value would still fit,
    // yet they must not be written either: a record that is not wholly inside the image is left
    // alone. The comparison covers the length too, so the image may not grow.
    state.image = RomImage(r + 8, 0); // another, shorter file opened meanwhile
    TypeInto(Field("txtAttribute2"), "9");
    Click(C<QCheckBox>("chkClass_0"));
    C<QComboBox>("cboSpell")->setCurrentIndex(1);
    TypeInto(Field("txtValue"), "5");
    EXPECT_EQ(state.image, RomImage(r + 8, 0));
}

TEST_F(ItemWindowTest, TwoWindowsWorkSideBySideOverOneImage) {
    Item other(state);
    other.show();
    const std::uint32_t r = Record(20);
    Select(20);
    Control<QComboBox>(&other, "cboName")->setCurrentIndex(20);
    // Both windows loaded item 20 before either edit. If the second wrote back its whole record
    // instead of the one byte edited, its old first attribute would overwrite the 42.
    TypeInto(Field("txtAttribute1"), "42");
    TypeInto(Control<QLineEdit>(&other, "txtAttribute2"), "43");
    EXPECT_EQ(state.image[r + item::kAttribute1.offset], 42);
    EXPECT_EQ(state.image[r + item::kAttribute2.offset], 43);
    // Each shows what it last read; selecting again reads the other's change.
    const QString shownBefore = Control<QLineEdit>(&other, "txtAttribute1")->text();
    EXPECT_NE(shownBefore, "42");
    Select(21);
    Select(20);
    EXPECT_EQ(Field("txtAttribute2")->text(), "43");
    Control<QComboBox>(&other, "cboName")->setCurrentIndex(21);
    Control<QComboBox>(&other, "cboName")->setCurrentIndex(20);
    EXPECT_EQ(Control<QLineEdit>(&other, "txtAttribute1")->text(), "42");
}

} // namespace
} // namespace halvard
