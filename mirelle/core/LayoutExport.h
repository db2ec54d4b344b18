#pragma once
// The ROM's tables as a Kaitai Struct description (recordkit/KaitaiLayout.h) for hex editors:
// every field table as the engine declares it, and the item and enemy name tables, whose
// characters are in the game's own code and are described as bytes.

#include <KaitaiLayout.h>

#include <QString>

namespace mirelle {

class RomFile;

// The description of the open ROM, named after `romPath`, for a file whose ROM bytes begin at
// `fileStart` (behind a copier header the file still has).
recordkit::Layout RomTablesLayout(RomFile& rom, const QString& romPath, qint64 fileStart = 0);

// The export without a window: the file at `romPath` is only read, as ExportRomFileTables reads
// it, and a copier header it has is counted into every place. Empty when written, else why.
QString ExportRomFileLayout(const QString& romPath, const QString& folder);

} // namespace mirelle
