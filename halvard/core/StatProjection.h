#pragma once
// The stat calculator's maths: how a character's five stats grow from level 1 on, simulated run
// by run with a random part, and the three tables the calculator shows. Nothing here knows a
// window: the input is what the Character Stats window shows of the selected block, the output
// is values and text.

#include "FixedPoint.h"
#include "RandomNumbers.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace halvard {

namespace projection {
constexpr int kStatCount = 5;  // HP, MP, ATK, DEF, AGI, in this order everywhere
constexpr int kCurveCount = 5; // curves 1 to 5; 0 (and anything else) is no growth
constexpr int kLastCurveLevel = 30;
constexpr int kTableLevels = 40; // the levels the tables and the chart show
constexpr int kMaximumIterations = 10'000'000;
} // namespace projection

using StatValues = std::array<Fixed4, projection::kStatCount>;

// Share of a stat's total growth gained on reaching `level` (2 to 30) along `curve` (1 to 5), in
// hundredths of a percent (313 is 3.13%). Each curve sums to slightly more than 100%.
int GrowthCurveShare(int level, int curve);

// What the Character Stats window shows of the selected block.
struct StatSheet {
    std::array<QString, projection::kStatCount> base;      // the "Base" texts
    std::array<QString, projection::kStatCount> projected; // the "Lv.30 Projected" texts
    // Positions of the entries selected in the five growth lists; -1 when none is selected.
    std::array<int, projection::kStatCount> growthPositions{-1, -1, -1, -1, -1};
};

// The "Overwrite Base Stats" field read: its text rewritten with single commas between the
// fields (the window shows it back), and the start values it supplies, HP to AGI.
struct StartOverride {
    QString text;
    std::array<std::optional<Fixed4>, projection::kStatCount> start;
};

// Rewrites the typed text (leading blanks dropped, commas and runs of up to 16 blanks become
// one comma) and reads its fields: five fields give HP to AGI, six fields skip the first. Any
// other count supplies nothing; a field that is not a number ends the reading, the fields
// before it stay.
StartOverride ParseStartOverride(const QString& typed);

// Everything one run needs, fixed for a whole calculation.
struct ProjectionSetup {
    StatValues base{};
    StatValues growth{};                             // level-30 value minus base value
    StatValues start{};                              // the value at level 1
    std::array<int, projection::kStatCount> curve{}; // 1 to 5, or 0 for no growth
};

// The setup for the sheet's block with the override's start values. A stat text that is not a
// number (or lies beyond Fixed4::kLargestInput) reads as 0; a growth position outside 1 to 5
// means no growth.
ProjectionSetup PrepareProjection(const StatSheet& sheet, const StartOverride& startOverride);

// The levels 1 to 40 of many runs added up: sums for the averages, lowest and highest values.
struct ProjectionTotals {
    ProjectionTotals();
    // Counts one run's values at `level` (1 to 40).
    void Add(int level, const StatValues& values);

    std::int64_t runs = 0;
    // Index level - 1. Lowest starts at 1000 and highest at 0 for every stat.
    std::array<StatValues, projection::kTableLevels> sum{};
    std::array<StatValues, projection::kTableLevels> lowest{};
    std::array<StatValues, projection::kTableLevels> highest{};
};

// One run from level 1 to `levels` (any count; 0 or less returns zeros). Levels up to 40 are
// counted into `totals` when given. Returns the values at the last level.
StatValues ProjectStats(const ProjectionSetup& setup, int levels, RandomNumbers& random,
                        ProjectionTotals* totals = nullptr);

// `iterations` runs to level 40 counted into fresh totals (runs says how many were done). At
// most kMaximumIterations: with inputs within Fixed4::kLargestInput the sums then fit 64 bits.
// `betweenRuns`, when given, is called after every run; returning false stops the runs there.
ProjectionTotals RunProjections(const ProjectionSetup& setup, int iterations, RandomNumbers& random,
                                const std::function<bool()>& betweenRuns = {});

// The average per level and stat, sum / runs rounded to two decimals (halves to even); index
// level - 1. All zero when no run was done.
std::array<StatValues, projection::kTableLevels> LevelAverages(const ProjectionTotals& totals);

// The "Iterations" text as a count: a whole number from 1 to 10,000,000, else nothing (the
// window then says "Invalid Input" and runs nothing).
std::optional<int> ReadIterations(const QString& text);

// The "Level" text of "Single Level": a number from 0 to 255, the text "0" itself refused.
enum class LevelCheck { Valid, InvalidInput, LevelZero };
struct SingleLevel {
    LevelCheck check = LevelCheck::InvalidInput;
    int level = 0; // the number rounded, halves to even, when Valid
};
SingleLevel ReadSingleLevel(const QString& text);
inline constexpr char kLevelZeroMessage[] = "Level 0 is not a valid level";

// The "Single Level" output: header and one row for the level as typed, no line end after it.
QString EstimateText(const QString& levelText, const StatValues& values);
// The "Average" output: forty rows of averages, whole-number columns for a single run and
// two-decimal columns otherwise, a blank line after every third row.
QString ChartText(const ProjectionTotals& totals);
// The "Range" output: forty rows of lowest-highest per stat.
QString RangeText(const ProjectionTotals& totals);

} // namespace halvard
