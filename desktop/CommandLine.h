#pragma once
// The command-line scan both programs share. Whether a run needs a window is decided from the
// arguments before any application object exists, since a QApplication needs a display: help,
// version, the commands for scripts and every argument that is refused are answered on the
// terminal.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <span>

namespace desktop {

// A command for scripts: `--option FIRST OTHER...`. The option's value is the first file name,
// the positional arguments are the others.
struct ScriptCommand {
    const char* option;
    const char* valueName;   // the first file, as --help shows it
    const char* description; // for --help
    const char* needs;       // the files it takes, for the message when it gets others
    const char* usage;       // every file, for that message: "PATCH CLEAN OUT"
    qsizetype files;         // how many
    // The files, and when the command has an extra option its value last (empty when the
    // option is not given).
    int (*run)(const QStringList& files);
    bool moreFiles = false; // `files` is the fewest: more may be given
    // An option the command may take besides its files, `--extraOption <extraValueName>`; no
    // other command takes it.
    const char* extraOption = nullptr;
    const char* extraValueName = nullptr;
    const char* extraDescription = nullptr; // for --help
};

// The commands both programs take. Their options, files and --help texts are the same in both;
// where a program's command does its work differently, it gives the --help text. `run` does the
// program's own work.
constexpr ScriptCommand ExportTablesCommand(int (*run)(const QStringList& files)) {
    return {"export-tables",
            "folder",
            "Writes every table of ROM as a CSV file into <folder> and ends, without a window: "
            "--export-tables DIR ROM.",
            "a folder and one ROM",
            "DIR ROM",
            2,
            run};
}
constexpr ScriptCommand ExportLayoutCommand(int (*run)(const QStringList& files)) {
    return {"export-layout",
            "folder",
            "Writes a Kaitai Struct description (.ksy) of the tables of ROM, each where it lies "
            "in ROM, into <folder> and ends, without a window: --export-layout DIR ROM.",
            "a folder and one ROM",
            "DIR ROM",
            2,
            run};
}
constexpr ScriptCommand ImportTablesCommand(const char* description,
                                            int (*run)(const QStringList& files)) {
    return {"import-tables", "folder", description, "a folder and one ROM", "DIR ROM", 2, run};
}
// `run` gets the patches, then CLEAN and OUT.
constexpr ScriptCommand ApplyPatchCommand(int (*run)(const QStringList& files)) {
    return {"apply-patch",
            "patch",
            "Applies the IPS, BPS or UPS <patch> to the clean ROM CLEAN and writes the patched ROM "
            "to OUT, without a window; several patches apply in the order given, each to what "
            "the one before made, and OUT is written only when all of them applied: "
            "--apply-patch PATCH [PATCH...] CLEAN OUT.",
            "one patch or more, the clean ROM and the file to write",
            "PATCH [PATCH...] CLEAN OUT",
            3,
            run,
            true};
}
// `run` gets CLEAN, EDITED, OUT and the metadata file (empty when none is given).
constexpr ScriptCommand CreatePatchCommand(int (*run)(const QStringList& files)) {
    return {"create-patch",
            "clean",
            "Writes to OUT the patch that turns the clean ROM <clean> into EDITED, an IPS patch "
            "when OUT ends in .ips and a BPS patch otherwise, without a window: --create-patch "
            "CLEAN EDITED OUT [--metadata FILE].",
            "the clean ROM, the edited ROM and the patch to write",
            "CLEAN EDITED OUT [--metadata FILE]",
            3,
            run,
            false,
            "metadata",
            "file",
            "With --create-patch: a BPS patch carries the bytes of <file> (UTF-8 text, often a "
            "small XML document with the title, author and description) as its metadata."};
}
// Prints what a patch says of itself (PatchDetailLines), one "Key: value" a line; the same in
// both programs.
int PrintPatchInfo(const QStringList& files);
constexpr ScriptCommand PatchInfoCommand() {
    return {"patch-info",
            "patch",
            "Prints what the IPS, BPS or UPS <patch> says of itself, one \"Key: value\" a line: "
            "its format, the sizes and CRC32s of the ROM it is for and of the one it makes (BPS, "
            "UPS), its records (IPS) and its metadata (BPS): --patch-info PATCH.",
            "one patch",
            "PATCH",
            1,
            PrintPatchInfo};
}
constexpr ScriptCommand UpdateChecksumCommand(const char* description,
                                              int (*run)(const QStringList& files)) {
    return {"update-checksum", "ROM", description, "one ROM", "ROM", 1, run};
}
// `needs` says what the program compares: "two images".
constexpr ScriptCommand CompareCommand(const char* description, const char* needs,
                                       int (*run)(const QStringList& files)) {
    return {"compare", "A", description, needs, "A B", 2, run};
}
// A hack kept as a folder (desktop/HackFolder.h), built and taken apart.
constexpr ScriptCommand BuildHackCommand(int (*run)(const QStringList& files)) {
    return {"build-hack",
            "clean",
            "Builds OUT from the clean ROM <clean> and the hack folder DIR: the patches of "
            "DIR/patches in name order, then the tables of DIR/tables, then the checksum; OUT is "
            "written only when every step passed, without a window: --build-hack CLEAN DIR OUT.",
            "the clean ROM, the hack folder and the file to write",
            "CLEAN DIR OUT",
            3,
            run};
}
constexpr ScriptCommand ExportHackCommand(int (*run)(const QStringList& files)) {
    return {"export-hack",
            "clean",
            "Takes the hacked ROM HACKED apart into the new or empty folder DIR: its tables in "
            "DIR/tables and the bytes they do not rebuild from the clean ROM <clean> in "
            "DIR/patches/rest.bps, so that --build-hack CLEAN DIR OUT gives HACKED back, without "
            "a window: --export-hack CLEAN HACKED DIR.",
            "the clean ROM, the hacked ROM and the folder to write",
            "CLEAN HACKED DIR",
            3,
            run};
}

// `needs` says what the program merges: "the original image, two hacks of it and the image to
// write".
constexpr ScriptCommand MergeCommand(const char* description, const char* needs,
                                     int (*run)(const QStringList& files)) {
    return {"merge",
            "base",
            description,
            needs,
            "BASE MINE THEIRS OUT [--prefer mine|theirs]",
            4,
            run,
            false,
            "prefer",
            "mine|theirs",
            "With --merge: settles every conflict for MINE or for THEIRS."};
}

// Adds the commands to the parser. Also reads a single-dash word as one option ("-style" as
// "--style"), as QApplication does, and adds the options QApplication takes for itself
// (-platform, -style and the like), hidden from --help, so that the scan knows them.
void AddScriptCommands(QCommandLineParser& parser, std::span<const ScriptCommand> commands);

// The arguments as the application object will read them.
QStringList Arguments(int argc, char** argv);

// True when the arguments are answered without a window: help, version, one of the commands, or
// an argument the parser refuses, such as an unknown option.
bool RunsWithoutWindow(QCommandLineParser& parser, const QStringList& arguments,
                       std::span<const ScriptCommand> commands);

// A program's command line: `nameApplication` sets the application's name and version, which
// --help and --version show; `description` and `rom` are --help's words for the program and for
// the ROM it opens; `icon` is the windows' icon.
struct ProgramCommandLine {
    void (*nameApplication)();
    const char* description;
    const char* rom;
    const char* icon;
    std::span<const ScriptCommand> commands;
};

// Why a command may not run with these arguments: one of them (a file or folder name) holds
// bytes not valid in the system's encoding, so the name the program would use leads to another
// file or none. The first such argument is named; empty when every argument is whole.
QString ArgumentNotInSystemEncoding(int argc, char** argv);

// Adds every option of the program to the parser: help, version, the ROM and the commands.
void DescribeCommandLine(QCommandLineParser& parser, const ProgramCommandLine& program);

// The same decision for main(), before any application object exists.
bool RunsWithoutWindow(int argc, char** argv, const ProgramCommandLine& program);

// Answers the arguments on the terminal with a QCoreApplication, which needs no display: help,
// version and refused arguments are printed, else the one command given runs. The exit code.
int RunWithoutWindow(int argc, char** argv, const ProgramCommandLine& program);

// For a run with a window, once the application object exists: names the application, gives
// it its icon and reads the arguments. The ROMs named (at most one is opened).
QStringList StartWithWindow(const ProgramCommandLine& program);

// Runs the one command given, once the parser has processed the arguments: its exit code, or 1
// with the reason on stderr when no command, two commands or the wrong number of files are
// given.
int RunScriptCommand(const QCommandLineParser& parser, std::span<const ScriptCommand> commands);

// Prints what a command did and gives its exit code: the message on stdout and 0 when it
// succeeded, on stderr behind the program's name and 1 when not.
int Finish(bool ok, const QString& message);

// Finish for a command's outcome: whether it worked, and its message.
template <typename Outcome> int Report(const Outcome& outcome) {
    return Finish(outcome.ok, outcome.message);
}

// The end of --export-tables: how many files were written, or the error.
int FinishExport(int written, const QString& error);
// The end of --export-layout: "1 file written.", or the error.
int FinishLayoutExport(const QString& error);

// The end of --merge: the conflicts' CSV, when there are any, on stdout as it is, then Finish.
int FinishMerge(const QByteArray& conflicts, bool ok, const QString& message);

// The end of --compare: the CSV on stdout as it is, ready to be redirected into a file; or the
// reason it could not be written, as Finish gives it.
int PrintCompare(const QByteArray& csv);

} // namespace desktop
