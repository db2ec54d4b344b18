#include "HackSteps.h"

#include "CopierHeader.h"
#include "RomFile.h"
#include "RomHeader.h"
#include "TableExport.h"
#include "TableImport.h"

#include <PatchFileHelpers.h>

namespace mirelle {

desktop::HackSteps HackSteps() {
    desktop::HackSteps steps;
    steps.program = QStringLiteral("Mirelle");
    steps.readRom = [](const QString& path, const QString& what, QByteArray* rom, QString* error) {
        if (!desktop::ReadWholeFile(path, what, rom, error, RomFile::kLargestRom))
            return false;
        SkipCopierHeader(*rom);
        return true;
    };
    steps.importTables = [](QByteArray& rom, const QString& folder) {
        const ImportOutcome imported = ImportTablesIntoBytes(rom, folder);
        return imported.ok ? QString() : imported.message;
    };
    steps.updateChecksum = [](QByteArray& rom) {
        return WriteChecksum(rom) ? QString()
                                  : QStringLiteral("The checksum can only be computed for a ROM "
                                                   "whose size is a power of two.");
    };
    steps.exportTables = [](const QByteArray& rom, std::vector<desktop::FileToWrite>* files,
                            QString*) {
        RomFile read;
        read.OpenBytes(rom);
        for (const tablefiles::ExportTable& table : ExportTables(read))
            files->push_back({table.fileName, ExportTableText(table)});
        return true;
    };
    return steps;
}

} // namespace mirelle
