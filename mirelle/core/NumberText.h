#pragma once

// Numbers as the editors show and read them. Typed numbers are decimal; a fraction rounds to
// the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4). Anything
// else (empty text, letters, exponents, a decimal comma) is not a number.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace mirelle {

std::optional<double> ParseDecimal(const QString& text);

// A byte field: the rounded number must lie in 0 to 255.
std::optional<quint8> ByteFromText(const QString& text);

// A signed word field: the rounded number must lie in -32768 to 32767; its 16 bits are stored.
std::optional<quint16> SignedWordFromText(const QString& text);

// An unsigned word field (shown as 0 to 65535): a number above 32767 is taken as its 16-bit
// two's complement, so the text may range from -32768 to 98303 (after rounding). Every value
// the field shows is so stored back unchanged.
std::optional<quint16> UnsignedWordFromText(const QString& text);

} // namespace mirelle
