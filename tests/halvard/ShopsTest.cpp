/*
 * Tests moving slots between stores that lie back to back in the image, each a count byte followed
 * by that many item codes. A slot added to a store comes out of the reserve at the end, and a
 * removed one goes back to it, so the region keeps its total length while the stores between shift
 * by one byte. The helpers build an image from plain lists of codes and read its layout, and the
 * tests then compare the changed image and layout with ones built afresh from the expected lists.
 * Refused changes and item display texts are covered too.
 */
#include "core/Shops.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvard {
namespace {

using Stores = std::vector<std::vector<std::uint8_t>>;

constexpr std::uint32_t kStoreTable = 0x1E000;

// 31 stores: store 0 with 2 slots, the others with 2 to 4, the reserve with 5.
Stores SampleStores() {
    // Store k gets 2 + k % 3 codes starting at 20 + 3k, so store 4 holds 32, 33 and 34. The
    // highest code is 110 in store 29, which fits a byte. Neighbouring stores differ in content,
    // so a shift by one byte shows up in a comparison.
    Stores stores(kStoreCount);
    stores[0] = {10, 11};
    for (std::size_t k = 1; k < kReserveStore; ++k)
        for (std::size_t j = 0; j < 2 + k % 3; ++j)
            stores[k].push_back(static_cast<std::uint8_t>(20 + 3 * k + j));
    stores[kReserveStore] = {1, 2, 3, 4, 5};
    return stores;
}

// The fixture image with `stores` written back to back from the store table.
RomImage ImageWithStores(const Stores& stores) {
    RomImage image = fixture::BuildImage();
    // The offset runs on from store to store without gaps. Store 0 with two codes takes three
    // bytes, so store 1 starts at 0x1E003. A list may hold at most 255 codes, since its size goes
    // into one byte.
    std::uint32_t offset = kStoreTable;
    for (const auto& storeSlots : stores) {
        image[offset++] = static_cast<std::uint8_t>(storeSlots.size());
        for (std::uint8_t code : storeSlots)
            image[offset++] = code;
    }
    return image;
}

StoreLayout LayoutOf(const RomImage& image) {
    StoreLayout layout;
    // The expectation is not fatal, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(ReadStoreLayout(image, kStoreTable, layout));
    return layout;
}

void ExpectStores(const RomImage& image, const StoreLayout& layout, const Stores& stores,
                  const std::string& what) {
    // Two things must agree: the whole image with one built from the expected stores, and the
    // layout updated in place with one read afresh from that image. Right bytes with stale offsets
    // would pass the first check but not the others.
    EXPECT_TRUE(image == ImageWithStores(stores)) << what;
    const StoreLayout read = LayoutOf(image);
    EXPECT_EQ(layout.offsets, read.offsets) << what;
    EXPECT_EQ(layout.slotCounts, read.slotCounts) << what;
}

TEST(StoreSlots, AddThenRemoveRestoresEveryByteButTheReservesLastSlot) {
    const Stores stores = SampleStores();
    RomImage image = ImageWithStores(stores);
    StoreLayout layout = LayoutOf(image);

    ASSERT_TRUE(AddStoreSlot(image, layout, 0));
    Stores added = stores;
    // Store 0 grows from 3 bytes to 4, so store 1 moves from 0x1E003 to 0x1E004. The new slot
    // holds 0. The stores up to the reserve move up one byte, and the reserve's last code, 5, is
    // given up for the room.
    added[0] = {10, 11, 0};
    added[kReserveStore] = {1, 2, 3, 4};
    ExpectStores(image, layout, added, "after Add Slot");
    EXPECT_EQ(layout.offsets[1], kStoreTable + 4);
    EXPECT_EQ(layout.slotCounts[0], 3);
    EXPECT_EQ(layout.slotCounts[kReserveStore], 4);

    ASSERT_TRUE(RemoveStoreSlot(image, layout, 0));
    Stores removed = stores;
    // The reserve moves back down and regains its fifth slot, but the 5 is lost. The slot repeats
    // the code before it, 4.
    removed[kReserveStore] = {1, 2, 3, 4, 4};
    ExpectStores(image, layout, removed, "after Remove Slot");
}

// The stores at the region's start, in its middle and next to the reserve.
TEST(StoreSlots, EveryStoreBeforeTheReserveGivesAndTakesASlot) {
    for (const int store : {0, 1, 14, 28, 29}) {
        const auto k = static_cast<std::size_t>(store);
        const Stores stores = SampleStores();
        const std::string what = "store " + std::to_string(store);

        RomImage image = ImageWithStores(stores);
        StoreLayout layout = LayoutOf(image);
        ASSERT_TRUE(AddStoreSlot(image, layout, store)) << what;
        Stores added = stores;
        added[k].push_back(0);
        added[kReserveStore].pop_back();
        ExpectStores(image, layout, added, what + " add");

        // Removal starts from a fresh image, so it is tested apart from the addition above and the
        // reserve still ends in 5, the code its new slot repeats.
        image = ImageWithStores(stores);
        layout = LayoutOf(image);
        ASSERT_TRUE(RemoveStoreSlot(image, layout, store)) << what;
        Stores removed = stores;
        removed[k].pop_back();
        removed[kReserveStore].push_back(5);
        ExpectStores(image, layout, removed, what + " remove");
    }
}

TEST(StoreSlots, AnEmptyReserveGainsASlotHoldingZero) {
    Stores stores = SampleStores();
    stores[kReserveStore].clear();
    RomImage image = ImageWithStores(stores);
    StoreLayout layout = LayoutOf(image);
    ASSERT_TRUE(RemoveStoreSlot(image, layout, 0));
    Stores removed = stores;
    // With no last code to repeat, the slot the reserve gains is filled with 0. Store 0 loses its
    // last code, 11.
    removed[0] = {10};
    removed[kReserveStore] = {0};
    ExpectStores(image, layout, removed, "remove");
}

TEST(StoreSlots, RefusedChangesLeaveImageAndLayoutAsTheyWere) {
    struct Case {
        const char* name;
        // The two hooks act at different times: this one edits the lists before the image is
        // built, while spoil runs after the layout is read and so can make image and layout
        // disagree.
        std::function<void(Stores&)> stores;
        std::function<void(RomImage&, StoreLayout&)> spoil;
        bool (*operation)(RomImage&, StoreLayout&, int);
        int store;
    };
    const auto none = [](RomImage&, StoreLayout&) {};
    const auto same = [](Stores&) {};
    const Case cases[] = {
        {"add with an empty reserve", [](Stores& s) { s[kReserveStore].clear(); }, none,
         AddStoreSlot, 0},
        {"remove from a store of one slot", [](Stores& s) { s[3] = {7}; }, none, RemoveStoreSlot,
         3},
        {"remove from an empty store", [](Stores& s) { s[3].clear(); }, none, RemoveStoreSlot, 3},
        {"add to a store of 255 slots", [](Stores& s) { s[2].assign(255, 9); }, none, AddStoreSlot,
         2},
        {"remove into a reserve of 255 slots", [](Stores& s) { s[kReserveStore].assign(255, 9); },
         none, RemoveStoreSlot, 0},
        {"add to the reserve", same, none, AddStoreSlot, kReserveStore},
        {"remove from the reserve", same, none, RemoveStoreSlot, kReserveStore},
        {"add to store -1", same, none, AddStoreSlot, -1},
        {"remove from store 31", same, none, RemoveStoreSlot, 31},
        {"a count byte changed behind the layout's back", same,
         [](RomImage& image, StoreLayout& layout) { image[layout.offsets[5]] = 9; }, AddStoreSlot,
         0},
        {"a layout of 30 stores", same,
         [](RomImage&, StoreLayout& layout) {
             // Both vectors lose their last entry, so they stay equally long and it is the number
             // of stores that is wrong.
             layout.offsets.pop_back();
             layout.slotCounts.pop_back();
         },
         RemoveStoreSlot, 0},
        {"stores running past the image's end", same,
         [](RomImage& image, StoreLayout& layout) {
             // The reserve needs six bytes, its count and five codes. Keeping three leaves the
             // count and two codes, so the layout reaches past the image's end.
             image.resize(layout.offsets[kReserveStore] + 3);
         },
         AddStoreSlot, 0},
    };
    for (const Case& c : cases) {
        Stores stores = SampleStores();
        c.stores(stores);
        RomImage image = ImageWithStores(stores);
        StoreLayout layout = LayoutOf(image);
        c.spoil(image, layout);
        // The snapshots are taken after the spoiling, so that only changes made by the refused
        // operation count as differences.
        const RomImage imageBefore = image;
        const StoreLayout layoutBefore = layout;
        EXPECT_FALSE(c.operation(image, layout, c.store)) << c.name;
        EXPECT_TRUE(image == imageBefore) << c.name;
        EXPECT_EQ(layout.offsets, layoutBefore.offsets) << c.name;
        EXPECT_EQ(layout.slotCounts, layoutBefore.slotCounts) << c.name;
    }
}

TEST(StoreItems, AnItemGoesIntoTheChosenSlotOnly) {
    const Stores stores = SampleStores();
    RomImage image = ImageWithStores(stores);
    const StoreLayout layout = LayoutOf(image);
    ASSERT_TRUE(SetStoreItem(image, layout, 4, 1, 99));
    Stores changed = stores;
    changed[4][1] = 99;
    EXPECT_TRUE(image == ImageWithStores(changed));

    // Store 4 has three slots, 0 to 2, so slot 3 is the first one past its end. Each refused call
    // must leave the 99 written above as the only change.
    for (const auto& [store, slot] : {std::pair{4, 3}, {4, -1}, {31, 0}, {-1, 0}}) {
        EXPECT_FALSE(SetStoreItem(image, layout, store, slot, 98)) << store << " " << slot;
        EXPECT_TRUE(image == ImageWithStores(changed)) << store << " " << slot;
    }
}

TEST(StoreItems, ShowCodesAbove128AsEntry128AndMissingEntriesAsUnknown) {
    const CodeList& shipped = fixture::ShippedLists().itemCodes;
    ASSERT_EQ(shipped.size(), 129u);
    // The shortened list ends at code 99 and so lacks entry 128. Code 200 then finds no entry to
    // stand in for it, and the text names the original code 200 and not 128.
    const CodeList shortList(shipped.begin(), shipped.begin() + 100);
    struct Case {
        const CodeList& list;
        std::uint8_t code;
        QString text;
    };
    const Case cases[] = {
        {shipped, 0, shipped[0].name},     {shipped, 127, shipped[127].name},
        {shipped, 128, shipped[128].name}, {shipped, 200, shipped[128].name},
        {shipped, 255, shipped[128].name}, {shortList, 99, shipped[99].name},
        {shortList, 100, "(unknown 100)"}, {shortList, 200, "(unknown 200)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoreItemText(c.list, c.code), c.text) << int{c.code};

    Stores stores = SampleStores();
    stores[7] = {0, 200, 5};
    const RomImage image = ImageWithStores(stores);
    const StoreLayout layout = LayoutOf(image);
    EXPECT_EQ(StoreInventoryTexts(image, layout, shipped, 7),
              QStringList({shipped[0].name, shipped[128].name, shipped[5].name}));
    EXPECT_TRUE(StoreInventoryTexts(image, layout, shipped, 31).isEmpty());
}

} // namespace
} // namespace halvard
