#pragma once
// The chart beside the stat calculator's text: for each stat the average per level as a line
// and the lowest to highest values as a band of the same colour.

#include "core/StatProjection.h"

#include <QWidget>

namespace halvard {

// Creates the chart view (named "chtStats"), empty until ShowProjectionChart fills it.
QWidget* CreateStatChart(QWidget* parent);

// Draws the runs' averages and bands for levels 1 to 40 into a view made by CreateStatChart.
void ShowProjectionChart(QWidget* chart, const ProjectionTotals& totals);

} // namespace halvard
