/*
 * Drives the stat calculator window through its fields and buttons and compares what it shows with
 * the same projections computed directly. The comparison rests on the random seed: a test seeds,
 * clicks, then seeds again with the same value and repeats the calculation, so both draw the same
 * numbers. The block to project comes from a callback given to the window, and a counter in that
 * callback shows how often it was asked. Other tests cover the chart's colours, refused input,
 * events during a run, and the growth names as picked in the character stats window.
 */
#include "core/InputHelpers.h"
#include "editors/CharacterStats.h"
#include "tools/StatCalculator.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"
#include "UserPicks.h"

#include <QAreaSeries>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace halvard {
namespace {

using namespace testing_support;

// The value itself does not matter to the comparisons, as long as the click and the direct
// calculation both start from it.
constexpr int kSeed = 4242;

// The same block is used by the window's callback and by the direct calculations, so a change here
// moves both sides together.
ChosenStatBlock Block() {
    ChosenStatBlock block;
    block.entryText = "Hero";
    block.sheet.base = {"10", "5", "8", "7", "9"};
    block.sheet.projected = {"40", "25", "38", "30", "20"};
    block.sheet.growthPositions = {1, 2, 3, 4, 0};
    return block;
}

// A calculator over Block() counting how often it asked for the block.
struct Calculator {
    // The callback keeps a pointer to this object, so a Calculator has to stay where it was built.
    Calculator()
        : window([this] {
              ++sourceCalls;
              return std::optional<ChosenStatBlock>(Block());
          }) {
        window.show();
    }
    QLineEdit* field(const char* name) { return Control<QLineEdit>(&window, name); }
    QPushButton* button(const char* name) { return Control<QPushButton>(&window, name); }
    QString output() { return Control<QPlainTextEdit>(&window, "txtOutput")->toPlainText(); }

    // Declared before the window, so that the counter is set up before the callback can run and
    // outlives the window on destruction.
    int sourceCalls = 0;
    StatCalculator window;
};

// QPlainTextEdit gives its text back with plain "\n" line ends, so text that was built with "\r\n"
// has to be converted before it can be compared.
QString AsShown(QString text) {
    return text.replace("\r\n", "\n");
}

// Seeds on every call, so the result does not depend on random numbers drawn earlier in the test.
// The iterations and the start override must match what the window was given, or the two sequences
// part.
ProjectionTotals SeededRuns(const StartOverride& startOverride, int iterations) {
    SeedRandom(kSeed);
    ProgramRandom random;
    return RunProjections(PrepareProjection(Block().sheet, startOverride), iterations, random);
}

// The numbers of the table's forty rows, the level column left out.
std::vector<std::vector<double>> TableRows(const QString& text) {
    std::vector<std::vector<double>> rows;
    // The first two lines are headings. Blank lines are passed over, and the level is dropped from
    // the rest, so a line "2 11.5 6" becomes {11.5, 6} and the row of level n is at index n - 1.
    for (const QString& line : text.split('\n').mid(2)) {
        QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        fields.removeFirst();
        std::vector<double> numbers;
        for (const QString& field : fields)
            numbers.push_back(field.toDouble());
        rows.push_back(numbers);
    }
    return rows;
}

// The typed override mixes commas, runs of spaces and an empty entry. All of them count as
// separators, and the field is rewritten to the plain form "12,5,8,7,9". The iterations field
// holds text that is no number, which shows that a single-level estimate does not read it.
TEST(StatCalculatorWindow, SingleLevelRunsToTheLevelFromTheRewrittenOverride) {
    Calculator calc;
    EXPECT_EQ(calc.window.windowTitle(), "Stat Calculator");
    EXPECT_EQ(calc.field("txtLevel")->text(), "1");
    EXPECT_EQ(calc.field("txtIterations")->text(), "400");
    TypeInto(calc.field("txtLevel"), "45");
    TypeInto(calc.field("txtOverwrite"), "  12,  5 ,,8    7,9");
    TypeInto(calc.field("txtIterations"), "not used");
    SeedRandom(kSeed);
    Click(calc.button("cmdEstimate"));

    const StartOverride startOverride = ParseStartOverride("12,5,8,7,9");
    // The click has used up random numbers, so the generator is put back to the start before the
    // direct calculation.
    SeedRandom(kSeed);
    ProgramRandom random;
    const StatValues values =
        ProjectStats(PrepareProjection(Block().sheet, startOverride), 45, random);
    EXPECT_EQ(calc.output(), AsShown(EstimateText("45", values)));
    EXPECT_EQ(calc.field("txtOverwrite")->text(), "12,5,8,7,9");
    EXPECT_EQ(calc.window.windowTitle(), "Stat Calculator - Hero");
    // One click asks for the block once; opening the window and typing do not ask for it.
    EXPECT_EQ(calc.sourceCalls, 1);
}

// A dark palette, as a desktop's dark theme gives the program.
QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xdd, 0xdd, 0xdd));
    dark.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
    return dark;
}

