// Mirelle's table import into the demo ROM in a file in memory, from table files made from the
// input (see TableSupport.h: the bytes take the place of files of the ROM's own export).
//
// All or nothing: a refused import leaves the file byte for byte as it was and says that nothing
// was written. An accepted import changes only what the export shows: bytes of the fields it
// writes and no others, and the export of the imported ROM (its files that the input replaced) is
// accepted, read back into the imported ROM it changes nothing, and read back into the demo ROM
// it gives the imported file exactly.
#include "MirelleSupport.h"
#include "TableSupport.h"

#include "SfcRomBuilder.h"
#include "core/FieldTables.h"
#include "core/RomFile.h"
#include "core/TableExport.h"
#include "core/TableImport.h"

namespace {

const fuzz::Bytes& DemoRom() {
    static const fuzz::Bytes rom = [] {
        const QByteArray bytes = mirelle::fixtures::BuildSfcRom();
        return fuzz::Bytes(bytes.begin(), bytes.end());
    }();
    return rom;
}

// Makes the file the demo ROM again (when an input changed it) and opens it.
void OpenDemoRom(fuzz::MemoryFile& file, mirelle::RomFile& rom) {
    const fuzz::Bytes& demo = DemoRom();
    if (!file.Holds(demo))
        file.Reset(demo.size(), 0, demo, demo.size());
    fuzz::Require(rom.Open(file.Path()), "the memory file cannot be opened");
}

// The bytes each table's file names: every byte of every field written, of every record.
fuzz::NamedBytes FieldBytes() {
    fuzz::NamedBytes named;
    for (const mirelle::RecordTable* table : mirelle::AllRecordTables()) {
        std::vector<bool> bytes(DemoRom().size());
        for (int record : mirelle::RecordNumbers(*table)) {
            for (const mirelle::Field& field : table->fields) {
                const qint64 offset = mirelle::FieldOffset(field, record);
                for (int b = 0; field.written && b < field.place.width; ++b) {
                    if (offset + b >= 0 && static_cast<std::size_t>(offset + b) < bytes.size())
                        bytes[static_cast<std::size_t>(offset + b)] = true;
                }
            }
        }
        named.emplace_back(table->name + QStringLiteral(".csv"), std::move(bytes));
    }
    return named;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    static const fuzz::TableTexts exported = [] {
        mirelle::RomFile rom;
        OpenDemoRom(file, rom);
        return fuzz::Texts(mirelle::ExportTables(rom));
    }();
    static const fuzz::NamedBytes named = FieldBytes();
    static fuzz::TableFolder folder;
    static fuzz::TableFolder again;

    const fuzz::TableTexts files = fuzz::SplitInput({data, size}, exported);
    folder.Hold(files);
    mirelle::RomFile rom;
    OpenDemoRom(file, rom);
    const mirelle::ImportOutcome outcome = mirelle::ImportTables(rom, folder.Path());
    fuzz::Require(!outcome.message.isEmpty(), "an import without a message");
    if (!outcome.ok) {
        fuzz::Require(file.Holds(DemoRom()), "a refused import changed the file");
        fuzz::Require(fuzz::SaysNothingWritten(outcome.message),
                      "a refusal does not say that nothing was written");
        return 0;
    }
    if (file.Holds(DemoRom()))
        return 0;

    const fuzz::Bytes imported = file.Contents();
    fuzz::Require(fuzz::OnlyNamedChanged(DemoRom(), imported, named, files),
                  "the import changed bytes that no field it writes names");
    again.Hold(fuzz::SameFiles(fuzz::Texts(mirelle::ExportTables(rom)), files));
    const mirelle::ImportOutcome unchanged = mirelle::ImportTables(rom, again.Path());
    fuzz::Require(unchanged.ok, "the export of an imported ROM is refused");
    fuzz::Require(file.Holds(imported), "a ROM's own export read back into it changed it");
    mirelle::RomFile demo;
    OpenDemoRom(file, demo);
    const mirelle::ImportOutcome replayed = mirelle::ImportTables(demo, again.Path());
    fuzz::Require(replayed.ok && file.Holds(imported),
                  "the import changed what its export does not show");
    return 0;
}
