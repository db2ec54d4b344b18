/*
 * Checks how the promotion table in a ROM image is read, edited and divided anew between basic and
 * special pairs. Each of the two blocks is laid out as count, "from" bytes, the count again, "to"
 * bytes. ReadTable turns this into pairs with absolute offsets, and the item and pair functions
 * work from that result, while Reallocate takes just the image and a new basic count. Edits are
 * made on copies of one shared fixture and checked by comparing whole images, so a stray write
 * anywhere shows up.
 */
#include "core/Promotions.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

using namespace promotion;

// The fixture's table: 12 basic pairs c -> c + 12, 5 special pairs 24 + j -> 27 + j, and the
// items 100 to 104 of the special pairs.
const RomImage& FixtureImage() {
    // Built once, on the first call, and handed out const; a test that edits the image must take
    // its own copy.
    static const RomImage image = fixture::BuildImage();
    return image;
}

TEST(Promotions, ReadsBasicAndSpecialPairsAndTheItems) {
    const auto table = ReadTable(FixtureImage());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->basicCount, 12);
    EXPECT_EQ(table->specialCount, 5);
    ASSERT_EQ(table->pairs.size(), 17u);
    for (int i = 0; i < 12; ++i) {
        const Pair& pair = table->pairs[static_cast<std::size_t>(i)];
        // The basic count sits at 0x21046, so the "from" bytes start one further; a "to" byte lies
        // 12 values and the repeated count later, hence 13.
        EXPECT_EQ(pair.fromOffset, 0x21047u + i);
        EXPECT_EQ(pair.toOffset, pair.fromOffset + 13);
        EXPECT_EQ(pair.from, i);
        EXPECT_EQ(pair.to, i + 12);
    }
    for (int j = 0; j < 5; ++j) {
        const Pair& pair = table->pairs[static_cast<std::size_t>(12 + j)];
        // The first block takes 2 + 2 * 12 bytes and the special count one more, so these start at
        // 0x21061; the step to "to" is 5 + 1.
        EXPECT_EQ(pair.fromOffset, 0x21049u + 24 + j);
        EXPECT_EQ(pair.toOffset, pair.fromOffset + 6);
        EXPECT_EQ(pair.from, 24 + j);
        EXPECT_EQ(pair.to, 27 + j);
    }
    EXPECT_EQ(table->itemCount, 5);
    EXPECT_EQ(table->itemsOffset, 0x2106Du);
    // Items are asked for by index into all pairs, so 12 is the first special pair and 16 the
    // last.
    EXPECT_EQ(ReadSpecialItem(FixtureImage(), *table, 12), 100);
    EXPECT_EQ(ReadSpecialItem(FixtureImage(), *table, 16), 104);
}

TEST(Promotions, OnlySpecialPairsWithinTheItemCountHaveAnItem) {
    RomImage image = FixtureImage();
    image[0x2106C] = 2; // K = 2
    const auto table = ReadTable(image);
    ASSERT_TRUE(table);
    EXPECT_EQ(SpecialItemOffset(*table, 12), 0x2106Du);
    EXPECT_EQ(SpecialItemOffset(*table, 13), 0x2106Eu);
    // Pair 14 is special pair 2, and with K = 2 only special pairs 0 and 1 have an item.
    EXPECT_FALSE(SpecialItemOffset(*table, 14));
    EXPECT_FALSE(SpecialItemOffset(*table, 11)); // a basic pair
    EXPECT_FALSE(SpecialItemOffset(*table, 17));

    RomImage expected = image;
    expected[0x2106E] = 7;
    EXPECT_TRUE(WriteSpecialItem(image, *table, 13, 7));
    EXPECT_FALSE(WriteSpecialItem(image, *table, 14, 7));
    EXPECT_EQ(image, expected);
}

TEST(Promotions, PairTextAndPairEdits) {
    const QStringList& names = fixture::ShippedLists().classNames;
    EXPECT_EQ(PairText(names, 3, 15), names[3] + " to " + names[15]);
    // A class number beyond the name list is still shown, as its number, instead of being used as
    // an index.
    EXPECT_EQ(PairText(names, 40, 0), "(unknown 40) to " + names[0]);

    RomImage image = FixtureImage();
    const auto table = ReadTable(image);
    ASSERT_TRUE(table);
    RomImage expected = image;
    expected[0x21047 + 2] = 30; // basic pair 2: from, and to 13 bytes further
    expected[0x21047 + 2 + 13] = 31;
    expected[0x21049 + 24 + 1] = 5; // special pair 1: from, and to 6 bytes further
    expected[0x21049 + 24 + 1 + 6] = 6;
    // One table serves both writes, since changing a pair's values moves neither counts nor
    // offsets.
    EXPECT_TRUE(WritePair(image, table->pairs[2], 30, 31));
    EXPECT_TRUE(WritePair(image, table->pairs[13], 5, 6));
    EXPECT_EQ(image, expected);
}