TEST(StatCalculatorWindow, TheChartIsPaintedInThePalettesColoursDarkOnesToo) {
    Calculator calc;
    auto* view = Control<QChartView>(&calc.window, "chtStats");
    // Takes the palette as a parameter so that the same checks serve the start palette, a changed
    // one and a chart drawn after the change.
    const auto expectPainted = [view](const QPalette& palette) {
        QChart* chart = view->chart();
        EXPECT_EQ(chart->backgroundBrush().color(), palette.color(QPalette::Base));
        EXPECT_EQ(chart->titleBrush().color(), palette.color(QPalette::Text));
        EXPECT_EQ(chart->legend()->labelColor(), palette.color(QPalette::Text));
        for (QAbstractAxis* axis : chart->axes()) {
            EXPECT_EQ(axis->labelsColor(), palette.color(QPalette::Text));
            EXPECT_EQ(axis->titleBrush().color(), palette.color(QPalette::Text));
        }
    };
    // Compared with the view's own palette rather than fixed colours, so the test holds under
    // whatever theme it runs in.
    expectPainted(view->palette());

    // The palette changes while the window is open, and a chart drawn then keeps it.
    calc.window.setPalette(DarkPalette());
    // Checked straight after setPalette, before any new run: the existing chart has to be
    // recoloured by the change itself.
    expectPainted(DarkPalette());
    TypeInto(calc.field("txtIterations"), "5");
    Click(calc.button("cmdChart"));
    // Without axes the loop in expectPainted would check nothing and still pass.
    ASSERT_FALSE(view->chart()->axes().isEmpty());
    expectPainted(DarkPalette());
}

TEST(StatCalculatorWindow, AverageAndRangeShowTheSeededTablesAndTheChartDrawsTheSameRuns) {
    Calculator calc;
    TypeInto(calc.field("txtIterations"), "250");
    SeedRandom(kSeed);
    Click(calc.button("cmdChart"));
    // The override field was left untouched, which corresponds to an empty start override here.
    const ProjectionTotals totals = SeededRuns({}, 250);
    const QString average = calc.output();
    EXPECT_EQ(average, AsShown(ChartText(totals)));

    // The chart's lines are the averages the text shows, level by level.
    auto* view = Control<QChartView>(&calc.window, "chtStats");
    // The order is that of the table's columns, so a name's position in this list is also its
    // index in a row and in the totals.
    const QStringList stats{"HP", "MP", "ATK", "DEF", "AGI"};
    const auto rows = TableRows(average);
    ASSERT_EQ(rows.size(), 40u);
    int lines = 0;
    int bands = 0;
    for (QAbstractSeries* series : view->chart()->series()) {
        // Averages are drawn as lines and the span from lowest to highest as areas, so the type of
        // a series tells which numbers it must match.
        if (auto* line = qobject_cast<QLineSeries*>(series)) {
            const int stat = static_cast<int>(stats.indexOf(line->name()));
            ASSERT_GE(stat, 0) << line->name().toStdString();
            const QList<QPointF> points = line->points();
            ASSERT_EQ(points.size(), 40);
            for (int level = 1; level <= 40; ++level) {
                EXPECT_EQ(points[level - 1].x(), level);
                // The plotted value is compared with the number parsed back from the text, to
                // within a few units in the last place. The chart therefore has to show the same
                // rounding as the table.
                EXPECT_DOUBLE_EQ(points[level - 1].y(), rows[level - 1][stat])
                    << line->name().toStdString() << " level " << level;
            }
            ++lines;
        } else if (auto* band = qobject_cast<QAreaSeries*>(series)) {
            // Only the first word of a band's name is the stat, so the rest of the name is cut off
            // before the lookup.
            const int stat = static_cast<int>(stats.indexOf(band->name().section(' ', 0, 0)));
            ASSERT_GE(stat, 0);
            for (int level = 1; level <= 40; ++level) {
                // The bands are checked against the totals directly, since the average table does
                // not show the lowest and highest values.
                EXPECT_EQ(band->lowerSeries()->at(level - 1).y(),
                          totals.lowest[level - 1][stat].ToDouble());
                EXPECT_EQ(band->upperSeries()->at(level - 1).y(),
                          totals.highest[level - 1][stat].ToDouble());
            }
            ++bands;
        }
    }
    // The counts guard against a missing series, which the loop above would not notice.
    EXPECT_EQ(lines, 5);
    EXPECT_EQ(bands, 5);
    EXPECT_TRUE(view->chart()->legend()->isVisible());

    // With the same seed and iterations the range run repeats the chart run, so the totals
    // computed above serve for it as well.
    SeedRandom(kSeed);
    Click(calc.button("cmdRange"));
    EXPECT_EQ(calc.output(), AsShown(RangeText(totals)));
    EXPECT_EQ(calc.sourceCalls, 2);
}

