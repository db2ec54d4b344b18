#include "NumberText.h"

#include <Rounding.h>

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace recordkit {

std::optional<double> ParseDecimal(const QString& text) {
    // Checked before the conversion, which alone would take grouping and exponents.
    static const QRegularExpression decimal(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> WholeNumberIn(const QString& text, qint64 minimum, qint64 maximum) {
    const auto number = ParseDecimal(text);
    if (!number)
        return std::nullopt;
    // Compared before it is converted, so that a huge number is refused, not wrapped.
    const double rounded = desktop::RoundHalfEven(*number);
    if (rounded < static_cast<double>(minimum) || rounded > static_cast<double>(maximum))
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

} // namespace recordkit
