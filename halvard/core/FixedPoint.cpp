/*
 * Converts doubles to whole ten-thousandths and back to text; digits are rounded away in
 * FromDouble and in the two-decimal text, while ToText prints the stored value exactly.
 */
#include "FixedPoint.h"

#include <Rounding.h>

#include <cmath>
#include <cstdlib>

namespace halvard {

std::optional<Fixed4> Fixed4::FromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) > kLargestInput)
        return std::nullopt;
    return Fixed4(static_cast<std::int64_t>(desktop::RoundHalfEven(value * kScale)));
}

QString Fixed4::ToText() const {
    const std::int64_t magnitude = std::llabs(units_);
    QString text = QString::number(magnitude / kScale);
    const std::int64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        // Padding restores zeros the remainder lost: 10500 units leave 500, which becomes "0500",
        // then "05", giving 1.05.
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return units_ < 0 ? u'-' + text : text;
}

QString Fixed4::ToTextTwoDecimals() const {
    const std::int64_t hundredths = DivideHalfEven(units_, kScale / 100);
    // The sign follows the rounded value, so -40 units show as 0.00 without a minus.
    const std::int64_t magnitude = std::llabs(hundredths);
    const QString text = QString::number(magnitude / 100) + u'.' +
                         QString::number(magnitude % 100).rightJustified(2, u'0');
    return hundredths < 0 ? u'-' + text : text;
}

} // namespace halvard
