/*
 * Checks stat projection from the typed sheet to the finished text tables. Sheet text and an
 * optional start override go through PrepareProjection into a setup, ProjectStats walks that setup
 * up the levels while drawing from a random source, and RunProjections adds many such walks into
 * one set of totals, which the table tests turn into text. Sources that give the lowest or highest
 * draw make exact results possible, while seeded random runs check bounds and repeatability. Stats
 * are indexed 0 to 4 in the order HP, MP, ATK, DEF, AGI.
 */
#include "core/StatProjection.h"
#include "CalculatorTestSupport.h"
#include "core/InputHelpers.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <set>
#include <string>
#include <vector>

namespace halvard {
namespace {

using testing_random::AlwaysHighest;
using testing_random::AlwaysLowest;

Fixed4 Whole(int value) {
    return Fixed4::FromWhole(value);
}

Fixed4 Units(std::int64_t units) {
    return Fixed4::FromUnits(units);
}

// HP grows from base 10 to 40 at level 30 along curve 1; the other stats do not grow.
StatSheet GrowingHpSheet() {
    StatSheet sheet;
    sheet.base = {"10", "5", "8", "7", "9"};
    sheet.projected = {"40", "5", "20", "7", "9"};
    sheet.growthPositions = {1, 0, 0, 0, 0};
    return sheet;
}

// One run's whole values of `stat` at levels 1 to `levels` (at most 40).
std::vector<int> WholeValuesOf(const ProjectionSetup& setup, int stat, int levels,
                               RandomNumbers& random) {
    std::vector<int> values;
    // The totals start empty and take one run, so each sum is that run's own value. Rows exist for
    // levels 1 to 40, with level 1 at index 0, which is why `levels` must not go past 40.
    ProjectionTotals oneRun;
    ProjectStats(setup, levels, random, &oneRun);
    for (int level = 1; level <= levels; ++level)
        values.push_back(static_cast<int>(oneRun.sum[level - 1][stat].Truncated()));
    return values;
}

TEST(GrowthCurves, HoldTheFiveCurvesOfLevelsTwoToThirty) {
    // Shares are hundredths of a percent of the growth from base to projected value. The curves
    // add up to slightly more than 10000: a growth of 30 on curve 1 comes to 30.039 by level 30,
    // so truncation does not leave the stat one short.
    const int expectedSums[] = {10013, 10008, 10008, 10007, 10004};
    for (int curve = 1; curve <= 5; ++curve) {
        int sum = 0;
        for (int level = 2; level <= 30; ++level)
            sum += GrowthCurveShare(level, curve);
        EXPECT_EQ(sum, expectedSums[curve - 1]) << "curve " << curve;
    }
    EXPECT_EQ(GrowthCurveShare(2, 1), 313);
    EXPECT_EQ(GrowthCurveShare(3, 1), 352);
    EXPECT_EQ(GrowthCurveShare(30, 5), 508);
    EXPECT_EQ(GrowthCurveShare(14, 5), 234);
    for (const auto& [level, curve] : {std::pair{1, 1}, {31, 1}, {2, 0}, {2, 6}, {2, -1}})
        EXPECT_EQ(GrowthCurveShare(level, curve), 0) << level << "/" << curve;
}

// With six fields the first is skipped and the other five are the stats; other counts than five or
// six set nothing. A trailing blank becomes a comma and so makes a sixth field, which moves each
// number to the stat before it. Reading stops at the first field that gives no value, so in
// "12,5,x,7,9" the 7 and 9 are lost too.
TEST(StartOverride, IsRewrittenToSingleCommasAndReadFromFiveOrSixFields) {
    const std::optional<Fixed4> none;
    struct Case {
        QString typed;
        QString rewritten;
        std::array<std::optional<Fixed4>, 5> start;
    };
    const std::array<std::optional<Fixed4>, 5> all = {Whole(12), Whole(5), Whole(8), Whole(7),
                                                      Whole(9)};
    // Each pass joins pairs of commas: 16 shrink to 8, 4, 2 and 1, while 17 shrink to 9, 5, 3 and
    // 2. The two lengths sit on either side of what four passes can reduce to one.
    const QString sixteen(16, u' ');
    const QString seventeen(17, u' ');
    const Case cases[] = {
        {"12,5,8,7,9", "12,5,8,7,9", all},
        {"   12 , 5,,8" + sixteen + "7, ,9", "12,5,8,7,9", all},
        {"12" + sixteen + "5 8 7 9", "12,5,8,7,9", all},
        // Four halving passes leave a run of 17 blanks as two commas: six fields, the first
        // (12) skipped and the empty second ends the reading at once.
        {"12" + seventeen + "5 8 7 9", "12,,5,8,7,9", {none, none, none, none, none}},
        {",12,5,8,7,9", ",12,5,8,7,9", all},
        {"1 12 5 8 7 9", "1,12,5,8,7,9", all},
        {"12 5 8 7 9 ", "12,5,8,7,9,", {Whole(5), Whole(8), Whole(7), Whole(9), none}},
        {"12,5,8,7,9,", "12,5,8,7,9,", {Whole(5), Whole(8), Whole(7), Whole(9), none}},
        {"12,5,x,7,9", "12,5,x,7,9", {Whole(12), Whole(5), none, none, none}},
        {"12.5 -3 8 7 9",
         "12.5,-3,8,7,9",
         {Units(125000), Whole(-3), Whole(8), Whole(7), Whole(9)}},
        {"1,2,3,4", "1,2,3,4", {none, none, none, none, none}},
        {"1,2,3,4,5,6,7", "1,2,3,4,5,6,7", {none, none, none, none, none}},
        {"", "", {none, none, none, none, none}},
        {"99999999 1 1 1 1", "99999999,1,1,1,1", {none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        const StartOverride parsed = ParseStartOverride(c.typed);
        EXPECT_EQ(parsed.text, c.rewritten) << c.typed.toStdString();
        EXPECT_EQ(parsed.start, c.start) << c.typed.toStdString();
    }
}

// Growth is projected minus base and may be negative: 10 - 12.5 gives -25000 units. Base text that
// is empty or no number counts as 0. Curve positions outside 0 to 5 become 0, which switches
// growth off, and a stat without a readable override starts at its base.
TEST(PrepareProjection, TakesBaseGrowthStartAndCurvesFromTheSheet) {
    StatSheet sheet;
    sheet.base = {"10", "12.5", "abc", "", "20"};
    sheet.projected = {"40", "10", "30", "9", "20"};
    sheet.growthPositions = {1, 5, 6, -1, 0};
    const ProjectionSetup setup = PrepareProjection(sheet, ParseStartOverride("1 2 3 4 x"));

    EXPECT_EQ(setup.base, (StatValues{Whole(10), Units(125000), Whole(0), Whole(0), Whole(20)}));
    EXPECT_EQ(setup.growth, (StatValues{Whole(30), Units(-25000), Whole(30), Whole(9), Whole(0)}));
    EXPECT_EQ(setup.start, (StatValues{Whole(1), Whole(2), Whole(3), Whole(4), Whole(20)}));
    EXPECT_EQ(setup.curve, (std::array<int, 5>{1, 5, 0, 0, 0}));
}

// A level adds the curve's share of the growth plus a random fraction, drops the decimals, then
// lifts the result to the truncated expected total if it is lower. As decimals are lost at every
// level, low draws would otherwise fall further and further behind.
TEST(ProjectStats, GainsTheCurvesShareWithARandomFractionAndCatchesUp) {
    const ProjectionSetup setup = PrepareProjection(GrowingHpSheet(), {});
    // Level 2 gains 3.13% of 30 = 0.939. With the smallest fraction 10.939 stays 10; level 4's
    // 12.056 falls behind truncate(10 + 30 * 10.17%) = 13 and is raised to it.
    AlwaysLowest lowest;
    EXPECT_EQ(WholeValuesOf(setup, 0, 5, lowest), (std::vector<int>{10, 10, 11, 13, 14}));
    // The largest fraction, 0.99999, counts as 1.0000 in four digits.
    AlwaysHighest highest;
    // Level 2 is 10 + 0.939 + 1 = 11.939, kept as 11. Level 3 is 11 + 1.056 + 1 = 13.056, kept as
    // 13, and level 4 is 15.056, kept as 15.
    EXPECT_EQ(WholeValuesOf(setup, 0, 5, highest), (std::vector<int>{10, 11, 13, 15, 17}));

    // On a curve without growth only the fraction counts: the largest gains 1 every level.
    StatSheet flat = GrowingHpSheet();
    flat.projected[0] = "10";
    const ProjectionSetup flatSetup = PrepareProjection(flat, {});
    EXPECT_EQ(WholeValuesOf(flatSetup, 0, 4, lowest), (std::vector<int>{10, 10, 10, 10}));
    EXPECT_EQ(WholeValuesOf(flatSetup, 0, 4, highest), (std::vector<int>{10, 11, 12, 13}));
}

TEST(ProjectStats, StaysAtOrAboveTheExpectedTotalOnEveryLevelOfManyRuns) {
    const ProjectionSetup setup = PrepareProjection(GrowingHpSheet(), {});
    SeedRandom(20240613);
    ProgramRandom random;
    std::set<int> levelTwoValues;
    for (int run = 0; run < 200; ++run) {
        const std::vector<int> hp = WholeValuesOf(setup, 0, 30, random);
        int gained = 0; // hundredths of a percent
        for (int level = 2; level <= 30; ++level) {
            gained += GrowthCurveShare(level, 1);
            // Integer division in ten-thousandths repeats the truncation without floating-point
            // error. At level 2 it gives (100000 + 30 * 313) / 10000 = 109390 / 10000 = 10.
            const int expected = (10 * 10000 + 30 * gained) / 10000;
            ASSERT_GE(hp[level - 1], expected) << "run " << run << " level " << level;
        }
        levelTwoValues.insert(hp[1]);
    }
    // Level 2 is 10.939 plus the fraction, so fractions below 0.061 give 10 and the others 11.
    // Requiring both values shows that the draws really vary between runs.
    EXPECT_EQ(levelTwoValues, (std::set<int>{10, 11}));
}

TEST(ProjectStats, CurveZeroNeverGrowsAndALowStartRisesToTheBase) {
    StatSheet sheet = GrowingHpSheet();
    sheet.growthPositions = {0, 0, 0, 0, 0};
    AlwaysHighest random;
    const ProjectionSetup lowStart = PrepareProjection(sheet, ParseStartOverride("5 5 20 7 9"));
    std::vector<int> expected(40, 10);
    for (int level = 1; level <= 5; ++level)
        expected[level - 1] = 4 + level; // 5, 6, 7, 8, 9, then the base 10
    EXPECT_EQ(WholeValuesOf(lowStart, 0, 40, random), expected);
    // A start above the base stays where it is, however far the level goes.
    EXPECT_EQ(WholeValuesOf(lowStart, 2, 40, random), std::vector<int>(40, 20));
    const StatValues at45 = ProjectStats(lowStart, 45, random);
    EXPECT_EQ(at45[0], Whole(10));
    EXPECT_EQ(at45[2], Whole(20));
    // The same source serves all three projections above, so the count shows that neither the
    // climb to the base nor the levels past 30 take a draw for a stat on curve 0.
    EXPECT_EQ(random.draws, 0);
}

// Past level 30 the curves have no share and a growing stat gains 1 or 2 by the draw: over 15
// levels that is 15 with the lowest source and 30 with the highest. The totals stop at level 40,
// but the returned values go on to the level asked for.
TEST(ProjectStats, LevelsBeyondThirtyGainOneOrTwoAndRunPastForty) {
    const ProjectionSetup setup = PrepareProjection(GrowingHpSheet(), {});
    AlwaysLowest lowest;
    const Fixed4 lowAt30 = ProjectStats(setup, 30, lowest)[0];
    // The projection to level 30 has already taken draws, which must not count towards the 44
    // expected below.
    lowest.draws = 0;
    ProjectionTotals totals;
    const Fixed4 lowAt45 = ProjectStats(setup, 45, lowest, &totals)[0];
    EXPECT_EQ(lowAt45 - lowAt30, Whole(15));
    EXPECT_EQ(lowest.draws, 44); // one draw per level-up of the one growing stat
    EXPECT_EQ(totals.sum[39][0], lowAt30 + Whole(10)); // level 40 counted, 41 to 45 not

    AlwaysHighest highest;
    const Fixed4 highAt30 = ProjectStats(setup, 30, highest)[0];
    EXPECT_EQ(ProjectStats(setup, 45, highest)[0] - highAt30, Whole(30));
    EXPECT_EQ(ProjectStats(setup, 0, highest), StatValues{});
}

// The five numbers of each row of a table, rows in order, blank lines and header skipped.
std::vector<std::vector<double>> TableNumbers(const QString& text) {
    std::vector<std::vector<double>> rows;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (cells.isEmpty())
            continue;
        std::vector<double> numbers;
        for (int cell = 1; cell < cells.size(); ++cell)
            numbers.push_back(cells[cell].toDouble());
        rows.push_back(numbers);
    }
    return rows;
}

TEST(RunProjections, TheSameSeedGivesTheSameTablesAndTheTextShowsTheAveragesGiven) {
    StatSheet sheet = GrowingHpSheet();
    sheet.growthPositions = {1, 2, 3, 4, 5};
    const ProjectionSetup setup = PrepareProjection(sheet, {});
    ProgramRandom random;
    // ProgramRandom continues the sequence that SeedRandom starts. Without seeding again before
    // the second call, its 300 runs would go on where the first 300 ended and give other tables.
    SeedRandom(7);
    const ProjectionTotals first = RunProjections(setup, 300, random);
    SeedRandom(7);
    const ProjectionTotals again = RunProjections(setup, 300, random);
    SeedRandom(8);
    const ProjectionTotals other = RunProjections(setup, 300, random);
    EXPECT_EQ(first.runs, 300);
    EXPECT_EQ(ChartText(first), ChartText(again));
    EXPECT_EQ(RangeText(first), RangeText(again));
    EXPECT_NE(ChartText(first), ChartText(other));

    const auto averages = LevelAverages(first);
    const auto shown = TableNumbers(ChartText(first));
    ASSERT_EQ(shown.size(), 40u);
    for (int level = 0; level < 40; ++level)
        for (int stat = 0; stat < 5; ++stat) {
            // LevelAverages already holds the two-decimal figures that the chart prints, so the
            // parsed text has to match without a rounding margin.
            EXPECT_DOUBLE_EQ(shown[level][stat], averages[level][stat].ToDouble());
            EXPECT_LE(first.lowest[level][stat], averages[level][stat]);
            EXPECT_GE(first.highest[level][stat], averages[level][stat]);
        }
}

// The callback's result says whether to go on, and it is asked after the last run as well. A run
// that has finished stays counted when the answer is false: stopping on the third call leaves 3
// runs and a level 1 HP sum of 3 * 10 = 30.
TEST(RunProjections, TheCallbackBetweenRunsIsCalledAfterEachAndCanStopThem) {
    const ProjectionSetup setup = PrepareProjection(GrowingHpSheet(), {});
    AlwaysLowest random;
    int calls = 0;
    const ProjectionTotals all = RunProjections(setup, 5, random, [&] { return ++calls > 0; });
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(all.runs, 5);
    EXPECT_EQ(all.sum[0][0], Whole(50));
    calls = 0;
    const ProjectionTotals stopped = RunProjections(setup, 5, random, [&] { return ++calls < 3; });
    EXPECT_EQ(stopped.runs, 3);
    EXPECT_EQ(stopped.sum[0][0], Whole(30));
}

// The values pass through C varargs, so each must fit its conversion: an int for %d, a double for
// %f, and a char pointer rather than a std::string for %s.
QString Row(const char* format, int level, auto... values) {
    return QString::asprintf(format, level, values...);
}

// The header and the blank line, then `row(level)` for 40 levels, a blank line after every third.
// Texts are compared as std::string, so that a failure prints them readably.
template <typename MakeRow> std::string Expected(const char* header, MakeRow row) {
    std::string text = std::string(header) + "\r\n\r\n";
    for (int level = 1; level <= 40; ++level)
        text += row(level).toStdString() + (level % 3 == 0 ? "\r\n\r\n" : "\r\n");
    return text;
}

// The typed level is right-aligned to two characters after a blank. "7.6" is three characters
// wide, so it pushes its row one place to the right. The text ends without a line break.
TEST(CalculatorTables, SingleLevelShowsTheLevelAsTypedAndWholeColumns) {
    const StatValues values = {Whole(10), Whole(5), Whole(100), Units(75000), Whole(0)};
    EXPECT_EQ(EstimateText("45", values).toStdString(),
              " LV   HP   MP  ATK  DEF  AGI\r\n\r\n 45   10    5  100  7.5    0");
    EXPECT_EQ(EstimateText("7", values).toStdString(),
              " LV   HP   MP  ATK  DEF  AGI\r\n\r\n  7   10    5  100  7.5    0");
    EXPECT_EQ(EstimateText("7.6", values).toStdString(),
              " LV   HP   MP  ATK  DEF  AGI\r\n\r\n 7.6   10    5  100  7.5    0");
}

TEST(CalculatorTables, OneRunShowsWholeColumnsAndMoreRunsTwoDecimalColumns) {
    ProjectionTotals once;
    // The run count is set by hand because Add is called here without RunProjections. It selects
    // the column style, and the averages divide by it.
    once.runs = 1;
    ProjectionTotals twice;
    twice.runs = 2;
    for (int level = 1; level <= 40; ++level) {
        once.Add(level, {Whole(level), Whole(5), Whole(100), Units(75000), Whole(0)});
        twice.Add(level, {Whole(level), Whole(10), Units(10050), Units(10150), Whole(200)});
        twice.Add(level, {Whole(level + 1), Units(111250), Units(10050), Units(10150), Whole(200)});
    }
    const std::string single = ChartText(once).toStdString();
    EXPECT_TRUE(single.starts_with(" LV   HP   MP  ATK  DEF  AGI\r\n\r\n"
                                   "  1    1    5  100  7.5    0\r\n"));
    EXPECT_EQ(single, Expected(" LV   HP   MP  ATK  DEF  AGI", [](int level) {
                  return Row(" %2d  %3d    5  100  7.5    0", level, level);
              }));

    // Averages: HP level + 0.5, MP 10.5625 to 10.56, ATK 1.005 to 1.00, DEF 1.015 to 1.02.
    const std::string averaged = ChartText(twice).toStdString();
    EXPECT_TRUE(averaged.starts_with(" LV      HP     MP     ATK     DEF     AGI\r\n\r\n"
                                     "  1    1.50  10.56    1.00    1.02  200.00\r\n"));
    EXPECT_EQ(averaged, Expected(" LV      HP     MP     ATK     DEF     AGI", [](int level) {
                  return Row(" %2d  %6.2f  10.56    1.00    1.02  200.00", level, level + 0.5);
              }));
}

TEST(CalculatorTables, RangeShowsLowestDashHighestFromTheirStartingValues) {
    ProjectionTotals totals;
    totals.runs = 2;
    for (int level = 1; level <= 40; ++level) {
        totals.Add(level, {Whole(level), Whole(5), Whole(100), Whole(-3), Whole(1500)});
        totals.Add(level, {Whole(level + 10), Whole(5), Whole(120), Whole(-3), Whole(1500)});
    }
    const std::string text = RangeText(totals).toStdString();
    // Highest starts at 0 and lowest at 1000, so -3 shows "-3-0" and 1500 "1000-1500".
    EXPECT_TRUE(text.starts_with(" LV     HP       MP      ATK      DEF      AGI\r\n\r\n"
                                 "  1    1-11     5-5    100-120   -3-0    1000-1500\r\n"));
    EXPECT_EQ(text, Expected(" LV     HP       MP      ATK      DEF      AGI", [](int level) {
                  // The lowest value is right-aligned together with its dash and the highest is
                  // left-aligned, so the dashes stay in one column: level 9 prints "  9-19 " and
                  // level 10 " 10-20 ".
                  const std::string lowest = std::to_string(level) + "-";
                  return Row(" %2d  %4s%-3d    5-5    100-120   -3-0    1000-1500", level,
                             lowest.c_str(), level + 10);
              }));
}

// Surrounding blanks are accepted, but a fraction is refused rather than rounded. "1e400" is too
// large for a double and must not turn into some count.
TEST(CalculatorInputs, IterationsMustBeAWholeNumberFromOneToTenMillion) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"400", 400}, {"1", 1},      {"10000000", 10000000},
        {" 7 ", 7},   {"0", {}},     {"10000001", {}},
        {"-5", {}},   {"2.5", {}},   {"abc", {}},
        {"", {}},     {"1e400", {}},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(ReadIterations(text), count) << text;
}

// Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. "0.4" also rounds to 0 yet
// stays Valid, because LevelZero is about the typed text. Refused texts report level 0 too, so
// `check` has to be read before `level`.
TEST(CalculatorInputs, SingleLevelTakesZeroTo255AndRefusesTheTextZero) {
    struct Case {
        const char* text;
        LevelCheck check;
        int level;
    };
    const Case cases[] = {
        {"45", LevelCheck::Valid, 45},        {"255", LevelCheck::Valid, 255},
        {"2.5", LevelCheck::Valid, 2},        {"3.5", LevelCheck::Valid, 4},
        {"0", LevelCheck::LevelZero, 0},      {"0.4", LevelCheck::Valid, 0},
        {"256", LevelCheck::InvalidInput, 0}, {"-1", LevelCheck::InvalidInput, 0},
        {"12a", LevelCheck::InvalidInput, 0}, {"", LevelCheck::InvalidInput, 0},
    };
    for (const Case& c : cases) {
        const SingleLevel read = ReadSingleLevel(c.text);
        EXPECT_EQ(read.check, c.check) << c.text;
        EXPECT_EQ(read.level, c.level) << c.text;
    }
    EXPECT_STREQ(kLevelZeroMessage, "Level 0 is not a valid level");
}

} // namespace
} // namespace halvard
