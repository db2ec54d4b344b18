/*
 * Starts the user's emulator on a temporary copy of the ROM and clears up when it ends. Run
 * settles the command, asks the program for the ROM and hands both to Start, which writes the
 * file, starts the process and puts the session into `runs`. The process's finished signal leads
 * to Ended, which takes the session out again. `runs` holds only sessions whose process did start;
 * one that fails on the way is dropped with its folder. The command is not kept in a member but
 * read from the settings each time.
 */
#include "PlayTest.h"

#include "FileWriter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>

namespace desktop {

namespace {

const QString kCommandKey = QStringLiteral("Emulator Command");
const QString kFilePlaceholder = QStringLiteral("%f");

// How long an emulator may take to be started before it counts as not started.
constexpr int kStartMilliseconds = 10000;

} // namespace

EmulatorCommand CommandForFile(const QString& command, const QString& file) {
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty())
        return {};
    // Asked before the words are changed, since replacing removes the placeholder. The search
    // starts after the program, whose own name is never filled in.
    const bool namesFile = std::any_of(words.cbegin() + 1, words.cend(), [](const QString& word) {
        return word.contains(kFilePlaceholder);
    });
    const QString program = words.takeFirst();
    // With "emu --rom=%f -v" and the file "/tmp/a b.gba" the arguments are "--rom=/tmp/a b.gba"
    // and "-v": the blank comes in after the splitting and splits nothing.
    for (QString& word : words)
        word.replace(kFilePlaceholder, file);
    if (!namesFile)
        words.append(file);
    return {program, words};
}

QString OfferedEmulatorCommand(const QStringList& emulators) {
    for (const QString& name : emulators) {
        if (!QStandardPaths::findExecutable(name).isEmpty())
            return name + QLatin1Char(' ') + kFilePlaceholder;
    }
    return {};
}

QString PlayFileName(const QString& romPath, const QString& defaultSuffix) {
    const QFileInfo rom(romPath);
    // "a.b.gba" stays "a.b.gba"; ".gba" has no base name and becomes "rom.gba".
    const QString base =
        rom.completeBaseName().isEmpty() ? QStringLiteral("rom") : rom.completeBaseName();
    const QString suffix = rom.suffix().isEmpty() ? defaultSuffix : rom.suffix();
    return base + QLatin1Char('.') + suffix;
}

EmulatorSettings::EmulatorSettings(const QString& command, QWidget* parent)
    : QDialog(parent), commandField(new QLineEdit(command, this)) {
    setObjectName(QStringLiteral("EmulatorSettings"));
    setWindowTitle(QStringLiteral("Choose Emulator"));
    auto* caption = new QLabel(
        QStringLiteral("The emulator's &command line; %f stands for the ROM file:"), this);
    caption->setObjectName(QStringLiteral("lblEmulatorCommand"));
    // The label's Alt+C reaches the field only through the buddy.
    caption->setBuddy(commandField);
    commandField->setObjectName(QStringLiteral("txtEmulatorCommand"));
    commandField->setPlaceholderText(QStringLiteral("emulator %f"));
    commandField->setMinimumWidth(commandField->fontMetrics().averageCharWidth() * 60);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(commandField);
    layout->addLayout(buttons);
    setTabOrder(commandField, ok);
    setTabOrder(ok, cancel);
}

QString EmulatorSettings::Command() const {
    // A line of blanks comes back empty, which Run takes as no command.
    return commandField->text().trimmed();
}

// One emulator started here: its process and the folder of the file it was given. Members go
// in reverse order, so the process is destroyed first (its destructor ends a running emulator
// and waits for it), then the folder with the file.
struct PlayTest::Session {
    QTemporaryDir folder;
    std::unique_ptr<QProcess> process;

    explicit Session(const QString& folderTemplate) : folder(folderTemplate) {}
};

PlayTest::PlayTest(QWidget* mainWindow, QMenuBar* bar, QMenu* before, Program playProgram)
    : QObject(mainWindow), window(mainWindow), program(std::move(playProgram)) {
    auto* menu = new QMenu(QStringLiteral("&Play"), bar);
    menu->setObjectName(QStringLiteral("mnuPlay"));
    bar->insertMenu(before->menuAction(), menu);
    runAction = menu->addAction(QStringLiteral("&Run in Emulator"));
    runAction->setObjectName(QStringLiteral("mnuRunEmulator"));
    runAction->setShortcut(QKeySequence(Qt::Key_F5));
    // Stays off until SetRomOpen(true).
    runAction->setEnabled(false);
    QAction* choose = menu->addAction(QStringLiteral("Choose &Emulator..."));
    choose->setObjectName(QStringLiteral("mnuEmulatorSettings"));
    connect(runAction, &QAction::triggered, this, [this] { Run(); });
    connect(choose, &QAction::triggered, this, [this] { ChooseEmulator(); });
}

