/*
 * Simulates five stats growing level by level in fixed-point numbers and prints the results as
 * text tables. PrepareProjection turns the window's texts into a setup that stays fixed,
 * ProjectStats walks one run through it, and RunProjections repeats the run while ProjectionTotals
 * collects sums, lowest and highest values for the table functions. All runs draw from the one
 * generator passed in, level by level and stat by stat, so changing the order or number of draws
 * changes the results for a given generator state.
 */
#include "StatProjection.h"

#include "InputHelpers.h"

#include <NumberText.h>
#include <Rounding.h>

#include <QStringList>

#include <cmath>

namespace halvard {

using namespace projection;

namespace {

// Levels 2 to 30, curves 1 to 5, hundredths of a percent.
constexpr int kGrowthCurves[kLastCurveLevel - 1][kCurveCount] = {
    {313, 234, 430, 234, 469}, // 2
    {352, 273, 430, 273, 469}, // 3
    {352, 273, 391, 313, 430}, // 4
    {352, 273, 430, 313, 430}, // 5
    {352, 313, 391, 313, 391}, // 6
    {313, 273, 352, 273, 313}, // 7
    {352, 313, 430, 352, 352}, // 8
    {352, 313, 352, 352, 313}, // 9
    {352, 313, 391, 391, 313}, // 10
    {352, 313, 391, 352, 313}, // 11
    {352, 313, 391, 391, 273}, // 12
    {313, 313, 313, 352, 273}, // 13
    {352, 352, 352, 430, 234}, // 14
    {352, 352, 352, 430, 273}, // 15
    {352, 352, 352, 430, 273}, // 16
    {352, 352, 352, 430, 273}, // 17
    {352, 352, 352, 430, 234}, // 18
    {313, 352, 313, 352, 273}, // 19
    {352, 352, 313, 391, 273}, // 20
    {352, 391, 313, 352, 313}, // 21
    {352, 391, 313, 391, 313}, // 22
    {352, 391, 352, 352, 313}, // 23
    {352, 391, 273, 352, 352}, // 24
    {313, 352, 273, 273, 313}, // 25
    {352, 430, 313, 313, 391}, // 26
    {352, 391, 273, 313, 430}, // 27
    {352, 430, 273, 313, 430}, // 28
    {352, 391, 313, 273, 469}, // 29
    {352, 469, 234, 273, 508}, // 30
};

// A share in hundredths of a percent times a value, as a fixed-point number: value * share / 10000.
Fixed4 ShareOf(Fixed4 value, std::int64_t share) {
    // Units are ten-thousandths, so a growth of 50 at share 313 is 500000 * 313 / 10000 = 15650
    // units, or 1.565.
    return Fixed4::FromUnits(DivideHalfEven(value.Units() * share, 10000));
}

// The random fraction of a level-up: 1 to 99999 hundred-thousandths, to four digits.
Fixed4 RandomFraction(RandomNumbers& random) {
    // Rounding reaches both ends: draws of 1 to 5 give 0, and draws from 99995 up give a whole 1.
    return Fixed4::FromUnits(DivideHalfEven(random.InRange(1, 99999), 10));
}

// Gives nothing both for a text that is no number and for a number Fixed4 refuses. The callers
// choose the fallback: PrepareProjection takes 0, ParseStartOverride stops reading.
std::optional<Fixed4> ReadNumber(const QString& text) {
    const std::optional<double> value = recordkit::ParseDecimal(text);
    return value ? Fixed4::FromDouble(*value) : std::nullopt;
}

// One run's state; cumulative shares restart at 0 for every run.
struct RunState {
    StatValues current{};
    std::array<std::int64_t, kStatCount> gained{}; // hundredths of a percent
};

void GrowAlongCurve(const ProjectionSetup& setup, int stat, int level, RunState& run,
                    RandomNumbers& random) {
    const int share = GrowthCurveShare(level, setup.curve[stat]);
    const Fixed4 gain = ShareOf(setup.growth[stat], share);
    const Fixed4 fraction = RandomFraction(random);
    run.current[stat] = Fixed4::FromWhole((gain + fraction + run.current[stat]).Truncated());
    // Must be added before CatchUp runs, which measures the stat against the shares up to and
    // including this level.
    run.gained[stat] += share;
}

// A stat that fell behind the total its curve has promised so far gains 1.
void CatchUp(const ProjectionSetup& setup, int stat, RunState& run) {
    // The promise counts from the base value, not from an overridden start. With base 10, growth
    // 50 and 313 gained it is 11.565, cut to 11: a stat at 10 is raised to 11, one at 11 stays.
    const Fixed4 expected = setup.base[stat] + ShareOf(setup.growth[stat], run.gained[stat]);
    if (run.current[stat] < Fixed4::FromWhole(expected.Truncated()))
        run.current[stat] += Fixed4::FromWhole(1);
}

void LevelUp(const ProjectionSetup& setup, int level, RunState& run, RandomNumbers& random) {
    for (int stat = 0; stat < kStatCount; ++stat) {
        if (setup.curve[stat] > 0) {
            // Past the last curve level no share is added to gained, so the total CatchUp compares
            // with stands still.
            if (level <= kLastCurveLevel)
                GrowAlongCurve(setup, stat, level, run, random);
            else
                run.current[stat] += Fixed4::FromWhole(random.InRange(1, 2));
        }
        // Runs for stats without growth too, whose promised total is the base alone. With base 10
        // and a start of 7 such a stat reads 8, 9 and 10 at levels 2 to 4, then stays.
        CatchUp(setup, stat, run);
    }
}

const QString kLineEnd = QStringLiteral("\r\n");
// The three headers are spaced by hand to fit RowStart's five characters and the cell widths of
// the row functions below; a change to either needs the other changed as well.
const QString kWholeHeader = QStringLiteral(" LV   HP   MP  ATK  DEF  AGI");
const QString kAverageHeader = QStringLiteral(" LV      HP     MP     ATK     DEF     AGI");
const QString kRangeHeader = QStringLiteral(" LV     HP       MP      ATK      DEF      AGI");

QString RowStart(const QString& level) {
    return u' ' + PadLeft(level, 2) + QStringLiteral("  ");
}

// A row of whole-number columns: three characters each, two blanks between them.
QString WholeRow(const QString& level, const StatValues& values) {
    QStringList cells;
    for (const Fixed4& value : values)
        cells << PadLeft(value.ToText(), 3);
    return RowStart(level) + cells.join(QStringLiteral("  "));
}

// A row of two-decimal columns, six characters each; HP is followed by one blank only.
QString DecimalRow(int level, const StatValues& values) {
    QString row = RowStart(QString::number(level));
    for (int stat = 0; stat < kStatCount; ++stat) {
        row += PadLeft(values[stat].ToTextTwoDecimals(), 6);
        if (stat == 0)
            row += u' ';
        else if (stat < kStatCount - 1)
            row += QStringLiteral("  ");
    }
    return row;
}

// Seven characters a cell, with the hyphen always fourth so that the hyphens line up: 12 and 15
// give " 12-15 ".
QString RangeRow(int level, const StatValues& lowest, const StatValues& highest) {
    QStringList cells;
    for (int stat = 0; stat < kStatCount; ++stat)
        cells << PadLeft(lowest[stat].ToText() + u'-', 4) + PadRight(highest[stat].ToText(), 3);
    return RowStart(QString::number(level)) + cells.join(QStringLiteral("  "));
}

// The header, a blank line, then forty rows with a blank line after every third.
template <typename MakeRow> QString FortyLevelTable(const QString& header, MakeRow makeRow) {
    QString text = header + kLineEnd + kLineEnd;
    for (int level = 1; level <= kTableLevels; ++level) {
        text += makeRow(level) + kLineEnd;
        // Forty is no multiple of three, so the last blank line follows level 39 and the text ends
        // with the line end of row 40.
        if (level % 3 == 0)
            text += kLineEnd;
    }
    return text;
}

} // namespace

int GrowthCurveShare(int level, int curve) {
    if (level < 2 || level > kLastCurveLevel || curve < 1 || curve > kCurveCount)
        return 0;
    // The table starts at level 2 and curve 1, hence the two offsets: level 2 on curve 2 is 234.
    return kGrowthCurves[level - 2][curve - 1];
}

StartOverride ParseStartOverride(const QString& typed) {
    QString text = typed;
    while (text.startsWith(u' '))
        text.remove(0, 1);
    // Commas turn into blanks first, so that a comma with blanks around it shrinks to one
    // separator: "12, 5  7" becomes "12,5,7".
    text.replace(u',', u' ');
    // Each pass halves every run of blanks, so four passes bring runs of up to 16 to one.
    for (int pass = 0; pass < 4; ++pass)
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text.replace(u' ', u',');

    StartOverride result{text, {}};
    QStringList fields = text.split(u',');
    // Six fields are what a row from WholeRow holds, its level in front: "5,40,10,8,7,6" starts HP
    // at 40.
    if (fields.size() == kStatCount + 1)
        fields.removeFirst();
    if (fields.size() != kStatCount)
        return result;
    for (int stat = 0; stat < kStatCount; ++stat) {
        const std::optional<Fixed4> value = ReadNumber(fields[stat]);
        // "10,x,7,8,9" supplies HP alone; PrepareProjection fills the other four from the base
        // values.
        if (!value)
            break;
        result.start[stat] = value;
    }
    return result;
}

ProjectionSetup PrepareProjection(const StatSheet& sheet, const StartOverride& startOverride) {
    ProjectionSetup setup;
    for (int stat = 0; stat < kStatCount; ++stat) {
        const Fixed4 base = ReadNumber(sheet.base[stat]).value_or(Fixed4());
        const Fixed4 projected = ReadNumber(sheet.projected[stat]).value_or(Fixed4());
        const int position = sheet.growthPositions[stat];
        setup.base[stat] = base;
        // Measured from the base even when the start is overridden: base 10 and projected 60 give
        // 50 whatever the start.
        setup.growth[stat] = projected - base;
        setup.start[stat] = startOverride.start[stat].value_or(base);
        // The position in the growth list is itself the curve number; -1 for no selection ends up
        // as 0 like any other position outside the curves.
        setup.curve[stat] = position >= 1 && position <= kCurveCount ? position : 0;
    }
    return setup;
}

// Add only ever lowers these values, so left at 0 they would never show a positive lowest.
ProjectionTotals::ProjectionTotals() {
    for (StatValues& level : lowest)
        level.fill(Fixed4::FromWhole(1000));
}

// The level indexes the arrays unchecked and must be 1 to 40. The run itself is not counted here;
// whoever feeds the totals raises runs, as RunProjections does.
void ProjectionTotals::Add(int level, const StatValues& values) {
    StatValues& levelSum = sum[level - 1];
    StatValues& levelLowest = lowest[level - 1];
    StatValues& levelHighest = highest[level - 1];
    for (int stat = 0; stat < kStatCount; ++stat) {
        levelSum[stat] += values[stat];
        if (values[stat] > levelHighest[stat])
            levelHighest[stat] = values[stat];
        if (values[stat] < levelLowest[stat])
            levelLowest[stat] = values[stat];
    }
}

StatValues ProjectStats(const ProjectionSetup& setup, int levels, RandomNumbers& random,
                        ProjectionTotals* totals) {
    RunState run;
    for (int level = 1; level <= levels; ++level) {
        if (level == 1)
            run.current = setup.start;
        else
            LevelUp(setup, level, run, random);
        // The totals have room for kTableLevels levels only; a longer run goes on growing without
        // being counted.
        if (totals && level <= kTableLevels)
            totals->Add(level, run.current);
    }
    return run.current;
}

ProjectionTotals RunProjections(const ProjectionSetup& setup, int iterations, RandomNumbers& random,
                                const std::function<bool()>& betweenRuns) {
    ProjectionTotals totals;
    for (int i = 0; i < iterations; ++i) {
        ProjectStats(setup, kTableLevels, random, &totals);
        // Counted before betweenRuns is asked, so a stopped calculation still divides its sums by
        // the number of runs they contain.
        ++totals.runs;
        if (betweenRuns && !betweenRuns())
            break;
    }
    return totals;
}

std::array<StatValues, kTableLevels> LevelAverages(const ProjectionTotals& totals) {
    std::array<StatValues, kTableLevels> averages{};
    if (totals.runs < 1)
        return averages;
    // Dividing by runs and hundredth in one step rounds only once. A sum of 81 over 8 runs is
    // 810000 / 800 = 1012.5, which goes to the even 1012 and so 10.12.
    constexpr std::int64_t kHundredth = Fixed4::kScale / 100;
    for (int level = 0; level < kTableLevels; ++level)
        for (int stat = 0; stat < kStatCount; ++stat) {
            const std::int64_t units = totals.sum[level][stat].Units();
            averages[level][stat] =
                Fixed4::FromUnits(DivideHalfEven(units, totals.runs * kHundredth) * kHundredth);
        }
    return averages;
}

std::optional<int> ReadIterations(const QString& text) {
    const std::optional<double> value = recordkit::ParseDecimal(text);
    // The range is checked before the cast below, since converting a double that does not fit an
    // int is undefined.
    if (!value || *value != std::floor(*value) || *value < 1 || *value > kMaximumIterations)
        return std::nullopt;
    return static_cast<int>(*value);
}

SingleLevel ReadSingleLevel(const QString& text) {
    const std::optional<double> value = AcceptableFieldValue(text, false, 0);
    if (!value)
        return {LevelCheck::InvalidInput, 0};
    if (text == QStringLiteral("0"))
        return {LevelCheck::LevelZero, 0};
    // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4.
    return {LevelCheck::Valid, static_cast<int>(desktop::RoundHalfEven(*value))};
}

QString EstimateText(const QString& levelText, const StatValues& values) {
    return kWholeHeader + kLineEnd + kLineEnd + WholeRow(levelText, values);
}

QString ChartText(const ProjectionTotals& totals) {
    const auto averages = LevelAverages(totals);
    // The averages of a single run are its own values to two decimals; with no run they are all 0.
    if (totals.runs < 2)
        return FortyLevelTable(kWholeHeader, [&](int level) {
            return WholeRow(QString::number(level), averages[level - 1]);
        });
    return FortyLevelTable(kAverageHeader,
                           [&](int level) { return DecimalRow(level, averages[level - 1]); });
}

// Needs at least one counted run, as the totals hold their starting 1000 and 0 until then.
QString RangeText(const ProjectionTotals& totals) {
    return FortyLevelTable(kRangeHeader, [&](int level) {
        return RangeRow(level, totals.lowest[level - 1], totals.highest[level - 1]);
    });
}

} // namespace halvard
