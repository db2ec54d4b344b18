/*
 * Turns every table of a ROM into rows for a CSV file, and for the command opens a copy of the ROM
 * in a temporary folder and writes those files.
 */
#include "TableExport.h"

#include "FieldTables.h"
#include "OpenRom.h"
#include "RomFile.h"

#include <QTemporaryDir>

namespace mirelle {

std::vector<ExportTable> ExportTables(RomFile& rom) {
    const RomTables tables(rom);
    std::vector<ExportTable> exported;
    for (const recordkit::Table* table : tables.tableList())
        exported.push_back({table->name() + QStringLiteral(".csv"), table->exportRows()});
    return exported;
}

int ExportRomFileTables(const QString& romPath, const QString& folder, QString* error) {
    const QTemporaryDir scratch;
    RomFile rom;
    if (!OpenRomCopy(romPath, scratch, rom, error))
        return 0;
    const std::vector<tablefiles::ExportTable> tables = ExportTables(rom);
    *error = tablefiles::ExportReplacesRom(folder, tables, romPath);
    // Empty means that no table file would replace the ROM, so writing may start.
    if (!error->isEmpty())
        return 0;
    return WriteExportTables(folder, tables, error);
}

} // namespace mirelle
