#pragma once
// The damage calculator's maths: the range an attack's damage is drawn from, given attack,
// defence, the defender's land effect (percent) and a critical bonus (percent of extra damage).

#include "FixedPoint.h"
#include "RandomNumbers.h"

#include <QString>

#include <optional>

namespace halvard {

struct DamageInput {
    int attack = 0;
    int defense = 0;
    int landEffect = 0; // percent the defender's land takes off
    Fixed4 critical;    // percent of extra damage
};

// The four field texts read as the calculation reads them: numbers from 0 to 255, attack,
// defence and land effect rounded to whole numbers (halves to even). Nothing when any is not
// such a number.
std::optional<DamageInput> ReadDamageInput(const QString& attack, const QString& defense,
                                           const QString& landEffect, const QString& critical);

struct DamageRange {
    int low = 1;
    int high = 1;
};

// Attack minus defence times the critical multiplier, less the land effect's share; the low end
// is a quarter below the high end. Neither end falls below 1.
DamageRange CalculateDamageRange(const DamageInput& input);

// One damage value drawn from the range, shown with the range: "8  [7-9]".
QString DamageText(const DamageRange& range, RandomNumbers& random);

} // namespace halvard