// The emulators still running end with the program as their sessions go; that they finished
// must no longer reach the sessions being destroyed.
PlayTest::~PlayTest() {
    // QObject's own destructor would cut these connections too, but only after `runs` is gone.
    for (const auto& session : runs)
        session->process->disconnect(this);
}

void PlayTest::SetRomOpen(bool open) {
    runAction->setEnabled(open);
}

QString PlayTest::Command() const {
    return OpenSettings(program.settings)->value(kCommandKey).toString();
}

bool PlayTest::ChooseEmulator() {
    const QString kept = Command();
    EmulatorSettings dialog(kept.isEmpty() ? OfferedEmulatorCommand(program.emulators) : kept,
                            window);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // OK on an empty field is kept as well and returns true, so Run has to look at the command
    // again.
    OpenSettings(program.settings)->setValue(kCommandKey, dialog.Command());
    return true;
}

bool PlayTest::Run() {
    if (Command().isEmpty() && !ChooseEmulator())
        return false;
    const QString command = Command();
    if (command.isEmpty()) {
        program.tell(QStringLiteral("No emulator is chosen: choose one with Play > Choose "
                                    "Emulator, then run the ROM again."));
        return false;
    }
    // Asked for last, so that a cancelled choice of emulator never has the program prepare the
    // ROM. Nothing is said here when there is none, as `file` has told the user.
    const std::optional<PlayFile> file = program.file();
    return file && Start(command, *file);
}

bool PlayTest::Start(const QString& command, const PlayFile& file) {
    // The session stays local until the process runs: each early return destroys it, which ends
    // the process, if there is one, and removes the folder. QTemporaryDir puts random characters
    // for XXXXXX, so two runs of one ROM do not share a file.
    auto session =
        std::make_unique<Session>(QDir(QDir::tempPath())
                                      .filePath(QCoreApplication::applicationName().toLower() +
                                                QStringLiteral("-play-XXXXXX")));
    if (!session->folder.isValid()) {
        program.tell(QStringLiteral("The ROM could not be run: no temporary folder could be "
                                    "made (%1).")
                         .arg(session->folder.errorString()));
        return false;
    }
    const QString path = session->folder.filePath(file.name);
    QString error;
    if (!ReplaceFile(path, file.bytes, &error)) {
        program.tell(QStringLiteral("The ROM could not be run: %1").arg(error));
        return false;
    }
    const EmulatorCommand emulator = CommandForFile(command, QDir::toNativeSeparators(path));
    session->process = std::make_unique<QProcess>();
    QProcess& process = *session->process;
    process.setProgram(emulator.program);
    process.setArguments(emulator.arguments);
    // The emulator's output goes where the editor's goes; nothing here reads it, and a pipe
    // nobody reads would stop the emulator once full.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // By default standard input is a pipe, on which an emulator that reads it would wait; the null
    // device gives it the end at once.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // Blocks the caller for up to 10 seconds, and is false on a timeout as well as on a failed
    // start.
    if (!process.waitForStarted(kStartMilliseconds)) {
        program.tell(QStringLiteral("The emulator could not be started: %1\nThe command was: %2\n"
                                    "Choose another with Play > Choose Emulator.")
                         .arg(process.errorString(), command));
        return false;
    }
    QProcess* started = session->process.get();
    // The pointer only serves to find the session; moving the session into `runs` leaves the
    // process where it is.
    connect(started, &QProcess::finished, this, [this, started] { Ended(started); });
    runs.push_back(std::move(session));
    return true;
}

// The file goes at once; the process object once its own signal has returned.
void PlayTest::Ended(QProcess* process) {
    const auto ended = std::find_if(runs.begin(), runs.end(), [process](const auto& session) {
        return session->process.get() == process;
    });
    if (ended == runs.end())
        return;
    (*ended)->folder.remove();
    // This runs inside the process's own finished signal, so erasing the session must not delete
    // the process: release takes it out first. As a child of this object it still goes if PlayTest
    // is destroyed before the deferred deletion.
    QProcess* gone = (*ended)->process.release();
    gone->setParent(this);
    gone->deleteLater();
    runs.erase(ended);
}

} // namespace desktop
