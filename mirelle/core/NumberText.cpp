#include "NumberText.h"

#include <Rounding.h>

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace mirelle {

namespace {

// The rounded number, if the text is one and it lies in [low, high].
std::optional<double> WholeNumberIn(const QString& text, double low, double high) {
    const auto number = ParseDecimal(text);
    if (!number)
        return std::nullopt;
    const double rounded = desktop::RoundHalfEven(*number);
    if (rounded < low || rounded > high)
        return std::nullopt;
    return rounded;
}

} // namespace

std::optional<double> ParseDecimal(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<quint8> ByteFromText(const QString& text) {
    const auto number = WholeNumberIn(text, 0, 255);
    if (!number)
        return std::nullopt;
    return static_cast<quint8>(*number);
}

std::optional<quint16> SignedWordFromText(const QString& text) {
    const auto number = WholeNumberIn(text, -32768, 32767);
    if (!number)
        return std::nullopt;
    return static_cast<quint16>(static_cast<qint16>(*number));
}

std::optional<quint16> UnsignedWordFromText(const QString& text) {
    // Rounded before the two's complement: 32767.4 is 32767, not a word below -32768. (Halves
    // round the same either way, since 65536 is even.)
    auto number = WholeNumberIn(text, -32768, 98303);
    if (!number)
        return std::nullopt;
    if (*number > 32767)
        *number -= 65536;
    return static_cast<quint16>(static_cast<qint16>(*number));
}

} // namespace mirelle
