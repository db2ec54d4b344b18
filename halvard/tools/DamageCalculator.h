#pragma once
// The damage calculator: one attack's damage range from attack, defence, the defender's land
// effect and a critical bonus, with one value drawn from it. It reads and writes no image.

#include "core/RandomNumbers.h"
#include "forms/NamedControls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace halvard {

class DamageCalculator : public QWidget {
    Q_OBJECT

public:
    explicit DamageCalculator(QWidget* parent = nullptr);

private:
    void calculate();
    bool fieldsAreBytes();

    QLineEdit* txtAtk = Named<QLineEdit>(this, "txtAtk", "1");
    QLineEdit* txtDef = Named<QLineEdit>(this, "txtDef", "1");
    QLineEdit* txtLE = Named<QLineEdit>(this, "txtLE", "15");
    QLineEdit* txtCritical = Named<QLineEdit>(this, "txtCritical", "0");
    QPushButton* cmdChart = Named<QPushButton>(this, "cmdChart", "Calculate");
    QLineEdit* txtDamage = Named<QLineEdit>(this, "txtDamage");

    ProgramRandom random;
};

} // namespace halvard
