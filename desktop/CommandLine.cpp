/*
 * Runs a table of script commands from the terminal and decides whether a start needs a window at
 * all. RunsWithoutWindow answers that before any application object exists; after it either
 * RunWithoutWindow builds a QCoreApplication and runs one command, or StartWithWindow reads the
 * arguments through the application object already made. All three describe a fresh parser from
 * the same ProgramCommandLine, so they agree on what is an option and what is a file. Command
 * results end in Finish or PrintCompare, which turn them into output and an exit code of 0 or 1.
 */
#include "CommandLine.h"

#include "ConsoleSeam.h"
#include "FileSystemSeam.h"
#include "PatchDetails.h"
#include "PatchFileHelpers.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTextStream>

namespace desktop {

namespace {

// QGuiApplication's and QApplication's own options; the application object removes them from
// the arguments before the program reads them again.
void AcceptWindowSystemOptions(QCommandLineParser& parser) {
    // Without this mode -platform would be read as a cluster of one-letter options and refused.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // These must be declared with a value, or the value would count as a file: in "-style fusion
    // a.sfc" only a.sfc may stay positional.
    const char* const withValue[] = {"platform",    "platformpluginpath", "platformtheme",
                                     "plugin",      "qmljsdebugger",      "qwindowgeometry",
                                     "qwindowicon", "qwindowtitle",       "session",
                                     "display",     "geometry",           "style",
                                     "stylesheet"};
    const char* const flags[] = {"reverse", "widgetcount"};
    for (const char* name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The pointers lead into the caller's table and follow its order, not the command line's. A
// command given twice is listed once.
QList<const ScriptCommand*> CommandsGiven(const QCommandLineParser& parser,
                                          std::span<const ScriptCommand> commands) {
    QList<const ScriptCommand*> given;
    for (const ScriptCommand& command : commands) {
        if (parser.isSet(QString::fromLatin1(command.option)))
            given.append(&command);
    }
    return given;
}

// A command's extra option given, whichever command it goes with; a run with one is answered
// on the terminal, where it is refused unless its command is given too.
const ScriptCommand* ExtraOptionGiven(const QCommandLineParser& parser,
                                      std::span<const ScriptCommand> commands) {
    for (const ScriptCommand& command : commands) {
        if (command.extraOption && parser.isSet(QString::fromLatin1(command.extraOption)))
            return &command;
    }
    return nullptr;
}

// The count includes the command option's own value: with files at 2, "--x a b" fits, and "--x a b
// c" fits only if moreFiles is set.
bool TakesFiles(const ScriptCommand& command, qsizetype count) {
    return command.moreFiles ? count >= command.files : count == command.files;
}

} // namespace

void AddScriptCommands(QCommandLineParser& parser, std::span<const ScriptCommand> commands) {
    for (const ScriptCommand& command : commands)
        parser.addOption({QString::fromLatin1(command.option),
                          QString::fromLatin1(command.description),
                          QString::fromLatin1(command.valueName)});
    // A second pass, so that the help lists the extra options after all the commands.
    for (const ScriptCommand& command : commands) {
        if (command.extraOption)
            parser.addOption({QString::fromLatin1(command.extraOption),
                              QString::fromLatin1(command.extraDescription),
                              QString::fromLatin1(command.extraValueName)});
    }
    AcceptWindowSystemOptions(parser);
}

// Keeps argv[0], because QCommandLineParser::parse skips the first entry as the program's name.
QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

bool RunsWithoutWindow(QCommandLineParser& parser, const QStringList& arguments,
                       std::span<const ScriptCommand> commands) {
    // parse only reports a mistake where process would end the program. A mistake counts as a
    // terminal run, so that process prints it there later.
    if (!parser.parse(arguments))
        return true;
    for (const char* option : {"help", "help-all", "version"}) {
        if (parser.isSet(QLatin1String(option)))
            return true;
    }
    return !CommandsGiven(parser, commands).isEmpty() || ExtraOptionGiven(parser, commands);
}

// Checks the raw argv, since a decoded QString no longer shows which bytes were lost. Gives the
// message for the first bad argument, or an empty string if there is none.
QString ArgumentNotInSystemEncoding(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!filesystem::ArgumentKeepsItsName(argv[i]))
            return NothingWritten(
                QStringLiteral("The name %1 is not valid in the system's encoding, so no file or "
                               "folder can be found by it: rename it and give the new name.")
                    .arg(QuotedPath(QFile::decodeName(argv[i]))));
    }
    return {};
}

void DescribeCommandLine(QCommandLineParser& parser, const ProgramCommandLine& program) {
    parser.setApplicationDescription(QString::fromUtf8(program.description));
    parser.addHelpOption();
    parser.addVersionOption();
    // This only feeds the help text; the parser does not limit the number of files, so TakesFiles
    // does.
    parser.addPositionalArgument(QStringLiteral("ROM"), QString::fromUtf8(program.rom),
                                 QStringLiteral("[ROM]"));
    AddScriptCommands(parser, program.commands);
}

bool RunsWithoutWindow(int argc, char** argv, const ProgramCommandLine& program) {
    program.nameApplication();
    QCommandLineParser parser;
    DescribeCommandLine(parser, program);
    return RunsWithoutWindow(parser, Arguments(argc, argv), program.commands);
}

int RunWithoutWindow(int argc, char** argv, const ProgramCommandLine& program) {
    QCoreApplication app(argc, argv);
    program.nameApplication();
    QCommandLineParser parser;
    DescribeCommandLine(parser, program);
    parser.process(app); // help, version and refused arguments print and end here
    // Comes after process, so help and usage errors are answered first, and before a command can
    // look for a file under a wrongly decoded name.
    const QString notDecoded = ArgumentNotInSystemEncoding(argc, argv);
    if (!notDecoded.isEmpty())
        return Finish(false, notDecoded);
    return RunScriptCommand(parser, program.commands);
}

// Needs the QApplication to exist, as instance() is dereferenced. Returns the positional
// arguments, an empty list if there are none.
QStringList StartWithWindow(const ProgramCommandLine& program) {
    program.nameApplication();
    QApplication::setWindowIcon(QIcon(QString::fromUtf8(program.icon)));
    QCommandLineParser parser;
    DescribeCommandLine(parser, program);
    parser.process(*QCoreApplication::instance());
    return parser.positionalArguments();
}

int RunScriptCommand(const QCommandLineParser& parser, std::span<const ScriptCommand> commands) {
    const QString program = QCoreApplication::applicationName();
    const QList<const ScriptCommand*> given = CommandsGiven(parser, commands);
    const ScriptCommand* extra = ExtraOptionGiven(parser, commands);
    // An extra option is refused when it stands alone or beside another command. With two or more
    // commands the next check answers instead.
    if (given.size() <= 1 && extra && (given.isEmpty() || given[0] != extra))
        return Finish(false, QStringLiteral("--%1 goes with --%2 only.")
                                 .arg(QString::fromLatin1(extra->extraOption),
                                      QString::fromLatin1(extra->option)));
    if (given.size() != 1)
        return Finish(false,
                      QStringLiteral("Give one command at a time; see %1 --help.").arg(program));
    const ScriptCommand& command = *given[0];
    const QString option = QString::fromLatin1(command.option);
    // The option's value always comes first: "b --x a" gives a, b.
    QStringList files = QStringList{parser.value(option)} + parser.positionalArguments();
    if (!TakesFiles(command, files.size()))
        return Finish(false, QStringLiteral("--%1 needs %2: %3 --%1 %4")
                                 .arg(option, QString::fromLatin1(command.needs), program,
                                      QString::fromLatin1(command.usage)));
    // Added after the count check, so it is not counted as a file. Such a command always finds it
    // as the last entry, empty if it was not given.
    if (command.extraOption)
        files.append(parser.value(QString::fromLatin1(command.extraOption)));
    return command.run(files);
}

int PrintPatchInfo(const QStringList& files) {
    const romkit::Result<romkit::PatchInfo> info = ReadPatchFileInfo(files[0]);
    if (!info.ok())
        return Finish(false, QString::fromStdString(info.error()));
    return Finish(true, PatchDetailLines(info.value()).join(u'\n'));
}

// Failures go to stderr, so redirected output holds results only. Each temporary stream flushes
// when its statement ends.
int Finish(bool ok, const QString& message) {
    if (ok) {
        QTextStream(stdout) << message << '\n';
        return 0;
    }
    QTextStream(stderr) << QCoreApplication::applicationName() << ": " << message << '\n';
    return 1;
}

int FinishExport(int written, const QString& error) {
    if (!error.isEmpty())
        return Finish(false, error);
    return Finish(true, QStringLiteral("%1 files written.").arg(written));
}

int FinishLayoutExport(const QString& error) {
    return Finish(error.isEmpty(), error.isEmpty() ? QStringLiteral("1 file written.") : error);
}

// Conflicts are printed even when the merge failed, ahead of the message. If printing them fails,
// PrintCompare has already reported it, so the message is dropped.
int FinishMerge(const QByteArray& conflicts, bool ok, const QString& message) {
    if (!conflicts.isEmpty() && PrintCompare(conflicts) != 0)
        return 1;
    return Finish(ok, message);
}

int PrintCompare(const QByteArray& csv) {
    console::PassBytesThroughStandardOutput();
    QFile out;
    // A short write counts as a failure, and the flush brings out errors that buffering would
    // hide, such as a full disk.
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(csv) != csv.size() || !out.flush())
        return Finish(
            false, QStringLiteral("The compare could not be written: %1").arg(out.errorString()));
    return 0;
}

} // namespace desktop
