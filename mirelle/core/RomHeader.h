#pragma once

// The cartridge header at 0xFFC0 of the ROM (which never carries a copier header here): the
// internal name, the SRAM size and region codes, the version, and the checksum pair, which the
// header fields never write: only WriteChecksum computes and writes it.

#include <Romkit.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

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

// The checksum the file should carry, summed over the whole file as it stands; nothing for a
// file whose size is not a power of two (the plain sum does not hold there).
std::optional<quint16> ExpectedChecksum(RomFile& rom);
std::optional<quint16> ExpectedChecksum(romkit::ByteSpan file);

// The checksum box with its verdict: "F00 F0FF (correct)" or "F00 F0FF (should be 0F0F)";
// without an expected checksum the pair alone.
QString ChecksumStatusText(quint16 complement, quint16 checksum, std::optional<quint16> expected);

// Writes the correct pair (complement at 0xFFDC, checksum at 0xFFDE) into the file and gives
// the checksum written; nothing, and nothing written, when it cannot be computed.
std::optional<quint16> WriteChecksum(RomFile& rom);
// The same for a ROM held in memory (a hack folder's build); false when it cannot be computed.
bool WriteChecksum(romkit::Bytes& rom);

// "Update Checksum": writes the correct pair and flushes the file. Empty when done, else why
// not, for the user.
QString UpdateChecksum(RomFile& rom);

} // namespace mirelle
