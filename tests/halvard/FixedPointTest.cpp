/*
 * Checks integer division that rounds halves to even, and Fixed4, which holds a number as a whole
 * count of ten-thousandths: its conversion from double, its truncation and its text forms.
 */
#include "core/FixedPoint.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

TEST(DivideHalfEven, RoundsHalvesToTheEvenNeighbourOnBothSides) {
    struct Case {
        std::int64_t numerator, denominator, quotient;
    };
    // 2.5 goes down to 2 and 3.5 up to 4, with negatives mirrored: -2.5 gives -2.
    const Case cases[] = {
        {25, 10, 2},   {35, 10, 4},   {26, 10, 3},   {24, 10, 2},        {-25, 10, -2},
        {-35, 10, -4}, {-26, 10, -3}, {-24, 10, -2}, {99999, 10, 10000}, {5, 10, 0},
        {15, 10, 2},   {0, 7, 0},     {7, 7, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DivideHalfEven(c.numerator, c.denominator), c.quotient)
            << c.numerator << " / " << c.denominator;
}

TEST(Fixed4, ReadsNumbersToTheNearestTenThousandthWithinTheInputLimit) {
    EXPECT_EQ(Fixed4::FromDouble(12.5)->Units(), 125000);
    EXPECT_EQ(Fixed4::FromDouble(0.00025)->Units(), 2); // half, to even
    EXPECT_EQ(Fixed4::FromDouble(0.00035)->Units(), 4);
    EXPECT_EQ(Fixed4::FromDouble(2.00005)->Units(), 20000);
    EXPECT_EQ(Fixed4::FromDouble(-3.25)->Units(), -32500);
    // The limit of ten million is itself accepted; beyond it, on either side, no value is
    // returned.
    EXPECT_EQ(Fixed4::FromDouble(10'000'000)->Units(), 100'000'000'000);
    EXPECT_FALSE(Fixed4::FromDouble(10'000'001).has_value());
    EXPECT_FALSE(Fixed4::FromDouble(-1e300).has_value());
}

TEST(Fixed4, TruncatesTowardZero) {
    EXPECT_EQ(Fixed4::FromUnits(119390).Truncated(), 11);
    // -4.1 becomes -4, where rounding down would give -5.
    EXPECT_EQ(Fixed4::FromUnits(-41000).Truncated(), -4);
    EXPECT_EQ(Fixed4::FromUnits(9999).Truncated(), 0);
}

TEST(Fixed4, ShowsPlainDecimalsAndTwoDecimalColumns) {
    struct Case {
        std::int64_t units;
        const char* plain;
        const char* twoDecimals;
    };
    // Two-decimal text rounds halves to even as well: 1.005 is 100.5 hundredths and shows 1.00,
    // 1.015 is 101.5 and shows 1.02. A negative that rounds to zero loses its sign, and 999.995
    // carries into 1000.00.
    const Case cases[] = {
        {0, "0", "0.00"},           {120000, "12", "12.00"},
        {125000, "12.5", "12.50"},  {1, "0.0001", "0.00"},
        {-32500, "-3.25", "-3.25"}, {10050, "1.005", "1.00"},
        {10150, "1.015", "1.02"},   {-10150, "-1.015", "-1.02"},
        {-40, "-0.004", "0.00"},    {9999950, "999.995", "1000.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fixed4::FromUnits(c.units).ToText(), c.plain) << c.units;
        EXPECT_EQ(Fixed4::FromUnits(c.units).ToTextTwoDecimals(), c.twoDecimals) << c.units;
    }
}

} // namespace
} // namespace halvard
