// Mirelle: edits the item, character, enemy and header data of a Super Famicom RPG's ROM file
// in place. `Mirelle [ROM]` opens the ROM at start, as "&Open ROM" does, without the dialog.
// The commands for scripts run without a window, so they also run where there is no display:
//   Mirelle --export-tables DIR ROM      writes the ROM's tables as CSV files into DIR (the ROM
//                                        file is only read)
//   Mirelle --export-layout DIR ROM      writes a Kaitai Struct description of those tables,
//                                        placed where they lie in ROM, into DIR
//   Mirelle --import-tables DIR ROM      reads those CSV files back into ROM in place, all or
//                                        nothing
//   Mirelle --apply-patch PATCH [PATCH...] CLEAN OUT   several patches in turn, all or nothing
//   Mirelle --create-patch CLEAN EDITED OUT [--metadata FILE]
//   Mirelle --patch-info PATCH           prints the patch's format, sizes, CRC32s and metadata
//   Mirelle --update-checksum ROM         writes the checksum pair into ROM in place
//   Mirelle --compare A B                 prints as CSV the fields, then the other bytes, that
//                                        differ between two ROMs (both are only read)
//   Mirelle --build-hack CLEAN DIR OUT    builds OUT from the clean ROM and a hack folder
//   Mirelle --export-hack CLEAN HACKED DIR  takes a hacked ROM apart into a hack folder
//   Mirelle --merge BASE MINE THEIRS OUT [--prefer mine|theirs]
//                                        merges two hacks of BASE field by field into the new
//                                        file OUT; conflicts are listed as CSV and nothing is
//                                        written unless --prefer settles them
// Each exits with 0 when done and with 1, its reason on stderr, when not.
#include "core/HackSteps.h"
#include "core/LayoutExport.h"
#include "core/RomCompare.h"
#include "core/RomMerge.h"
#include "core/ScriptCommands.h"
#include "core/TableExport.h"
#include "core/TableImport.h"
#include "core/Version.h"
#include "ui/Form1.h"

#include <CommandLine.h>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace {

int ExportTables(const QStringList& files) {
    QString error;
    const int written = mirelle::ExportRomFileTables(files[1], files[0], &error);
    return desktop::FinishExport(written, error);
}

int ExportLayout(const QStringList& files) {
    return desktop::FinishLayoutExport(mirelle::ExportRomFileLayout(files[1], files[0]));
}

int ImportTables(const QStringList& files) {
    return desktop::Report(mirelle::ImportRomFileTables(files[0], files[1]));
}

// The patches, then the clean ROM and the file to write.
int ApplyPatch(const QStringList& files) {
    const qsizetype patches = files.size() - 2;
    return desktop::Report(
        mirelle::ApplyPatchToFile(files.first(patches), files[patches], files[patches + 1]));
}

// The clean ROM, the edited ROM, the patch and the metadata file (empty when none).
int CreatePatch(const QStringList& files) {
    return desktop::Report(mirelle::CreatePatchFromFile(files[0], files[1], files[2], files[3]));
}

int UpdateChecksum(const QStringList& files) {
    return desktop::Report(mirelle::UpdateChecksumOfFile(files[0]));
}

int Compare(const QStringList& files) {
    QByteArray csv;
    QString error;
    if (!mirelle::CompareRomFiles(files[0], files[1], &csv, &error))
        return desktop::Finish(false, error);
    return desktop::PrintCompare(csv);
}

int BuildHack(const QStringList& files) {
    return desktop::Report(
        desktop::BuildHackFile(files[0], files[1], files[2], mirelle::HackSteps()));
}

int ExportHack(const QStringList& files) {
    return desktop::Report(
        desktop::ExportHackFolder(files[0], files[1], files[2], mirelle::HackSteps()));
}

int Merge(const QStringList& files) {
    const mirelle::MergeOutcome merged = mirelle::MergeRomFiles(files.first(4), files[4]);
    return desktop::FinishMerge(merged.conflicts, merged.ok, merged.message);
}

constexpr desktop::ScriptCommand kCommands[] = {
    desktop::ExportTablesCommand(ExportTables),
    desktop::ExportLayoutCommand(ExportLayout),
    desktop::ImportTablesCommand(
        "Reads the CSV files of --export-tables in <folder> back into ROM in place, all or "
        "nothing, without a window: --import-tables DIR ROM.",
        ImportTables),
    desktop::ApplyPatchCommand(ApplyPatch),
    desktop::CreatePatchCommand(CreatePatch),
    desktop::PatchInfoCommand(),
    desktop::UpdateChecksumCommand("Writes the correct checksum pair into <ROM> in place, without "
                                   "a window: --update-checksum ROM.",
                                   UpdateChecksum),
    desktop::CompareCommand(
        "Prints as CSV every field that differs between the ROMs <A> and B (table, record, name, "
        "field, value in A, value in B), then the other bytes that differ, without a window; "
        "both files are only read: --compare A B.",
        "two ROMs", Compare),
    desktop::BuildHackCommand(BuildHack),
    desktop::ExportHackCommand(ExportHack),
    desktop::MergeCommand(
        "Merges two hacks MINE and THEIRS of the ROM <base> field by field into the new file OUT, "
        "without a window; the three ROMs are only read. A field one of them changed takes its "
        "value; fields both changed differently are listed as CSV and nothing is written, unless "
        "--prefer mine or --prefer theirs settles them: --merge BASE MINE THEIRS OUT.",
        "the original ROM, two hacks of it and the ROM to write", Merge),
};

void NameApplication() {
    QCoreApplication::setApplicationName(mirelle::kApplicationTitle);
    QCoreApplication::setApplicationVersion(mirelle::VersionText());
}

constexpr desktop::ProgramCommandLine kCommandLine = {
    NameApplication,
    "Edits the item, character, enemy and header data of a Super Famicom RPG's ROM.",
    "The ROM to open.", ":/icons/org.corvane.Mirelle.svg", kCommands};

} // namespace

int main(int argc, char** argv) {
    if (desktop::RunsWithoutWindow(argc, argv, kCommandLine))
        return desktop::RunWithoutWindow(argc, argv, kCommandLine);

    QApplication app(argc, argv);
    const QStringList roms = desktop::StartWithWindow(kCommandLine);

    mirelle::Form1 form;
    if (!form.Start(QCoreApplication::applicationDirPath()))
        return 1;
    form.show();

    if (!roms.isEmpty()) {
        const QString rom = QFileInfo(roms[0]).absoluteFilePath();
        // Once the window is on screen, so that the loading display shows.
        QTimer::singleShot(0, &form, [&form, rom] { form.OpenRomAt(rom); });
    }
    return app.exec();
}
