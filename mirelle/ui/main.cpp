// Mirelle: edits the item, character, enemy and header data of a Super Famicom RPG's ROM file
// in place. `Mirelle [ROM]` opens the ROM at start, as "&Open ROM" does, without the dialog.
// The commands for scripts run without a window, so they also run where there is no display:
//   Mirelle --export-tables DIR ROM      writes the ROM's tables as CSV files into DIR (the ROM
//                                        file is only read)
//   Mirelle --import-tables DIR ROM      reads those CSV files back into ROM in place, all or
//                                        nothing
//   Mirelle --apply-patch PATCH CLEAN OUT
//   Mirelle --create-patch CLEAN EDITED OUT
//   Mirelle --update-checksum ROM         writes the checksum pair into ROM in place
//   Mirelle --compare A B                 prints as CSV the fields, then the other bytes, that
//                                        differ between two ROMs (both are only read)
// Each exits with 0 when done and with 1, its reason on stderr, when not.
#include "core/RomCompare.h"
#include "core/ScriptCommands.h"
#include "core/TableExport.h"
#include "core/TableImport.h"
#include "core/Version.h"
#include "ui/Form1.h"

#include <CommandLine.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

namespace {

int Fail(const QString& message) {
    return desktop::Finish(false, message);
}

int Report(const mirelle::PatchOutcome& outcome) {
    return desktop::Finish(outcome.ok, outcome.message);
}

int ExportTables(const QStringList& files) {
    QString error;
    const int written = mirelle::ExportRomFileTables(files[1], files[0], &error);
    if (!error.isEmpty())
        return Fail(error);
    return desktop::Finish(true, QStringLiteral("%1 files written.").arg(written));
}

int ImportTables(const QStringList& files) {
    const mirelle::ImportOutcome outcome = mirelle::ImportRomFileTables(files[0], files[1]);
    return desktop::Finish(outcome.ok, outcome.message);
}

int ApplyPatch(const QStringList& files) {
    return Report(mirelle::ApplyPatchToFile(files[0], files[1], files[2]));
}

int CreatePatch(const QStringList& files) {
    return Report(mirelle::CreatePatchFromFile(files[0], files[1], files[2]));
}

int UpdateChecksum(const QStringList& files) {
    return Report(mirelle::UpdateChecksumOfFile(files[0]));
}

// The CSV goes to stdout as it is, ready to be redirected into a file.
int Compare(const QStringList& files) {
    QByteArray csv;
    QString error;
    if (!mirelle::CompareRomFiles(files[0], files[1], &csv, &error))
        return Fail(error);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(csv) != csv.size() || !out.flush())
        return Fail(QStringLiteral("The compare could not be written: %1").arg(out.errorString()));
    return 0;
}

constexpr desktop::ScriptCommand kCommands[] = {
    desktop::ExportTablesCommand(ExportTables),
    {"import-tables", "folder",
     "Reads the CSV files of --export-tables in <folder> back into ROM in place, all or nothing, "
     "without a window: --import-tables DIR ROM.",
     "a folder and one ROM", "DIR ROM", 2, ImportTables},
    desktop::ApplyPatchCommand(ApplyPatch),
    desktop::CreatePatchCommand(CreatePatch),
    {"update-checksum", "ROM",
     "Writes the correct checksum pair into <ROM> in place, without a window: "
     "--update-checksum ROM.",
     "one ROM", "ROM", 1, UpdateChecksum},
    {"compare", "A",
     "Prints as CSV every field that differs between the ROMs <A> and B (table, record, name, "
     "field, value in A, value in B), then the other bytes that differ, without a window; both "
     "files are only read: --compare A B.",
     "two ROMs", "A B", 2, Compare},
};

void DescribeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Edits the item, character, enemy and header data of a Super Famicom RPG's ROM."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("ROM"), QStringLiteral("The ROM to open."),
                                 QStringLiteral("[ROM]"));
    desktop::AddScriptCommands(parser, kCommands);
}

void NameApplication() {
    QCoreApplication::setApplicationName(mirelle::kApplicationTitle);
    QCoreApplication::setApplicationVersion(mirelle::VersionText());
}

constexpr desktop::ProgramCommandLine kCommandLine = {NameApplication, DescribeCommandLine,
                                                      kCommands};

} // namespace

int main(int argc, char** argv) {
    if (desktop::RunsWithoutWindow(argc, argv, kCommandLine))
        return desktop::RunWithoutWindow(argc, argv, kCommandLine);

    QApplication app(argc, argv);
    NameApplication();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.corvane.Mirelle.svg")));
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(app);

    mirelle::Form1 form;
    if (!form.Start(QCoreApplication::applicationDirPath()))
        return 1;
    form.show();

    const QStringList roms = parser.positionalArguments();
    if (!roms.isEmpty()) {
        const QString rom = QFileInfo(roms[0]).absoluteFilePath();
        // Once the window is on screen, so that the loading display shows.
        QTimer::singleShot(0, &form, [&form, rom] { form.OpenRomAt(rom); });
    }
    return app.exec();
}
