#include "DamageCalculator.h"

#include "core/DamageCalculation.h"
#include "forms/FormHelpers.h"
#include "forms/RowBuilder.h"

#include <WindowKeys.h>

namespace halvard {

DamageCalculator::DamageCalculator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DamageCalculator"));
    setWindowTitle(QStringLiteral("Damage Calculator"));
    RowBuilder rows(this);
    rows.frame(QStringLiteral("Attack")).row({txtAtk});
    rows.frame(QStringLiteral("Defense")).row({txtDef});
    rows.frame(QStringLiteral("Land Effect")).row({txtLE});
    rows.frame(QStringLiteral("Critical")).row({txtCritical});
    rows.row({cmdChart});
    rows.frame(QStringLiteral("Damage")).row({txtDamage});
    txtDamage->setAlignment(Qt::AlignCenter);
    txtDamage->setReadOnly(true);
    // The fields alone would make the window too narrow for its title.
    cmdChart->setMinimumWidth(TitleBarWidth(this));
    connect(cmdChart, &QPushButton::clicked, this, &DamageCalculator::calculate);
    // Enter in any field calculates.
    desktop::EnterPresses(cmdChart, this);
}

// Every field is checked, so each one that is not a byte says so, from Critical up to Attack.
bool DamageCalculator::fieldsAreBytes() {
    bool allBytes = true;
    for (QLineEdit* field : {txtCritical, txtLE, txtDef, txtAtk})
        allBytes = CheckNumericField(field, false, false, 0).has_value() && allBytes;
    return allBytes;
}

void DamageCalculator::calculate() {
    if (!fieldsAreBytes())
        return;
    const std::optional<DamageInput> input =
        ReadDamageInput(txtAtk->text(), txtDef->text(), txtLE->text(), txtCritical->text());
    if (!input)
        return;
    txtDamage->setText(DamageText(CalculateDamageRange(*input), random));
}

} // namespace halvard
