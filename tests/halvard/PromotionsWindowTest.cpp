/*
 * Drives the promotions window through its list, combo boxes, count field and button, and checks
 * both the image and what the window shows. Selecting a pair fills the combo boxes, choosing
 * another entry writes to the image, and reallocating rewrites the table and fills the list again.
 * The fixture keeps one EditorState that all windows of a test share, and a recorder answers
 * message boxes and hands back their texts. A test that alters the image for the window to read
 * must call Open again, because SetUp has already opened one.
 */
#include "editors/Promotions.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"
#include "UserPicks.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace halvard {
namespace {

using namespace testing_support;

// Holds the basic count N. The basic "from" bytes start at kTable + 1, and the special count M
// lies at kTable + 2 + 2 * N, which is kTable + 26 in the fixture.
constexpr std::uint32_t kTable = 0x21046;

// The fixture's table: 12 basic pairs j -> 12 + j, 5 special pairs 24 + j -> 27 + j, and five
// special promotion items 100 to 104 from 0x2106D.
class PromotionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    // Replaces any earlier window, so the table is read afresh. The window has to be shown because
    // isVisible, used by SpecialShown, is false for a control in a hidden window.
    void Open() {
        window = std::make_unique<Promotions>(state);
        window->show();
    }
    // A second window over the same image.
    std::unique_ptr<Promotions> OpenAnother() {
        // The caller owns the result. Held in a local variable of the test body, it is gone before
        // the fixture's state is destroyed.
        auto other = std::make_unique<Promotions>(state);
        other->show();
        return other;
    }
    template <typename T> T* C(const char* name) { return Control<T>(window.get(), name); }
    QListWidget* List() { return C<QListWidget>("List"); }
    void ClickPair(int i) { ClickPairIn(window.get(), i); }
    static void ClickPairIn(Promotions* in, int i) {
        ClickEntry(Control<QListWidget>(in, "List"), i);
    }
    bool SpecialShown() { return C<QComboBox>("cboSpecial")->isVisible(); }
    // Returns the texts of the message boxes in the order they appeared. The default answer No
    // declines the rebuild question, so a test that wants an irregular table rebuilt must pass
    // Yes.
    QStringList Reallocate(const QString& text,
                           QMessageBox::StandardButton answer = QMessageBox::No) {
        MessageRecorder messages;
        messages.answer = answer;
        TypeInto(C<QLineEdit>("ClassNumber"), text);
        Click(C<QPushButton>("cmdReallocate"));
        return messages.texts;
    }
    QString Names(int from, int to) const {
        return state.lists.classNames[from] + " to " + state.lists.classNames[to];
    }

    // Declared before the window so that it is built first and destroyed last.
    EditorState state = OpenedFixtureState();
    std::unique_ptr<Promotions> window;
};

TEST_F(PromotionsWindowTest, ListsBasicPairsThenSpecialOnes) {
    EXPECT_EQ(window->windowTitle(), "Promotions");
    ASSERT_EQ(List()->count(), 17);
    EXPECT_EQ(List()->item(0)->text(), Names(0, 12));
    EXPECT_EQ(List()->item(11)->text(), Names(11, 23));
    EXPECT_EQ(List()->item(12)->text(), Names(24, 27));
    EXPECT_EQ(List()->item(16)->text(), Names(28, 31));
    EXPECT_EQ(C<QLineEdit>("ClassNumber")->text(), "12");
    // No pair is selected yet, so there is nothing the class boxes could change.
    EXPECT_FALSE(C<QComboBox>("cboClass")->isEnabled());
    EXPECT_FALSE(C<QComboBox>("cboPromotion")->isEnabled());
    EXPECT_FALSE(SpecialShown());
}

