#include "StatCalculator.h"

#include "StatChart.h"
#include "forms/FormHelpers.h"
#include "forms/Messages.h"
#include "forms/RowBuilder.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QPointer>
#include <QTextCursor>

namespace halvard {

namespace {

const QString kCaption = QStringLiteral("Stat Calculator");
// How long a calculation runs before it lets pending events run again: often enough for the
// window to answer, rarely enough that a million runs are not slowed down by it.
constexpr qint64 kEventIntervalMs = 20;

} // namespace

StatCalculator::StatCalculator(StatBlockSource source, QWidget* parent)
    : QWidget(parent), chtStats(CreateStatChart(this)), source_(std::move(source)) {
    setObjectName(QStringLiteral("StatCalculator"));
    setWindowTitle(kCaption);

    RowBuilder rows(this);
    rows.frame(QStringLiteral("Level")).row({txtLevel});
    rows.frame(QStringLiteral("Iterations")).row({txtIterations});
    rows.frame(QStringLiteral("Overwrite Base Stats - (HP, MP, ATK, DEF, AGI)"))
        .row({txtOverwrite});
    rows.row({cmdEstimate, cmdChart, cmdRange});
    rows.row({txtOutput});
    txtOutput->setReadOnly(true);
    txtOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtOutput->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtOutput->setMinimumSize(400, 300);

    rows.nextColumn();
    rows.row({chtStats});

    connect(cmdEstimate, &QPushButton::clicked, this, &StatCalculator::estimate);
    connect(cmdChart, &QPushButton::clicked, this, [this] { runTable(Table::Average); });
    connect(cmdRange, &QPushButton::clicked, this, [this] { runTable(Table::Range); });
}

// A window closed during a calculation stops it after the run under way.
void StatCalculator::closeEvent(QCloseEvent* event) {
    closing_ = true;
    QWidget::closeEvent(event);
}

// The Character Stats window's block with the typed start values; the override field shows its
// text rewritten, and the caption names the block.
std::optional<ProjectionSetup> StatCalculator::prepare() {
    const std::optional<ChosenStatBlock> chosen = source_ ? source_() : std::nullopt;
    if (!chosen) {
        showOutput(QStringLiteral("There are no character stats to read: open the Character "
                                  "Stats window and choose a character."));
        return std::nullopt;
    }
    // Reading the block may have opened the Character Stats window, which took the focus.
    BringForward(this);
    setWindowTitle(kCaption + QStringLiteral(" - ") + chosen->entryText);
    const StartOverride startOverride = ParseStartOverride(txtOverwrite->text());
    txtOverwrite->setText(startOverride.text);
    return PrepareProjection(chosen->sheet, startOverride);
}

void StatCalculator::estimate() {
    if (!CheckNumericField(txtLevel, false, false, 0))
        return;
    const SingleLevel level = ReadSingleLevel(txtLevel->text());
    if (level.check == LevelCheck::LevelZero) {
        ShowMessage(QString::fromLatin1(kLevelZeroMessage));
        return;
    }
    if (level.check != LevelCheck::Valid)
        return;
    const std::optional<ProjectionSetup> setup = prepare();
    if (!setup)
        return;
    showOutput(EstimateText(txtLevel->text(), ProjectStats(*setup, level.level, random)));
}

void StatCalculator::runTable(Table table) {
    const std::optional<int> iterations = ReadIterations(txtIterations->text());
    if (!iterations) {
        ShowMessage(QStringLiteral("Invalid Input"));
        txtIterations->setFocus();
        return;
    }
    const std::optional<ProjectionSetup> setup = prepare();
    if (!setup)
        return;
    QPointer<StatCalculator> self(this);
    const std::optional<ProjectionTotals> totals = runProjections(*setup, *iterations);
    if (!self || !totals)
        return;
    showOutput(table == Table::Average ? ChartText(*totals) : RangeText(*totals));
    ShowProjectionChart(chtStats, *totals);
}

// Runs the projections, letting pending events run between them, with the buttons that start
// a calculation disabled meanwhile. Nothing when the window was closed before the last run.
std::optional<ProjectionTotals> StatCalculator::runProjections(const ProjectionSetup& setup,
                                                               int iterations) {
    QPointer<StatCalculator> self(this);
    running_ = true;
    setRunButtonsEnabled(false);
    QElapsedTimer sinceEvents;
    const auto betweenRuns = [&] {
        if (!sinceEvents.isValid() || sinceEvents.elapsed() >= kEventIntervalMs) {
            QCoreApplication::processEvents();
            sinceEvents.start();
        }
        return self && !closing_;
    };
    ProjectionTotals totals = RunProjections(setup, iterations, random, betweenRuns);
    if (!self)
        return std::nullopt;
    running_ = false;
    setRunButtonsEnabled(true);
    if (closing_)
        return std::nullopt;
    return totals;
}

void StatCalculator::setRunButtonsEnabled(bool enabled) {
    for (QPushButton* button : {cmdEstimate, cmdChart, cmdRange})
        button->setEnabled(enabled);
}

// The text replaces the output; the caret stays where it was, as far as the new text reaches.
void StatCalculator::showOutput(const QString& text) {
    const int caret = txtOutput->textCursor().position();
    txtOutput->setPlainText(text);
    QTextCursor cursor = txtOutput->textCursor();
    cursor.setPosition(
        std::min(caret, static_cast<int>(txtOutput->document()->characterCount()) - 1));
    txtOutput->setTextCursor(cursor);
}

} // namespace halvard