// Each case spoils one field and leaves the other at its default, so the message can only come
// from that field. Iterations are refused at 0, above the limit, as a fraction and when empty.
// Level 256 and a non-number share the general message, while level 0 has its own.
TEST(StatCalculatorWindow, RefusedInputsSayWhyAndRunNothing) {
    struct Case {
        const char* field;
        const char* text;
        const char* button;
        const char* message;
    };
    const Case cases[] = {
        {"txtIterations", "0", "cmdChart", "Invalid Input"},
        {"txtIterations", "10000001", "cmdRange", "Invalid Input"},
        {"txtIterations", "2.5", "cmdChart", "Invalid Input"},
        {"txtIterations", "", "cmdRange", "Invalid Input"},
        {"txtLevel", "256", "cmdEstimate", "Invalid Input"},
        {"txtLevel", "x", "cmdEstimate", "Invalid Input"},
        {"txtLevel", "0", "cmdEstimate", "Level 0 is not a valid level"},
    };
    for (const Case& c : cases) {
        Calculator calc;
        MessageRecorder messages;
        TypeInto(calc.field(c.field), c.text);
        Click(calc.button(c.button));
        // Comparing the whole list also checks that the message is shown once and that no second
        // one follows.
        EXPECT_EQ(messages.texts, QStringList{c.message}) << c.field << " " << c.text;
        EXPECT_EQ(calc.output(), "") << c.text;
        // The inputs are checked before the block is asked for, so a refused click never reaches
        // the callback.
        EXPECT_EQ(calc.sourceCalls, 0) << c.text;
    }
}

TEST(StatCalculatorWindow, WhileARunGoesOnTheRunButtonsAreDisabledAndEventsAreAnswered) {
    Calculator calc;
    TypeInto(calc.field("txtIterations"), "50");
    bool answered = false;
    // Fires while the runs let pending events run: a second click cannot start another run.
    QTimer::singleShot(0, &calc.window, [&] {
        answered = true;
        EXPECT_TRUE(calc.window.running());
        for (const char* name : {"cmdEstimate", "cmdChart", "cmdRange"})
            EXPECT_FALSE(calc.button(name)->isEnabled()) << name;
        // A click on a disabled button does nothing. If it did start a run, the block would be
        // asked for twice and the seeded output below would differ.
        Click(calc.button("cmdRange"));
    });
    SeedRandom(kSeed);
    Click(calc.button("cmdChart"));
    EXPECT_TRUE(answered);
    EXPECT_EQ(calc.sourceCalls, 1);
    // The output equals that of an undisturbed run, so handling events in between changes neither
    // the random sequence nor the result.
    EXPECT_EQ(calc.output(), AsShown(ChartText(SeededRuns({}, 50))));
    for (const char* name : {"cmdEstimate", "cmdChart", "cmdRange"})
        EXPECT_TRUE(calc.button(name)->isEnabled()) << name;
}

// An empty optional from the callback is reported in the output pane, and the title stays without
// an entry name.
TEST(StatCalculatorWindow, WithoutAStatBlockToReadItSaysSoAndRunsNothing) {
    StatCalculator window([] { return std::optional<ChosenStatBlock>(); });
    window.show();
    Click(Control<QPushButton>(&window, "cmdChart"));
    EXPECT_TRUE(Control<QPlainTextEdit>(&window, "txtOutput")
                    ->toPlainText()
                    .startsWith("There are no character stats to read"));
    EXPECT_EQ(window.windowTitle(), "Stat Calculator");
}

