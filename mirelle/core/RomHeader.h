#pragma once

// The cartridge header at 0xFFC0 of the ROM (which never carries a copier header here): the
// internal name, the SRAM size and region codes, the version, and the checksum pair, which is
// shown and never computed or written.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace mirelle {

class RomFile;

struct HeaderFields {
    QByteArray name; // 21 bytes, one character each, trailing spaces included
    quint8 sramSize = 0;
    quint8 region = 0;
    quint8 version = 0;
    quint16 checksumComplement = 0;
    quint16 checksum = 0;
};

// The SRAM size and region lists: entry n stands for the code n.
QStringList SramSizeEntries();
QStringList RegionEntries();

HeaderFields ReadHeader(RomFile& rom);
// Writes 21 spaces over the name and then the name's bytes (at most 21), so that a shorter
// name keeps spaces behind it; then the SRAM size, region and version bytes.
void WriteHeader(RomFile& rom, const HeaderFields& fields);

// The checksum box: the complement and the checksum in capital hexadecimal without leading
// zeros, one space between ("F00 F0FF").
QString ChecksumText(quint16 complement, quint16 checksum);

} // namespace mirelle
