#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace mirelle {

class RomFile;

// The game's name code: byte value -> a text of zero or one character. Letters and the few
// signs the names use have an entry; icon codes, digits and everything else decode to nothing.
using TextTable = std::array<QString, 256>;

// The built-in table. The file "mirelle.tbl" beside the program is never read: decoding does
// not depend on it.
const TextTable& BuildTextTable();

// Decodes a name byte by byte; bytes without an entry add nothing. No trimming.
QString DecodeText(const QByteArray& bytes);

// Reads `length` bytes at `offset` of the ROM and decodes them.
QString ReadText(RomFile& rom, qint64 offset, int length);

} // namespace mirelle
