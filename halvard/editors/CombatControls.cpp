/*
 * Builds the resistance check boxes and the counter, double and critical radio buttons as named
 * children of a window, then places them in frames through a RowBuilder. The constructor makes all
 * the controls, so the two layout methods only arrange what already exists. Nothing here reads or
 * writes a record.
 */
#include "CombatControls.h"

#include "forms/NamedControls.h"
#include "forms/RowBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

namespace halvard {

namespace {

// A group of options captioned by `caption`, only one of which can be selected; all disabled.
QList<QRadioButton*> OptionGroup(QWidget* window, const QString& name, int count,
                                 QString (*caption)(int)) {
    QList<QRadioButton*> options = NamedArray<QRadioButton>(window, name, count);
    // Radio buttons under one parent exclude each other by default, so the three sets, all made on
    // the same window, each need a group of their own.
    auto* group = new QButtonGroup(window);
    for (int i = 0; i < count; ++i) {
        options[i]->setText(caption(i));
        options[i]->setEnabled(false);
        group->addButton(options[i], i);
    }
    return options;
}

} // namespace

CombatControls::CombatControls(QWidget* window)
    : optCounter(
          OptionGroup(window, QStringLiteral("optCounter"), kChanceOptionCount, ChanceCaption)),
      optDouble(
          OptionGroup(window, QStringLiteral("optDouble"), kChanceOptionCount, ChanceCaption)),
      optCritical(OptionGroup(window, QStringLiteral("optCritical"), kCriticalOptionCount,
                              CriticalCaption)) {
    for (const ResistanceBox& box : kResistanceBoxes) {
        resistanceBoxes.append(
            Named<QCheckBox>(window, QLatin1String(box.name), QLatin1String(box.caption)));
    }
}

void CombatControls::layOutResistance(RowBuilder& rows) const {
    rows.frame(QLatin1String(kResistanceFrameCaption)).grid(resistanceBoxes, 2);
}

void CombatControls::layOutChances(RowBuilder& rows) const {
    rows.frame(QLatin1String(kCounterFrameCaption)).grid(optCounter, kChanceOptionCount);
    rows.frame(QLatin1String(kDoubleFrameCaption)).grid(optDouble, kChanceOptionCount);
    RowBuilder critical = rows.frame(QLatin1String(kCriticalFrameCaption));
    // A row of kCriticalRows holds positions in optCritical, so the layout can differ from the
    // option order without changing which button stands for which position.
    const auto option = [this](const std::array<int, 4>& row, int k) {
        return optCritical[row[static_cast<std::size_t>(k)]];
    };
    for (std::size_t r = 0; r < kCriticalRows.size(); ++r) {
        const auto& row = kCriticalRows[r];
        const QString label = QLatin1String(kCriticalRowLabels[r]);
        critical.row(QStringLiteral("lblCritical_%1").arg(r), label,
                     {option(row, 0), option(row, 1), option(row, 2), option(row, 3)});
    }
}

} // namespace halvard
