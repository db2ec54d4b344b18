#pragma once
// The controls the class and monster windows share for the two bytes they have in common: the
// eight resistance boxes and the three attack-chance option groups.

#include "core/CombatEncodings.h"

#include <QList>

#include <cstdint>

class QCheckBox;
class QRadioButton;
class QWidget;

namespace halvard {

class RowBuilder;

struct CombatControls {
    // Made as children of `window`, named as the windows' control tables name them; the
    // options start disabled. The windows bind them to their records' fields.
    explicit CombatControls(QWidget* window);

    // The frame "Resistance - Select Both For Weakness" with the eight boxes, two to a row.
    void layOutResistance(RowBuilder& rows) const;
    // The counter, double and critical frames; the critical options stand in four rows, the
    // first two beside their damage label.
    void layOutChances(RowBuilder& rows) const;

    QList<QCheckBox*> resistanceBoxes; // in the order of kResistanceBoxes
    QList<QRadioButton*> optCounter;
    QList<QRadioButton*> optDouble;
    QList<QRadioButton*> optCritical;
};

} // namespace halvard
