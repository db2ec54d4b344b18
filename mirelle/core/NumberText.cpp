#include "NumberText.h"

#include <NumberText.h>

namespace mirelle {

std::optional<quint8> ByteFromText(const QString& text) {
    const auto number = recordkit::WholeNumberIn(text, 0, 255);
    if (!number)
        return std::nullopt;
    return static_cast<quint8>(*number);
}

std::optional<quint16> SignedWordFromText(const QString& text) {
    const auto number = recordkit::WholeNumberIn(text, -32768, 32767);
    if (!number)
        return std::nullopt;
    return static_cast<quint16>(static_cast<qint16>(*number));
}

std::optional<quint16> UnsignedWordFromText(const QString& text) {
    // Rounded before the two's complement: 32767.4 is 32767, not a word below -32768. (Halves
    // round the same either way, since 65536 is even.)
    auto number = recordkit::WholeNumberIn(text, -32768, 98303);
    if (!number)
        return std::nullopt;
    if (*number > 32767)
        *number -= 65536;
    return static_cast<quint16>(static_cast<qint16>(*number));
}

} // namespace mirelle
