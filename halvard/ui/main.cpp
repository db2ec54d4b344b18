// HalvardEdit [ROM]: reads the Data folder, shows the main window maximised and, when a file is
// named, opens it through the same open operation as the open dialog.
// HalvardEdit --export-tables DIR ROM: writes the image's tables as CSV files into DIR without
// a window, so it also runs where there is no display.

#include "MainWindow.h"
#include "core/StartUp.h"
#include "core/TableExport.h"
#include "forms/Messages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTextStream>

namespace {

const QString kExportOption = QStringLiteral("export-tables");

void DescribeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Edits the data of a Mega Drive tactics game's cartridge image."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({kExportOption,
                      QStringLiteral("Writes every table of ROM as a CSV file into <folder> and "
                                     "ends, without a window."),
                      QStringLiteral("folder")});
    parser.addPositionalArgument(QStringLiteral("ROM"), QStringLiteral("The image to open."),
                                 QStringLiteral("[ROM]"));
}

void NameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("HalvardEdit"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
}

// Help, version and the export need no window; the decision comes before any application object
// exists, since a QApplication needs a display.
bool RunsWithoutWindow(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (argument == QLatin1String(option))
                return true;
        }
        if (argument == QStringLiteral("--") + kExportOption ||
            argument.startsWith(QStringLiteral("--") + kExportOption + QLatin1Char('=')))
            return true;
    }
    return false;
}

int Fail(const QString& message) {
    QTextStream(stderr) << "HalvardEdit: " << message << '\n';
    return 1;
}

int ExportTablesWithoutWindow(const QCommandLineParser& parser) {
    const QStringList roms = parser.positionalArguments();
    if (roms.size() != 1)
        return Fail(QStringLiteral("--export-tables needs a folder and one ROM: "
                                   "HalvardEdit --export-tables DIR ROM"));
    halvard::EditorState state;
    QString error;
    if (!halvard::LoadStartUpData(state, &error))
        return Fail(error);
    const int written =
        halvard::ExportRomFileTables(state, roms[0], parser.value(kExportOption), &error);
    if (!error.isEmpty())
        return Fail(error);
    QTextStream(stdout) << written << " files written.\n";
    return 0;
}

int RunWithoutWindow(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    NameApplication();
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(app); // help and version print and end here
    return ExportTablesWithoutWindow(parser);
}

} // namespace

int main(int argc, char** argv) {
    if (RunsWithoutWindow(argc, argv))
        return RunWithoutWindow(argc, argv);

    QApplication app(argc, argv);
    NameApplication();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.corvane.HalvardEdit.svg")));
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(app);

    halvard::EditorState state;
    QString error;
    if (!halvard::LoadStartUpData(state, &error)) {
        halvard::ShowMessage(error + QStringLiteral("\n\nHalvardEdit cannot start without it."),
                             QMessageBox::Critical);
        return 1;
    }

    halvard::MainWindow window(state);
    window.showMaximized();
    const QStringList roms = parser.positionalArguments();
    if (!roms.isEmpty())
        window.openRom(roms[0]);
    return QApplication::exec();
}
