#include "OpenRom.h"

#include "RomFile.h"
#include "RomLayout.h"

namespace mirelle {

OpenResult OpenRomFile(RomFile& rom, const QString& path) {
    if (path.isEmpty())
        return {OpenFailure::NoPath, {}, 0};
    rom.Close();
    if (!rom.Open(path))
        return {OpenFailure::CannotOpen, rom.ErrorString(), 0};
    const qint64 size = rom.Size();
    if (size < layout::kMinimumRomSize) {
        rom.Close();
        return {OpenFailure::TooShort, {}, size};
    }
    return {OpenFailure::None, {}, size};
}

QString ReadInternalName(RomFile& rom) {
    return rom.ReadFixedText(layout::kRomNameOffset, layout::kRomNameLength);
}

} // namespace mirelle
