/*
 * Writes offsets and bytes as hexadecimal text; the 0x prefix joins after capitalizing, so its x
 * stays small.
 */
#include "Offsets.h"

#include <QStringList>

namespace recordkit {

QString HexOffset(qint64 offset) {
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(offset, 6, 16, QLatin1Char('0')).toUpper();
}

QString HexBytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

} // namespace recordkit
