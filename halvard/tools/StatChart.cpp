/*
 * Builds a Qt chart view and fills it with projection results. CreateStatChart makes the empty
 * view, and ShowProjectionChart can then be called on it again and again: a call first clears the
 * series and axes of the call before and then builds new ones. For each stat it adds a translucent
 * band from lowest to highest and a line through the averages, all measured against the same two
 * axes. Background, text and grid colours come from the widget's palette and are set when the view
 * is made, after each drawing and on each palette change.
 */
#include "StatChart.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPalette>
#include <QPen>
#include <QValueAxis>

namespace halvard {

namespace {

// A stat's number is its place in this array and in kStatColours, so both must keep the same
// order.
constexpr std::array<const char*, projection::kStatCount> kStatNames{"HP", "MP", "ATK", "DEF",
                                                                     "AGI"};
const std::array<QColor, projection::kStatCount> kStatColours{
    QColor(0xc0, 0x39, 0x2b), QColor(0x29, 0x80, 0xb9), QColor(0xe6, 0x7e, 0x22),
    QColor(0x27, 0xae, 0x60), QColor(0x8e, 0x44, 0xad)};

using LevelValues = std::array<StatValues, projection::kTableLevels>;

// Level n comes from element n - 1, so level 1 reads values[0]. With an `owner` the line is
// deleted together with it; without one the caller has to hand it on, as the average lines are
// handed to the chart.
QLineSeries* LevelLine(const LevelValues& values, int stat, QObject* owner = nullptr) {
    auto* line = new QLineSeries(owner);
    for (int level = 1; level <= projection::kTableLevels; ++level)
        line->append(level, values[level - 1][stat].ToDouble());
    return line;
}

QValueAxis* Axis(const QString& title) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%d"));
    return axis;
}

// Paints the chart's background, texts, axes and grid in the colours of `palette`, light or
// dark, as every other view of the window is painted; only the stats keep their own colours.
void PaintInPalette(QChart* chart, const QPalette& palette) {
    const QColor text = palette.color(QPalette::Text);
    QColor grid = text;
    grid.setAlpha(60);
    chart->setBackgroundBrush(palette.color(QPalette::Base));
    chart->setBackgroundPen(QPen(palette.color(QPalette::Mid)));
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(text);
        axis->setGridLineColor(grid);
    }
}

// A chart view that paints its chart again whenever the palette changes.
class StatChartView : public QChartView {
public:
    explicit StatChartView(QWidget* parent) : QChartView(parent) {
        PaintInPalette(chart(), palette());
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::PaletteChange)
            PaintInPalette(chart(), palette());
        QChartView::changeEvent(event);
    }
};

} // namespace

QWidget* CreateStatChart(QWidget* parent) {
    auto* view = new StatChartView(parent);
    view->setObjectName(QStringLiteral("chtStats"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(480, 400);
    view->chart()->setTitle(QStringLiteral("Average per level, lowest to highest"));
    return view;
}

void ShowProjectionChart(QWidget* chartView, const ProjectionTotals& totals) {
    // The cast is not checked at run time, which is why `chartView` has to come from
    // CreateStatChart.
    QChart* chart = static_cast<QChartView*>(chartView)->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis); // which hands the axis back to be deleted
        delete axis;
    }

    auto* levels = Axis(QStringLiteral("Level"));
    levels->setRange(1, projection::kTableLevels);
    auto* values = Axis(QStringLiteral("Value"));
    chart->addAxis(levels, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);

    const LevelValues averages = LevelAverages(totals);
    double highestValue = 0;
    for (int stat = 0; stat < projection::kStatCount; ++stat) {
        QColor colour = kStatColours[stat];
        // A band does not own its two edges, so it is made their owner.
        auto* band = new QAreaSeries;
        band->setUpperSeries(LevelLine(totals.highest, stat, band));
        band->setLowerSeries(LevelLine(totals.lowest, stat, band));
        band->setName(QStringLiteral("%1 lowest-highest").arg(kStatNames[stat]));
        colour.setAlpha(60);
        band->setColor(colour);
        band->setBorderColor(colour);
        auto* average = LevelLine(averages, stat);
        average->setName(QString::fromLatin1(kStatNames[stat]));
        average->setColor(kStatColours[stat]);
        for (QAbstractSeries* series :
             {static_cast<QAbstractSeries*>(band), static_cast<QAbstractSeries*>(average)}) {
            // A series can only be attached to axes of the chart it belongs to, so it is added
            // first.
            chart->addSeries(series);
            series->attachAxis(levels);
            series->attachAxis(values);
        }
        // The legend names each stat once, by its line's colour.
        for (QLegendMarker* marker : chart->legend()->markers(band))
            marker->setVisible(false);
        // The highest values alone set the top of the axis, since averages and lowest values
        // cannot lie above them.
        for (const StatValues& level : totals.highest)
            highestValue = std::max(highestValue, level[stat].ToDouble());
    }
    values->setRange(0, highestValue);
    values->applyNiceNumbers();
    // The axes are new and still have their default colours, so the palette is applied again at
    // the end.
    PaintInPalette(chart, chartView->palette());
}

} // namespace halvard
