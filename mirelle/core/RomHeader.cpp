/*
 * Reads and writes the cartridge header fields through RomFile, and computes, describes and stores
 * the checksum pair. The sum itself comes from romkit; the RomFile overload of ExpectedChecksum
 * loads the whole file and hands it to the span overload, which the in-memory WriteChecksum also
 * uses. An absent result means that no checksum could be computed, and the writers then leave the
 * ROM's bytes alone. Header edits change bytes that the sum covers, so the checksum has to be
 * written after them.
 */
#include "RomHeader.h"

#include "RomFile.h"
#include "RomLayout.h"

#include <Romkit.h>

namespace mirelle {

// The position is the code stored in the ROM, so code 3 shows "64 KBit"; inserting or reordering
// entries would change what existing codes mean.
QStringList SramSizeEntries() {
    return {"None", "16 KBit", "32 KBit", "64 KBit", "128 KBit", "256 KBit"};
}

QStringList RegionEntries() {
    return {"Japan (NTSC)",          "USA (NTSC)",    "Europe/Oceania/Asia (PAL)",
            "Sweden (PAL)",          "Finland (PAL)", "Denmark (PAL)",
            "France (PAL)",          "Holland (PAL)", "Spain (PAL)",
            "Germany/Austria (PAL)", "Italy (PAL)",   "Hong Kong/China (PAL)",
            "Indonesia (PAL)",       "Korea (PAL)"};
}

HeaderFields ReadHeader(RomFile& rom) {
    HeaderFields f;
    f.name = rom.ReadBytes(layout::kRomNameOffset, layout::kRomNameLength);
    f.sramSize = rom.ReadByte(layout::kSramSizeOffset);
    f.region = rom.ReadByte(layout::kRegionOffset);
    f.version = rom.ReadByte(layout::kVersionOffset);
    f.checksumComplement = rom.ReadWord(layout::kChecksumComplementOffset);
    f.checksum = rom.ReadWord(layout::kChecksumOffset);
    return f;
}

// The two checksum members of `f` are ignored here, so the stored pair stays as it was until
// WriteChecksum runs.
void WriteHeader(RomFile& rom, const HeaderFields& f) {
    rom.WriteBytes(layout::kRomNameOffset, QByteArray(layout::kRomNameLength, ' '));
    rom.WriteBytes(layout::kRomNameOffset, f.name.left(layout::kRomNameLength));
    rom.WriteByte(layout::kSramSizeOffset, f.sramSize);
    rom.WriteByte(layout::kRegionOffset, f.region);
    rom.WriteByte(layout::kVersionOffset, f.version);
}

QString ChecksumText(quint16 complement, quint16 checksum) {
    return QString::number(complement, 16).toUpper() + u' ' +
           QString::number(checksum, 16).toUpper();
}

std::optional<quint16> ExpectedChecksum(RomFile& rom) {
    const QByteArray file = rom.ReadBytes(0, rom.Size());
    // The span only borrows the bytes, so `file` has to outlive this call.
    return ExpectedChecksum({reinterpret_cast<const std::uint8_t*>(file.constData()),
                             static_cast<std::size_t>(file.size())});
}

std::optional<quint16> ExpectedChecksum(romkit::ByteSpan file) {
    const romkit::Result<std::uint16_t> sum = romkit::SuperFamicomChecksum(file);
    if (!sum.ok())
        return std::nullopt;
    return sum.value();
}

QString ChecksumStatusText(quint16 complement, quint16 checksum, std::optional<quint16> expected) {
    const QString pair = ChecksumText(complement, checksum);
    if (!expected)
        return pair;
    // Both halves must agree: for 0x0F0F the complement has to be 0xF0F0. XOR with 0xFFFF stays
    // within 16 bits, whereas ~ on the promoted int would give a negative number that never equals
    // `complement`.
    if (*expected == checksum && (*expected ^ 0xFFFF) == complement)
        return pair + QStringLiteral(" (correct)");
    // Padded to four digits, unlike the pair in front of it, so 0x0F0F shows as "0F0F" here and as
    // "F0F" there.
    const QString hex = QStringLiteral("%1").arg(*expected, 4, 16, QLatin1Char('0')).toUpper();
    return pair + QStringLiteral(" (should be %1)").arg(hex);
}

std::optional<quint16> WriteChecksum(RomFile& rom) {
    const std::optional<quint16> checksum = ExpectedChecksum(rom);
    if (!checksum)
        return std::nullopt;
    // The helper's bytes go in as one block from the complement's offset, with the checksum word
    // directly behind it. This function does not flush; UpdateChecksum does.
    const auto pair = romkit::SuperFamicomChecksumBytes(*checksum);
    rom.WriteBytes(layout::kChecksumComplementOffset,
                   QByteArray(reinterpret_cast<const char*>(pair.data()), pair.size()));
    return checksum;
}

bool WriteChecksum(romkit::Bytes& rom) {
    const std::optional<quint16> checksum = ExpectedChecksum(rom);
    if (!checksum)
        return false;
    const auto pair = romkit::SuperFamicomChecksumBytes(*checksum);
    std::copy(pair.begin(), pair.end(), rom.begin() + layout::kChecksumComplementOffset);
    return true;
}

// An empty string means success, so callers test the result for emptiness; the flush is tried only
// once a pair has been written.
QString UpdateChecksum(RomFile& rom) {
    if (!WriteChecksum(rom))
        return QStringLiteral("The checksum can only be computed for a ROM whose size is a power "
                              "of two; nothing was written.");
    if (!rom.Flush())
        return QStringLiteral("The checksum could not be written: %1.").arg(rom.ErrorString());
    return {};
}

} // namespace mirelle
