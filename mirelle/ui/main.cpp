// Mirelle: edits the item, character, enemy and header data of a Super Famicom RPG's ROM file
// in place. `Mirelle [ROM]` opens the ROM at start, as "&Open ROM" does, without the dialog.
// `Mirelle --export-tables DIR ROM` writes the ROM's tables as CSV files into DIR without a
// window, so it also runs where there is no display; the ROM file is only read.
#include "core/TableExport.h"
#include "core/Version.h"
#include "ui/Form1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QIcon>
#include <QTextStream>
#include <QTimer>

namespace {

const QString kExportOption = QStringLiteral("export-tables");

void DescribeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Edits the item, character, enemy and header data of a Super Famicom RPG's ROM."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({kExportOption,
                      QStringLiteral("Writes every table of ROM as a CSV file into <folder> and "
                                     "ends, without a window."),
                      QStringLiteral("folder")});
    parser.addPositionalArgument(QStringLiteral("ROM"), QStringLiteral("The ROM to open."),
                                 QStringLiteral("[ROM]"));
}

void NameApplication() {
    QCoreApplication::setApplicationName(mirelle::kApplicationTitle);
    QCoreApplication::setApplicationVersion(mirelle::VersionText());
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
    QTextStream(stderr) << mirelle::kApplicationTitle << ": " << message << '\n';
    return 1;
}

int RunWithoutWindow(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    NameApplication();
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(app); // help and version print and end here
    const QStringList roms = parser.positionalArguments();
    if (roms.size() != 1)
        return Fail(QStringLiteral("--export-tables needs a folder and one ROM: "
                                   "Mirelle --export-tables DIR ROM"));
    QString error;
    const int written = mirelle::ExportRomFileTables(roms[0], parser.value(kExportOption), &error);
    if (!error.isEmpty())
        return Fail(error);
    QTextStream(stdout) << written << " files written.\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (RunsWithoutWindow(argc, argv))
        return RunWithoutWindow(argc, argv);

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
