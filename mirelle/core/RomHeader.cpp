#include "RomHeader.h"

#include "RomFile.h"
#include "RomLayout.h"

namespace mirelle {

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

} // namespace mirelle
