/*
 * Checks the shared input helpers directly, with no window: the test for acceptable numbers, the
 * seeded random numbers and the padding.
 */
#include "core/InputHelpers.h"

#include <gtest/gtest.h>

#include <set>

namespace halvard {
namespace {

TEST(AcceptableFieldValue, AcceptAndRejectTable) {
    struct Case {
        const char* text;
        bool word;
        int reserve;
        bool accepted;
    };
    // The limit is 255, or 65535 for a word, less the reserve: with 2 reserved, 253 passes and 254
    // does not. The words nan and inf are refused although number parsers commonly read them.
    const Case cases[] = {
        {"0", false, 0, true},      {"255", false, 0, true},   {"254.6", false, 0, true},
        {"255.5", false, 0, false}, {"-1", false, 0, false},   {"12a", false, 0, false},
        {"", false, 0, false},      {"253", false, 2, true},   {"254", false, 2, false},
        {"65535", true, 0, true},   {"65536", true, 0, false}, {"256", false, 0, false},
        {"nan", false, 0, false},   {"inf", true, 0, false},   {" 7 ", false, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceptableFieldValue(c.text, c.word, c.reserve).has_value(), c.accepted)
            << c.text << " reserve " << c.reserve;
}

TEST(RandomInRange, StaysInRangeAndReachesEveryValue) {
    SeedRandom(1234);
    EXPECT_EQ(RandomInRange(5, 5), 5);
    std::set<int> seen;
    // With 600 draws a missed value is practically impossible, and the fixed seed makes the run
    // repeatable.
    for (int i = 0; i < 600; ++i)
        seen.insert(RandomInRange(1, 6));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));

    SeedRandom(99);
    const int first = RandomInRange(0, 1000000);
    // The same seed must start the same sequence again.
    SeedRandom(99);
    EXPECT_EQ(RandomInRange(0, 1000000), first);
}

TEST(Padding, FillsWithSpacesUpToTheWidthOnly) {
    EXPECT_EQ(PadLeft("42", 5), "   42");
    EXPECT_EQ(PadRight("42", 5), "42   ");
    EXPECT_EQ(PadRight("", 0), "");
    EXPECT_EQ(PadLeft("123456", 3), "123456");
    EXPECT_EQ(PadRight("abc", 3), "abc");
}

} // namespace
} // namespace halvard
