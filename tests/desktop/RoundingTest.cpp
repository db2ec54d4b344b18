#include <Rounding.h>

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

namespace desktop {
namespace {

// Halves go to the even neighbour whatever rounding mode is set, and the mode is left as it was.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourInEveryRoundingMode) {
    const struct {
        double value;
        double rounded;
    } cases[] = {
        {2.5, 2},       {3.5, 4},         {0.5, 0},         {1.5, 2},
        {254.6, 255},   {7.4, 7},         {-2.5, -2},       {-3.5, -4},
        {-0.4, -0.0},   {65535.5, 65536}, {32767.4, 32767}, {4503599627370495.5, 4503599627370496},
        {1e300, 1e300},
    };
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const auto& c : cases) {
            const double rounded = RoundHalfEven(c.value);
            EXPECT_EQ(rounded, c.rounded) << c.value << " in mode " << mode;
            EXPECT_EQ(std::signbit(rounded), std::signbit(c.rounded)) << c.value;
        }
        EXPECT_EQ(std::fegetround(), mode);
    }
    std::fesetround(FE_TONEAREST);
}

} // namespace
} // namespace desktop
