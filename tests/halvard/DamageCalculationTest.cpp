/*
 * Checks the damage arithmetic, the reading of its four text fields and the text that shows the
 * result. Attack less defence is raised by the critical per cent and cut to a whole number, then
 * the land's share, also cut, is taken off. That is the high end, at least 1; the low end is the
 * high less a quarter of it, cut again.
 */
#include "core/DamageCalculation.h"
#include "CalculatorTestSupport.h"
#include "core/InputHelpers.h"

#include <gtest/gtest.h>

#include <set>

namespace halvard {
namespace {

DamageInput Input(int attack, int defense, int landEffect, double critical) {
    // The result of FromDouble is dereferenced unchecked, so a case must use a critical that it
    // accepts.
    return {attack, defense, landEffect, *Fixed4::FromDouble(critical)};
}

TEST(DamageRange, FollowsAttackDefenceLandEffectAndCritical) {
    struct Case {
        DamageInput input;
        int low, high;
    };
    // Every step cuts on its own, so their order shows in the results: 100 at 12.5% is 112, a
    // quarter of that is 28, and the low end is 84. For 8 at 12.499%, rounding the factor first
    // gives 9, where the plain product 8.99992 would cut to 8.
    const Case cases[] = {
        {Input(20, 10, 15, 0), 7, 9},      // raw 10, land takes 1
        {Input(20, 10, 15, 50), 10, 13},   // raw 15, land takes 2
        {Input(10, 20, 15, 0), 1, 1},      // defence above attack
        {Input(20, 20, 15, 0), 1, 1},      // nothing gets through
        {Input(20, 10, 100, 0), 1, 1},     // the land takes everything
        {Input(100, 0, 0, 12.5), 84, 112}, // 1.125 times 100 cut to 112
        {Input(8, 0, 0, 12.499), 7, 9},    // 1.12499 kept to four decimals is 1.125
        {Input(7, 3, 30, 0), 3, 3},        // 4 less 1.2 cut to 1; a quarter of 3 cuts to 0
        {Input(255, 0, 0, 255), 679, 905}, // 3.55 times 255 is 905.25
    };
    for (const Case& c : cases) {
        const DamageRange range = CalculateDamageRange(c.input);
        EXPECT_EQ(range.low, c.low)
            << c.input.attack << "/" << c.input.defense << "/" << c.input.landEffect;
        EXPECT_EQ(range.high, c.high)
            << c.input.attack << "/" << c.input.defense << "/" << c.input.landEffect;
    }
}

TEST(DamageRange, FieldsAreNumbersFromZeroTo255AndWholeButTheCritical) {
    const std::optional<DamageInput> read = ReadDamageInput("20.5", "10", "15.5", "12.5");
    ASSERT_TRUE(read.has_value());
    // A half goes to the even neighbour: 20.5 reads as 20 here, while 15.5 below reads as 16.
    EXPECT_EQ(read->attack, 20);
    EXPECT_EQ(read->defense, 10);
    EXPECT_EQ(read->landEffect, 16);
    EXPECT_EQ(read->critical, Fixed4::FromUnits(125000));
    // 10 times 1.125 cut to 11, of which 16% (1.76) cut to 1 is the land's.
    EXPECT_EQ(CalculateDamageRange(*read).high, 10);

    const char* refused[] = {"256", "-1", "x", ""};
    for (const char* bad : refused) {
        // Each bad text takes each place in turn beside three good ones, so a refusal can only
        // come from that field.
        EXPECT_FALSE(ReadDamageInput(bad, "1", "15", "0")) << bad;
        EXPECT_FALSE(ReadDamageInput("1", bad, "15", "0")) << bad;
        EXPECT_FALSE(ReadDamageInput("1", "1", bad, "0")) << bad;
        EXPECT_FALSE(ReadDamageInput("1", "1", "15", bad)) << bad;
    }
}

TEST(DamageText, ShowsADrawnValueThenTheRange) {
    testing_random::AlwaysLowest lowest;
    testing_random::AlwaysHighest highest;
    EXPECT_EQ(DamageText({7, 9}, lowest), "7  [7-9]");
    EXPECT_EQ(DamageText({7, 9}, highest), "9  [7-9]");
    EXPECT_EQ(DamageText({1, 1}, lowest), "1  [1-1]");

    // A fixed seed makes the 200 draws the same in every run. Comparing whole sets shows both that
    // each value from 10 to 13 turns up and that nothing outside the range does.
    SeedRandom(5);
    ProgramRandom random;
    std::set<QString> shown;
    for (int i = 0; i < 200; ++i)
        shown.insert(DamageText({10, 13}, random));
    EXPECT_EQ(shown,
              (std::set<QString>{"10  [10-13]", "11  [10-13]", "12  [10-13]", "13  [10-13]"}));
}

} // namespace
} // namespace halvard
