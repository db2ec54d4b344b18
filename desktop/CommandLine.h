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
    int (*run)(const QStringList& files);
};

// The commands both programs take in the same words; `run` does the program's own work.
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
constexpr ScriptCommand ApplyPatchCommand(int (*run)(const QStringList& files)) {
    return {"apply-patch",
            "patch",
            "Applies the IPS or BPS <patch> to the clean ROM CLEAN and writes the patched ROM to "
            "OUT, without a window: --apply-patch PATCH CLEAN OUT.",
            "a patch, the clean ROM and the file to write",
            "PATCH CLEAN OUT",
            3,
            run};
}
constexpr ScriptCommand CreatePatchCommand(int (*run)(const QStringList& files)) {
    return {"create-patch",
            "clean",
            "Writes to OUT the patch that turns the clean ROM <clean> into EDITED, an IPS patch "
            "when OUT ends in .ips and a BPS patch otherwise, without a window: --create-patch "
            "CLEAN EDITED OUT.",
            "the clean ROM, the edited ROM and the patch to write",
            "CLEAN EDITED OUT",
            3,
            run};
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
// --help and --version show; `describe` adds every option, the commands included
// (AddScriptCommands).
struct ProgramCommandLine {
    void (*nameApplication)();
    void (*describe)(QCommandLineParser& parser);
    std::span<const ScriptCommand> commands;
};

// The same decision for main(), before any application object exists.
bool RunsWithoutWindow(int argc, char** argv, const ProgramCommandLine& program);

// Answers the arguments on the terminal with a QCoreApplication, which needs no display: help,
// version and refused arguments are printed, else the one command given runs. The exit code.
int RunWithoutWindow(int argc, char** argv, const ProgramCommandLine& program);

// Runs the one command given, once the parser has processed the arguments: its exit code, or 1
// with the reason on stderr when no command, two commands or the wrong number of files are
// given.
int RunScriptCommand(const QCommandLineParser& parser, std::span<const ScriptCommand> commands);

// Prints what a command did and gives its exit code: the message on stdout and 0 when it
// succeeded, on stderr behind the program's name and 1 when not.
int Finish(bool ok, const QString& message);

} // namespace desktop