// A list that takes the focus marks its first entry without selecting it: no pair is shown
// until the user selects one.
TEST_F(PromotionsWindowTest, GivingTheListTheFocusShowsNoPair) {
    // Keyboard focus reaches a widget only in the active window; without this line hasFocus could
    // stay false.
    QApplication::setActiveWindow(window.get());
    List()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(List()->hasFocus());
    ASSERT_TRUE(List()->selectedItems().isEmpty());
    for (const char* name : {"cboClass", "cboPromotion"}) {
        EXPECT_FALSE(C<QComboBox>(name)->isEnabled()) << name;
        EXPECT_EQ(C<QComboBox>(name)->currentIndex(), -1) << name;
    }

    // Moving down with the keyboard selects a pair.
    QTest::keyClick(List(), Qt::Key_Down);
    // The test does not fix which row the key reaches and takes it as its own expectation. Row j
    // holds the classes j and j + 12 only among the basic pairs, so this works for rows 0 to 11.
    const int shown = List()->currentRow();
    ASSERT_GE(shown, 0);
    EXPECT_TRUE(C<QComboBox>("cboClass")->isEnabled());
    EXPECT_EQ(C<QComboBox>("cboClass")->currentIndex(), shown);
    EXPECT_EQ(C<QComboBox>("cboPromotion")->currentIndex(), shown + 12);
}

// Every store finds the table's counts and the pair's place again: a window listed before
// another one reallocated the table writes where the pair lies now.
TEST_F(PromotionsWindowTest, AWindowOpenAcrossAReallocationWritesAtThePairsNewPlace) {
    std::unique_ptr<Promotions> second = OpenAnother();
    EXPECT_EQ(Reallocate("4"), QStringList{"Reallocation Successful"});
    // Taken after the reallocation, so the offsets read from it are the new ones and not those the
    // second window saw.
    RomImage expected = state.image;
    const auto table = promotion::ReadTable(expected);
    ASSERT_TRUE(table);

    // Pair 8, basic when the second window listed it, is now the fifth special pair.
    ClickPairIn(second.get(), 8);
    EXPECT_EQ(Control<QComboBox>(second.get(), "cboClass")->currentIndex(), 8);
    EXPECT_EQ(Control<QComboBox>(second.get(), "cboPromotion")->currentIndex(), 20);
    PickEntry(Control<QComboBox>(second.get(), "cboPromotion"), 2);
    PickEntry(Control<QComboBox>(second.get(), "cboClass"), 30);
    // With N = 4 and M = 13 the special "from" bytes start at 0x21051, so pair 8 has 0x21055 and,
    // 14 further, 0x21063. Its old places 0x2104F and 0x2105C now belong to pairs 3 and 15 and
    // must keep their values.
    expected[table->pairs[8].toOffset] = 2;
    expected[table->pairs[8].fromOffset] = 30;
    EXPECT_EQ(state.image, expected);
    // Its list stays as it was read, with the pair's new text.
    EXPECT_EQ(Control<QListWidget>(second.get(), "List")->item(8)->text(), Names(30, 2));
    EXPECT_EQ(Control<QLineEdit>(second.get(), "ClassNumber")->text(), "12");
}

TEST_F(PromotionsWindowTest, ChoosingClassesRewritesThePairAndItsText) {
    const RomImage before = state.image;
    ClickPair(3);
    // Filling the boxes for the selected pair must not count as a change to store.
    EXPECT_EQ(state.image, before);
    EXPECT_TRUE(C<QComboBox>("cboClass")->isEnabled());
    EXPECT_EQ(C<QComboBox>("cboClass")->currentIndex(), 3);
    EXPECT_EQ(C<QComboBox>("cboPromotion")->currentIndex(), 15);
    EXPECT_FALSE(SpecialShown());

    RomImage expected = before;
    // The entry's index is the class number itself, and it goes into the image as the pair's byte.
    C<QComboBox>("cboPromotion")->setCurrentIndex(30);
    expected[kTable + 1 + 3 + 13] = 30;
    C<QComboBox>("cboClass")->setCurrentIndex(1);
    expected[kTable + 1 + 3] = 1;
    EXPECT_EQ(state.image, expected);
    EXPECT_EQ(List()->item(3)->text(), Names(1, 30));

    // A special pair's "to" byte lies M + 1 behind its "from" byte.
    ClickPair(14);
    EXPECT_EQ(C<QComboBox>("cboPromotion")->currentIndex(), 29);
    C<QComboBox>("cboPromotion")->setCurrentIndex(0);
    // kTable + 27 is the first special "from" byte, 2 picks the third special pair, and M + 1 = 6
    // leads to its "to" byte at 0x21069.
    expected[kTable + 27 + 2 + 6] = 0;
    EXPECT_EQ(state.image, expected);
}

