#pragma once
// The one rule for a typed number, in every window and every import of both programs, whatever
// the system's locale: optional spaces around it, an optional sign ("+" or "-"), decimal digits
// with at most one full stop, and at least one digit ("7", "+3", "-0", "2.", ".5", " 7 "). A
// fraction rounds to the nearest whole number, halves to the even neighbour ("2.5" is 2, "3.5"
// is 4, ".5" is 0). Nothing else is a number: no decimal comma ("2,5"), no digit grouping
// ("1,000"), no exponent ("1e2"), no hexadecimal, no empty text.

#include <QString>

#include <optional>

namespace recordkit {

// The number the text says, not yet rounded; nothing when it is not a number by the rule.
std::optional<double> ParseDecimal(const QString& text);

// The rounded number, when the text is a number and it lies in `minimum` to `maximum`.
std::optional<qint64> WholeNumberIn(const QString& text, qint64 minimum, qint64 maximum);

} // namespace recordkit