TEST(Promotions, TheTypedBasicCountIsCheckedAndRounded) {
    struct Case {
        const char* text;
        // Empty when the text is refused; the message is then filled in, and is blank for an
        // accepted count.
        std::optional<int> count;
        const char* message;
    };
    // Rounding comes before the range check of 1 to 17: 0.6 becomes 1 and passes, 17.5 becomes 18
    // and fails. Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    const Case cases[] = {
        {"12", 12, ""},
        {"17", 17, ""},
        {"1", 1, ""},
        {"3.5", 4, ""},
        {"2.5", 2, ""},
        {"0.6", 1, ""},
        {"0", {}, "Value out of range"},
        {"18", {}, "Value out of range"},
        {"17.5", {}, "Value out of range"},
        {"-3", {}, "Value out of range"},
        {"40000", {}, "Value out of range"},
        {"100000000000000000000", {}, "Value out of range"},
        {"1e300", {}, "Requires numeric"}, // the typed-number rule has no exponent
        {"abc", {}, "Requires numeric"},
        {"", {}, "Requires numeric"},
    };
    for (const Case& c : cases) {
        const BasicCount parsed = ParseBasicCount(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.count, c.count) << c.text;
        EXPECT_EQ(parsed.message, c.message) << c.text;
    }
}

TEST(Promotions, ReallocatingKeepsThePairsInOrder) {
    // All 17 pairs basic: 0x2106A then holds M = 0.
    RomImage image = FixtureImage();
    RomImage expected = image;
    // Any split fills the same 4 + 2 * 17 = 38 bytes, 0x21046 to 0x2106B, so what follows stays in
    // place.
    fixture::PokeBytes(expected, 0x21046,
                       {17, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 24, 25, 26, 27, 28, 17,
                        12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 27, 28, 29, 30, 31, 0,  0});
    ASSERT_TRUE(Reallocate(image, 17));
    EXPECT_EQ(image, expected);
    EXPECT_EQ(image[0x2106A], 0);
    const auto table = ReadTable(image);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->pairs.size(), 17u);
    EXPECT_EQ(table->specialCount, 0);

    // Down to 4 basic pairs and back: the items behind the table are untouched.
    RomImage four = FixtureImage();
    // Covers all 38 bytes, so nothing of the 17-pair layout is left in expected. Former basic
    // pairs 4 to 11 now lead the special block, ahead of the original five.
    fixture::PokeBytes(expected, 0x21046, {4,  0,  1,  2,  3,  4,  12, 13, 14, 15, 13, 4,  5,
                                           6,  7,  8,  9,  10, 11, 24, 25, 26, 27, 28, 13, 16,
                                           17, 18, 19, 20, 21, 22, 23, 27, 28, 29, 30, 31});
    ASSERT_TRUE(Reallocate(four, 4));
    EXPECT_EQ(four, expected);
    ASSERT_TRUE(Reallocate(four, 12));
    EXPECT_EQ(four, FixtureImage());

    RomImage same = FixtureImage();
    ASSERT_TRUE(Reallocate(same, 12));
    EXPECT_EQ(same, FixtureImage());
}

TEST(Promotions, RefusedReallocationsChangeNothing) {
    RomImage image = FixtureImage();
    EXPECT_FALSE(Reallocate(image, 0));
    EXPECT_FALSE(Reallocate(image, 18));
    EXPECT_EQ(image, FixtureImage());

    // Cuts off just the table's last byte, at 0x2106B.
    image.resize(0x2106B); // the image ends before the table does
    EXPECT_FALSE(ReadTable(image));
    const RomImage cut = image;
    // 17 is a valid count, so the refusal here comes from the unreadable table.
    EXPECT_FALSE(Reallocate(image, 17));
    EXPECT_EQ(image, cut);
}

TEST(Promotions, AnIrregularTableAsksBeforeItIsRebuiltFor17Pairs) {
    EXPECT_FALSE(ReallocationQuestion(FixtureImage()));

    RomImage image = FixtureImage();
    // Only the leading special count changes; its repeat at 0x21066 still says 5.
    image[0x21048 + 24] = 3; // M = 3 instead of 17 - 12
    const auto table = ReadTable(image);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->pairs.size(), 15u); // opened as it stands
    // The step follows the stored count: 3 "from" bytes and the repeated count make 4.
    EXPECT_EQ(table->pairs[14].toOffset, table->pairs[14].fromOffset + 4);
    EXPECT_EQ(ReallocationQuestion(image),
              "The promotion table holds 12 basic and 3 special promotions, not 17 in all. "
              "Reallocating rebuilds it for 17 pairs, which moves the list of special promotion "
              "items. Rebuild the table?");

    // The rebuild reads 17 - 12 special pairs, their "to" bytes 6 further, whatever M says.
    ASSERT_TRUE(Reallocate(image, 12));
    // Rebuilding with the same basic count puts the special count back to 5, which gives the
    // fixture again byte for byte.
    RomImage expected = FixtureImage();
    EXPECT_EQ(image, expected);
}

} // namespace
} // namespace halvard
