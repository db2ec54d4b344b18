#pragma once

// The fields' widths for a typed number. What a typed number is, and how a fraction rounds, is
// recordkit's typed-number rule (recordkit/NumberText.h), whatever the system's locale.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace mirelle {

// A byte field: the rounded number must lie in 0 to 255.
std::optional<quint8> ByteFromText(const QString& text);

// A signed word field: the rounded number must lie in -32768 to 32767; its 16 bits are stored.
std::optional<quint16> SignedWordFromText(const QString& text);

// An unsigned word field (shown as 0 to 65535): a number above 32767 is taken as its 16-bit
// two's complement, so the text may range from -32768 to 98303 (after rounding). Every value
// the field shows is so stored back unchanged.
std::optional<quint16> UnsignedWordFromText(const QString& text);

} // namespace mirelle
