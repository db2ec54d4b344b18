/*
 * Drives the shops editor window through its widgets and checks both what it shows and what it
 * writes to the shared EditorState. The fixture reads the store layout into the state, opens the
 * window on it and finds controls by name. A test then selects a store, clicks buttons or list
 * rows, and compares the inventory list, the image bytes and the layout with what it expects.
 */
#include "core/Shops.h"
#include "editors/Shops.h"

#include "EditorTestSupport.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace halvard {
namespace {

using namespace testing_support;

class ShopsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store layout, as the open operation reads it.
        ASSERT_TRUE(ReadStoreLayout(state.image, state.lists.storeTableOffset, state.stores));
        // The layout has to be in the state first, as the window works from it.
        window = std::make_unique<Shops>(state);
        window->show();
    }
    template <typename T> T* C(const char* name) { return Control<T>(window.get(), name); }
    void SelectStore(int store) { C<QComboBox>("cboName")->setCurrentIndex(store); }
    void ClickEntry(const char* list, int row) {
        testing_support::ClickEntry(C<QListWidget>(list), row);
    }
    // Reads the texts from the list widget and not from the image, so a window that changed the
    // bytes but did not refresh its list is caught.
    QStringList Inventory() {
        QStringList texts;
        auto* list = C<QListWidget>("lstInventory");
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
    QString ItemName(int code) const {
        return state.lists.itemCodes[static_cast<std::size_t>(code)].name;
    }
    // Gives the offset of the store's count byte. Slot n is therefore at Store(store) + 1 + n.
    std::uint32_t Store(int store) const {
        return state.stores.offsets[static_cast<std::size_t>(store)];
    }

    // Declared before the window, so it is destroyed after it and outlives the window that uses
    // it.
    EditorState state = OpenedFixtureState();
    std::unique_ptr<Shops> window;
};

TEST_F(ShopsWindowTest, ShowsAStoresSlotsAndOnlyTheReserveKeepsItsSlotsFixed) {
    EXPECT_EQ(C<QComboBox>("cboName")->count(), 31);
    EXPECT_EQ(C<QComboBox>("cboName")->itemText(4), state.lists.storeNames[4]);
    EXPECT_EQ(C<QListWidget>("lstItems")->count(), static_cast<int>(state.lists.itemCodes.size()));
    // Both slot buttons start out disabled, before the test has selected a store.
    EXPECT_FALSE(C<QPushButton>("cmdAddSlot")->isEnabled());
    EXPECT_FALSE(C<QPushButton>("cmdRemoveSlot")->isEnabled());

    // Store 1: six slots; a byte above 128 shows entry 128.
    fixture::PokeBytes(state.image, Store(1) + 1, {0, 5, 128, 129, 200, 255});
    // The bytes were changed behind the window's back, so the selection must come after them for
    // the list to be filled from the new values.
    SelectStore(1);
    EXPECT_EQ(Inventory(), (QStringList{ItemName(0), ItemName(5), ItemName(128), ItemName(128),
                                        ItemName(128), ItemName(128)}));
    EXPECT_TRUE(C<QPushButton>("cmdAddSlot")->isEnabled());
    EXPECT_TRUE(C<QPushButton>("cmdRemoveSlot")->isEnabled());
    SelectStore(30);
    EXPECT_EQ(Inventory().size(), 5);
    EXPECT_FALSE(C<QPushButton>("cmdAddSlot")->isEnabled());
    EXPECT_FALSE(C<QPushButton>("cmdRemoveSlot")->isEnabled());
}

TEST_F(ShopsWindowTest, AddThenRemoveSlotRestoresEveryByteButTheReservesLastSlot) {
    const RomImage before = state.image;
    const std::uint32_t reserve = Store(30);
    SelectStore(1);
    const QStringList shown = Inventory();
    Click(C<QPushButton>("cmdAddSlot"));
    EXPECT_EQ(Inventory(), shown + QStringList{ItemName(0)});
    // The added slot pushes the reserve's start up one byte and takes one of its five slots, so
    // its end stays where it was.
    EXPECT_EQ(Store(30), reserve + 1);
    EXPECT_EQ(state.stores.slotCounts[30], 4);

    Click(C<QPushButton>("cmdRemoveSlot"));
    EXPECT_EQ(Inventory(), shown);
    RomImage expected = before;
    expected[reserve + 5] = before[reserve + 4]; // the fifth slot repeats the fourth item
    EXPECT_TRUE(state.image == expected);
    EXPECT_EQ(Store(30), reserve);
    EXPECT_EQ(state.stores.slotCounts[30], 5);

    // Store 0 holds one slot, which it keeps.
    SelectStore(0);
    Click(C<QPushButton>("cmdRemoveSlot"));
    EXPECT_TRUE(state.image == expected);
    EXPECT_EQ(Inventory().size(), 1);
}

TEST_F(ShopsWindowTest, AddPutsTheChosenItemIntoTheChosenSlot) {
    SelectStore(3);
    // The copy is taken after the selection, and the second half of the test measures against it
    // as well.
    const RomImage before = state.image;
    ClickEntry("lstItems", 9);
    Click(C<QPushButton>("cmdAdd")); // no slot chosen: nothing happens
    EXPECT_TRUE(state.image == before);

    ClickEntry("lstInventory", 1);
    Click(C<QPushButton>("cmdAdd"));
    RomImage expected = before;
    // The count byte comes first, so slot 1 is two bytes past the store's start. The byte written
    // is the list entry's code, not the row that was clicked.
    expected[Store(3) + 2] = state.lists.itemCodes[9].code;
    EXPECT_TRUE(state.image == expected);
    EXPECT_EQ(Inventory()[1], ItemName(9));
}

} // namespace
} // namespace halvard
