#pragma once
// The stat calculator: how the stat block chosen in the Character Stats window grows from
// level 1 on, simulated run by run; one run to a chosen level, the average of many runs per
// level, or their lowest and highest values, with a chart of the runs beside the text.

#include "core/RandomNumbers.h"
#include "core/StatProjection.h"
#include "forms/NamedControls.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>

namespace halvard {

// The stat block the calculation starts from, as the Character Stats window shows it.
struct ChosenStatBlock {
    QString entryText; // the window's selected entry, shown in the calculator's caption
    StatSheet sheet;
};
// Called before every calculation: makes the Character Stats window ready (open, with an entry
// selected) and returns what it shows; nothing when there is no such window to read.
using StatBlockSource = std::function<std::optional<ChosenStatBlock>()>;

class StatCalculator : public QWidget {
    Q_OBJECT

public:
    explicit StatCalculator(StatBlockSource source, QWidget* parent = nullptr);

    // True from the first to the last run of a calculation.
    bool running() const { return running_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Table { Average, Range };

    void estimate();
    void runTable(Table table);
    std::optional<ProjectionSetup> prepare();
    std::optional<ProjectionTotals> runProjections(const ProjectionSetup& setup, int iterations);
    void setRunButtonsEnabled(bool enabled);
    void showOutput(const QString& text);

    QLineEdit* txtLevel = Named<QLineEdit>(this, "txtLevel", "1");
    QLineEdit* txtIterations = Named<QLineEdit>(this, "txtIterations", "400");
    QLineEdit* txtOverwrite = Named<QLineEdit>(this, "txtOverwrite");
    QPushButton* cmdEstimate = Named<QPushButton>(this, "cmdEstimate", "Single Level");
    QPushButton* cmdChart = Named<QPushButton>(this, "cmdChart", "Average");
    QPushButton* cmdRange = Named<QPushButton>(this, "cmdRange", "Range");
    QPlainTextEdit* txtOutput = Named<QPlainTextEdit>(this, "txtOutput");
    QWidget* chtStats;

    StatBlockSource source_;
    ProgramRandom random;
    bool running_ = false;
    bool closing_ = false;
};

} // namespace halvard