// The growths as a user picks them by the names the shipped StatGrowthCodes.txt gives them:
// "None" leaves the stat at its base, and each curve takes it from its base to its level-30
// value with gains shaped as its name says.
TEST(StatCalculatorWindow, EachShippedGrowthNameProjectsTheGrowthItNames) {
    // A shape describes how the gains of three stretches, up to levels 10, 20 and 30, compare with
    // one another.
    enum class Shape { None, Even, Rising, Falling, PeakInTheMiddle, DipInTheMiddle };
    struct Case {
        const char* growth;
        Shape shape;
    };
    const Case cases[] = {
        {"None", Shape::None},
        {"Steady", Shape::Even},
        {"Late", Shape::Rising},
        {"Early", Shape::Falling},
        {"Middle", Shape::PeakInTheMiddle},
        {"Early and Late", Shape::DipInTheMiddle},
    };
    EditorState state = OpenedFixtureState();
    CharacterStats stats(state);
    stats.show();
    PickEntry(Control<QComboBox>(&stats, "cboName"), 0);
    // Going from 10 to 250 takes 29 level-ups and about 8.3 points each, which leaves room for the
    // shapes to stand out from the random part.
    TypeInto(Control<QLineEdit>(&stats, "txtHp"), "10");
    TypeInto(Control<QLineEdit>(&stats, "txtHpProjected"), "250");
    // As the Stat Calculator command reads the Character Stats window.
    StatCalculator calc([&stats] {
        auto [entry, sheet] = stats.readForCalculator();
        return std::optional(ChosenStatBlock{entry, sheet});
    });
    calc.show();
    TypeInto(Control<QLineEdit>(&calc, "txtIterations"), "200");
    auto* growth = Control<QComboBox>(&stats, "cboHpGrowth");

    // One value clearly above another: by more than the runs' random part can make up.
    const auto clearlyAbove = [](double a, double b) { return a > 1.15 * b; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.growth);
        // findText matches the whole text by default, so "Early" does not find "Early and Late".
        // It returns -1 when there is no such entry.
        const int entry = growth->findText(QLatin1String(c.growth));
        ASSERT_GE(entry, 0) << "the growth list has no entry " << c.growth;
        PickEntry(growth, entry);
        // Every growth starts from the same seed, so the cases differ by the curve and not by the
        // luck of the draw.
        SeedRandom(kSeed);
        Click(Control<QPushButton>(&calc, "cmdChart"));
        const auto rows = TableRows(Control<QPlainTextEdit>(&calc, "txtOutput")->toPlainText());
        ASSERT_EQ(rows.size(), 40u);
        const auto hp = [&rows](int level) { return rows[level - 1][0]; };
        EXPECT_EQ(hp(1), 10);
        // A stat without growth stays at 10 on all forty levels. The checks further down expect a
        // gain at every level, so this case ends here.
        if (c.shape == Shape::None) {
            std::vector<double> column;
            for (const auto& row : rows)
                column.push_back(row[0]);
            EXPECT_EQ(column, std::vector<double>(40, 10.0)) << "HP at levels 1 to 40";
            continue;
        }
        int notRising = 0; // the first level that gains nothing on average
        // Runs on to level 40, so the gains must also continue past the level-30 value. Zero can
        // mean "none found" because the levels compared start at 2.
        for (int level = 2; level <= 40 && notRising == 0; ++level) {
            if (hp(level) <= hp(level - 1))
                notRising = level;
        }
        EXPECT_EQ(notRising, 0) << "HP gains nothing at level " << notRising;
        // The average may miss the level-30 value by 3 points, as the runs have a random part.
        EXPECT_NEAR(hp(30), 250, 3);
        // The average gain of a level-up from level 2 to 10, 11 to 20 and 21 to 30.
        const double first = (hp(10) - hp(1)) / 9;
        // Ten level-ups lie between levels 10 and 20, but only nine between 1 and 10, hence the
        // different divisors. A perfectly even curve gives 240 / 29, about 8.28, in all three
        // stretches.
        const double middle = (hp(20) - hp(10)) / 10;
        const double last = (hp(30) - hp(20)) / 10;
        const std::string gains = QStringLiteral("gains %1, %2, %3")
                                      .arg(first, 0, 'f', 2)
                                      .arg(middle, 0, 'f', 2)
                                      .arg(last, 0, 'f', 2)
                                      .toStdString();
        switch (c.shape) {
        case Shape::Even:
            // The largest gain must stay within 10 percent of the smallest: 8.0, 8.3 and 8.6 pass,
            // since 8.6 is below 8.8.
            EXPECT_LT(std::max({first, middle, last}), 1.1 * std::min({first, middle, last}))
                << gains;
            break;
        case Shape::Rising:
            // Only the two ends need the clear margin. The middle merely has to lie between them,
            // as its distance to either end is smaller.
            EXPECT_TRUE(clearlyAbove(last, first) && middle > first && last > middle) << gains;
            break;
        case Shape::Falling:
            EXPECT_TRUE(clearlyAbove(first, last) && first > middle && middle > last) << gains;
            break;
        case Shape::PeakInTheMiddle:
            // The middle is held against the larger of the two ends, which are not compared with
            // each other. The dip below mirrors this with the smaller end.
            EXPECT_TRUE(clearlyAbove(middle, std::max(first, last))) << gains;
            break;
        case Shape::DipInTheMiddle:
            EXPECT_TRUE(clearlyAbove(std::min(first, last), middle)) << gains;
            break;
        case Shape::None:
            break;
        }
    }
}

} // namespace
} // namespace halvard
