// HalvardEdit [ROM]: reads the Data folder, shows the main window maximised and, when a file is
// named, opens it through the same open operation as the open dialog.
// The commands for scripts run without a window, so they also run where there is no display:
//   HalvardEdit --export-tables DIR ROM      writes the image's tables as CSV files into DIR
//   HalvardEdit --export-layout DIR ROM      writes a Kaitai Struct description of those tables,
//                                            placed where they lie in ROM, into DIR
//   HalvardEdit --import-tables DIR ROM      reads those CSV files back into ROM and saves it,
//                                            all or nothing
//   HalvardEdit --apply-patch PATCH [PATCH...] CLEAN OUT   several patches in turn, all or nothing
//   HalvardEdit --create-patch CLEAN EDITED OUT [--metadata FILE]
//   HalvardEdit --patch-info PATCH           prints the patch's format, sizes, CRC32s, metadata
//   HalvardEdit --update-checksum ROM
//   HalvardEdit --compare A B                prints as CSV the fields, then the other bytes, that
//                                            differ between two images (both are only read)
//   HalvardEdit --build-hack CLEAN DIR OUT   builds OUT from the clean image and a hack folder
//   HalvardEdit --export-hack CLEAN HACKED DIR  takes a hacked image apart into a hack folder
//   HalvardEdit --merge BASE MINE THEIRS OUT [--prefer mine|theirs]
//                                            merges two hacks of BASE field by field into OUT;
//                                            conflicts are listed as CSV and nothing is written
//                                            unless --prefer settles them
// Each exits with 0 when done and with 1, its reason on stderr, when not.

#include "MainWindow.h"
#include "core/HackSteps.h"
#include "core/LayoutExport.h"
#include "core/RomCompare.h"
#include "core/RomMerge.h"
#include "core/ScriptCommands.h"
#include "core/StartUp.h"
#include "core/TableExport.h"
#include "core/TableImport.h"
#include "forms/Messages.h"

#include <CommandLine.h>

#include <QApplication>

namespace {

// Runs `command` on an editor state holding the Data lists, which the editors open an image with.
template <typename Command> int WithDataLists(Command command) {
    halvard::EditorState state;
    QString error;
    if (!halvard::LoadStartUpData(state, &error))
        return desktop::Finish(false, error);
    return command(state);
}

int ExportTables(const QStringList& files) {
    return WithDataLists([&files](halvard::EditorState& state) {
        QString error;
        const int written = halvard::ExportRomFileTables(state, files[1], files[0], &error);
        return desktop::FinishExport(written, error);
    });
}

int ExportLayout(const QStringList& files) {
    return WithDataLists([&files](halvard::EditorState& state) {
        return desktop::FinishLayoutExport(halvard::ExportRomFileLayout(state, files[1], files[0]));
    });
}

int ImportTables(const QStringList& files) {
    return WithDataLists([&files](halvard::EditorState& state) {
        return desktop::Report(halvard::ImportRomFileTables(state, files[0], files[1]));
    });
}

// The patches, then the clean ROM and the file to write.
int ApplyPatch(const QStringList& files) {
    const qsizetype patches = files.size() - 2;
    return desktop::Report(
        halvard::ApplyPatchToFile(files.first(patches), files[patches], files[patches + 1]));
}

// The clean ROM, the edited ROM, the patch and the metadata file (empty when none).
int CreatePatch(const QStringList& files) {
    return WithDataLists([&files](halvard::EditorState& state) {
        return desktop::Report(
            halvard::CreatePatchFromFile(state, files[0], files[1], files[2], files[3]));
    });
}

int UpdateChecksum(const QStringList& files) {
    return WithDataLists([&files](halvard::EditorState& state) {
        return desktop::Report(halvard::UpdateChecksumOfFile(state, files[0]));
    });
}

int Compare(const QStringList& files) {
    return WithDataLists([&files](halvard::EditorState& state) {
        QByteArray csv;
        QString error;
        if (!halvard::CompareRomFiles(state, files[0], files[1], &csv, &error))
            return desktop::Finish(false, error);
        return desktop::PrintCompare(csv);
    });
}

int BuildHack(const QStringList& files) {
    return WithDataLists([&files](halvard::EditorState& state) {
        return desktop::Report(
            desktop::BuildHackFile(files[0], files[1], files[2], halvard::HackSteps(state)));
    });
}

int ExportHack(const QStringList& files) {
    return WithDataLists([&files](halvard::EditorState& state) {
        return desktop::Report(
            desktop::ExportHackFolder(files[0], files[1], files[2], halvard::HackSteps(state)));
    });
}

int Merge(const QStringList& files) {
    return WithDataLists([&files](halvard::EditorState& state) {
        const halvard::MergeOutcome merged =
            halvard::MergeRomFiles(state, files.first(4), files[4]);
        return desktop::FinishMerge(merged.conflicts, merged.ok, merged.message);
    });
}

constexpr desktop::ScriptCommand kCommands[] = {
    desktop::ExportTablesCommand(ExportTables),
    desktop::ExportLayoutCommand(ExportLayout),
    desktop::ImportTablesCommand(
        "Reads the CSV files of --export-tables in <folder> back into ROM and saves it, all or "
        "nothing, without a window; the \"(raw)\" columns are not read: --import-tables DIR ROM.",
        ImportTables),
    desktop::ApplyPatchCommand(ApplyPatch),
    desktop::CreatePatchCommand(CreatePatch),
    desktop::PatchInfoCommand(),
    desktop::UpdateChecksumCommand("Updates the cartridge checksum of <ROM> and saves it, without "
                                   "a window: --update-checksum ROM.",
                                   UpdateChecksum),
    desktop::CompareCommand(
        "Prints as CSV every field that differs between the images <A> and B (table, record, "
        "name, field, value in A, value in B), then the other bytes that differ, without a "
        "window; both files are only read: --compare A B.",
        "two images", Compare),
    desktop::BuildHackCommand(BuildHack),
    desktop::ExportHackCommand(ExportHack),
    desktop::MergeCommand(
        "Merges two hacks MINE and THEIRS of the image <base> field by field into OUT, without "
        "a window: a field one of them changed takes its value; fields both changed differently "
        "are listed as CSV and nothing is written, unless --prefer mine or --prefer theirs "
        "settles them: --merge BASE MINE THEIRS OUT.",
        "the original image, two hacks of it and the image to write", Merge),
};

void NameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("HalvardEdit"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
}

constexpr desktop::ProgramCommandLine kCommandLine = {
    NameApplication, "Edits the data of a Mega Drive tactics game's cartridge image.",
    "The image to open.", ":/icons/org.corvane.HalvardEdit.svg", kCommands};

} // namespace

int main(int argc, char** argv) {
    if (desktop::RunsWithoutWindow(argc, argv, kCommandLine))
        return desktop::RunWithoutWindow(argc, argv, kCommandLine);

    QApplication app(argc, argv);
    const QStringList roms = desktop::StartWithWindow(kCommandLine);

    halvard::EditorState state;
    QString error;
    if (!halvard::LoadStartUpData(state, &error)) {
        halvard::ShowMessage(error + QStringLiteral("\n\nHalvardEdit cannot start without it."),
                             QMessageBox::Critical);
        return 1;
    }

    halvard::MainWindow window(state);
    window.showWindow();
    if (!roms.isEmpty())
        window.openRom(roms[0]);
    return QApplication::exec();
}
