#pragma once
// A file offset as every tooltip, compare row and grid cell of both programs gives it:
// "0x" and six capital hexadecimal digits ("0x01F0A2"), more where the offset needs them.

#include <QString>
#include <QtGlobal>

namespace recordkit {

QString HexOffset(qint64 offset);
// Bytes as the grid's tooltips show them: "1F 00 A2".
QString HexBytes(const QByteArray& bytes);

} // namespace recordkit
