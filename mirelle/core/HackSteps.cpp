/*
 * Supplies the ROM-specific steps of a hack folder's build and export as four lambdas in one
 * struct. Reading fills a byte vector, importing and checksumming change that vector in place, and
 * exporting turns it back into table texts. None of the lambdas captures anything, so the ROM
 * passed in is the only state they share.
 */
#include "HackSteps.h"

#include "CopierHeader.h"
#include "RomFile.h"
#include "RomHeader.h"
#include "TableExport.h"
#include "TableImport.h"

#include <PatchFileHelpers.h>

namespace mirelle {

namespace {

// The bytes for reading without a copy; `rom` must outlive the array and stay unchanged.
QByteArray InPlace(const romkit::Bytes& rom) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(rom.data()),
                                   static_cast<qsizetype>(rom.size()));
}

} // namespace

desktop::HackSteps HackSteps() {
    desktop::HackSteps steps;
    steps.program = QStringLiteral("Mirelle");
    steps.readRom = [](const QString& path, const QString& what, romkit::Bytes* rom,
                       QString* error) {
        QByteArray bytes;
        if (!desktop::ReadWholeFile(path, what, &bytes, error, RomFile::kLargestRom))
            return false;
        // Dropped before the copy into `rom`, because the table offsets count from the first ROM
        // byte.
        SkipCopierHeader(bytes);
        rom->assign(bytes.begin(), bytes.end());
        return true;
    };
    steps.importTables = [](romkit::Bytes& rom, const QString& folder) {
        const ImportOutcome imported = ImportTablesIntoBytes(rom, folder);
        return imported.ok ? QString() : imported.message;
    };
    // As in importTables, an empty text means success and any other text is the reason for the
    // failure.
    steps.updateChecksum = [](romkit::Bytes& rom) {
        return WriteChecksum(rom) ? QString()
                                  : QStringLiteral("The checksum can only be computed for a ROM "
                                                   "whose size is a power of two.");
    };
    steps.exportTables = [](const romkit::Bytes& rom, std::vector<desktop::FileToWrite>* files,
                            QString*) {
        RomFile read;
        // `read` borrows the caller's bytes and is gone before the lambda returns, so the borrowed
        // memory outlasts it.
        read.OpenBytes(InPlace(rom));
        for (const tablefiles::ExportTable& table : ExportTables(read))
            files->push_back({table.fileName, ExportTableText(table)});
        return true;
    };
    return steps;
}

} // namespace mirelle
