/*
 * Turns four field texts into a damage message in three stages: ReadDamageInput parses and rounds
 * them, CalculateDamageRange works out both ends in scaled integers, and DamageText draws one
 * value between them.
 */
#include "DamageCalculation.h"

#include "InputHelpers.h"

#include <Rounding.h>

#include <algorithm>

namespace halvard {

namespace {

std::optional<double> ReadField(const QString& text) {
    return AcceptableFieldValue(text, false, 0);
}

} // namespace

std::optional<DamageInput> ReadDamageInput(const QString& attack, const QString& defense,
                                           const QString& landEffect, const QString& critical) {
    const auto atk = ReadField(attack);
    const auto def = ReadField(defense);
    const auto le = ReadField(landEffect);
    const auto crit = ReadField(critical);
    if (!atk || !def || !le || !crit)
        return std::nullopt;
    const auto whole = [](double value) { return static_cast<int>(desktop::RoundHalfEven(value)); };
    return DamageInput{whole(*atk), whole(*def), whole(*le), *Fixed4::FromDouble(*crit)};
}

// Attack 50, defence 20, critical 25 and land effect 10 give multiplier 12500, raw 30 * 12500 /
// 10000 = 37, reduction 3, high 34 and low 34 - 8 = 26.
DamageRange CalculateDamageRange(const DamageInput& input) {
    // The multiplier is kept to four decimals like every fixed-point value.
    const std::int64_t multiplier =
        DivideHalfEven(input.critical.Units(), 100) + Fixed4::kScale; // crit / 100 + 1
    // Integer division cuts toward zero, which is the truncation wanted here.
    const std::int64_t raw = (input.attack - input.defense) * multiplier / Fixed4::kScale;
    const std::int64_t reduction = raw * input.landEffect / 100;
    const std::int64_t high = raw - reduction;
    const std::int64_t low = high - high / 4;
    // With defence above attack, high is negative and low can lie above it, so both ends are
    // clamped and become 1.
    return {static_cast<int>(std::max<std::int64_t>(low, 1)),
            static_cast<int>(std::max<std::int64_t>(high, 1))};
}

QString DamageText(const DamageRange& range, RandomNumbers& random) {
    return QStringLiteral("%1  [%2-%3]")
        .arg(random.InRange(range.low, range.high))
        .arg(range.low)
        .arg(range.high);
}

} // namespace halvard