TEST_F(PromotionsWindowTest, SpecialPairsWithAnItemShowItAndTakeAnother) {
    // K = 2 gives only pairs 12 and 13 an item, although all five item bytes are still in the
    // image.
    state.image[0x2106C] = 2;
    Open();
    ClickPair(12);
    EXPECT_TRUE(SpecialShown());
    EXPECT_EQ(C<QComboBox>("cboSpecial")->currentIndex(), 100);
    ClickPair(13);
    EXPECT_TRUE(SpecialShown());
    EXPECT_EQ(C<QComboBox>("cboSpecial")->currentIndex(), 101);
    RomImage expected = state.image;
    C<QComboBox>("cboSpecial")->setCurrentIndex(50);
    // Pair 13 is the second special pair, so its item lies one behind 0x2106D.
    expected[0x2106E] = 50;
    EXPECT_EQ(state.image, expected);
    ClickPair(14);
    EXPECT_FALSE(SpecialShown());
    ClickPair(2);
    EXPECT_FALSE(SpecialShown());
    // Hiding the item box for pairs 14 and 2 must not store anything either.
    EXPECT_EQ(state.image, expected);
}

TEST_F(PromotionsWindowTest, ReallocatingTo17MakesEveryPairBasic) {
    RomImage expected = state.image;
    // All 17 "from" classes now stand between the two N bytes, the "to" classes follow, and M and
    // its repeat are both 0.
    fixture::PokeBytes(expected, kTable,
                       {17, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 24, 25, 26, 27, 28, 17,
                        12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 27, 28, 29, 30, 31, 0,  0});
    EXPECT_EQ(Reallocate("17"), QStringList{"Reallocation Successful"});
    EXPECT_EQ(state.image, expected);
    EXPECT_EQ(state.image[0x2106A], 0);
    ASSERT_EQ(List()->count(), 17);
    EXPECT_EQ(List()->item(16)->text(), Names(28, 31));
    EXPECT_EQ(C<QLineEdit>("ClassNumber")->text(), "17");
    // The item count and the items still lie behind the table, but pair 16 is basic now and so has
    // no item to show.
    ClickPair(16);
    EXPECT_FALSE(SpecialShown());
}

TEST_F(PromotionsWindowTest, RefusedCountsLeaveTheTableAndTheCurrentCountRewritesIt) {
    const RomImage before = state.image;
    const std::pair<const char*, const char*> refused[] = {
        {"0", "Value out of range"},
        {"18", "Value out of range"},
        {"40000", "Value out of range"},
        {"abc", "Requires numeric"},
    };
    for (const auto& [text, message] : refused) {
        EXPECT_EQ(Reallocate(text), QStringList{message}) << text;
        EXPECT_EQ(state.image, before) << text;
    }
    // Asking for the count already in use is no error: it reports success and leaves equal bytes.
    EXPECT_EQ(Reallocate("12"), QStringList{"Reallocation Successful"});
    EXPECT_EQ(state.image, before);

    EXPECT_EQ(Reallocate("3.5"), QStringList{"Reallocation Successful"});
    EXPECT_EQ(state.image[kTable], 4);
    // The field is filled with the count now in use, not with the text that was typed.
    EXPECT_EQ(C<QLineEdit>("ClassNumber")->text(), "4");
    EXPECT_EQ(List()->item(4)->text(), Names(4, 16)); // now the first special pair
}

TEST_F(PromotionsWindowTest, AnIrregularTableIsRebuiltOnlyWhenTheUserAgrees) {
    state.image[kTable + 2 + 24] = 4; // M = 4 where 17 - N is 5
    Open();
    // The window lists the table as it stands: 12 + 4 = 16 pairs.
    EXPECT_EQ(List()->count(), 16);
    const RomImage before = state.image;
    const QStringList declined = Reallocate("12");
    // Only the question appears. Answering No ends the reallocation before any byte is written,
    // and no success is reported.
    ASSERT_EQ(declined.size(), 1);
    EXPECT_TRUE(declined[0].contains("Rebuild the table?"));
    EXPECT_EQ(state.image, before);
    const QStringList agreed = Reallocate("12", QMessageBox::Yes);
    // The question comes first, then the report; the rebuild also puts M back to 5.
    ASSERT_EQ(agreed.size(), 2);
    EXPECT_EQ(agreed[1], "Reallocation Successful");
    EXPECT_EQ(state.image[kTable + 2 + 24], 5);
    EXPECT_EQ(List()->count(), 17);
}

} // namespace
} // namespace halvard
