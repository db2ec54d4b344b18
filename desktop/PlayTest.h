#pragma once
// Play-testing, the same in both programs: Play > "&Run in Emulator" (F5) writes the ROM as the
// program holds it to a temporary file and starts the user's emulator on it, a separate process
// the editor does not wait for; Play > "Choose &Emulator..." sets the emulator's command line,
// kept in the program's per-user settings. The temporary file is removed when the emulator
// ends, and for those still running when the program ends (which ends them too). The user's
// own ROM file is never touched.

#include "MainWindowConventions.h"

#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProcess;
class QTemporaryDir;

namespace desktop {

// A command line split into the program to start and its arguments.
struct EmulatorCommand {
    QString program;
    QStringList arguments;
};

// Splits `command` into words as QProcess::splitCommand does (double quotes group words, no
// shell sees it) and writes `file` in place of every "%f" inside a word, so that a path with
// blanks or quotes stays one argument. A command without "%f" gets the file as its last
// argument. An empty program when the command holds no word.
EmulatorCommand CommandForFile(const QString& command, const QString& file);

// The command offered when none is kept yet: "NAME %f" for the first of `emulators` found on
// the PATH (QStandardPaths::findExecutable); empty when none is.
QString OfferedEmulatorCommand(const QStringList& emulators);

// The name the emulator sees: the ROM's file name with its suffix, or `defaultSuffix` when it
// has none, since emulators tell the system by the suffix.
QString PlayFileName(const QString& romPath, const QString& defaultSuffix);

// "Choose Emulator": one line for the command (`txtEmulatorCommand`), OK (`cmdOK`, the default
// button) and Cancel (`cmdCancel`).
class EmulatorSettings : public QDialog {
public:
    EmulatorSettings(const QString& command, QWidget* parent);
    QString Command() const;

private:
    QLineEdit* commandField;
};

class PlayTest : public QObject {
public:
    // What the emulator is started on: the ROM's bytes and the file name it is given.
    struct PlayFile {
        QByteArray bytes;
        QString name;
    };
    struct Program {
        SettingsPlace settings;
        // The emulators looked for on the PATH for the first offer, in order.
        QStringList emulators;
        // The ROM as the emulator is to run it; nothing when it cannot be had (the program has
        // told the user why).
        std::function<std::optional<PlayFile>()> file;
        // A message to the user through the program's message seam.
        std::function<void(const QString& text)> tell;
    };

    // The menu goes into `window`'s menu bar before `before` (the Help menu).
    PlayTest(QWidget* window, QMenuBar* bar, QMenu* before, Program program);
    ~PlayTest() override;

    // "Run in Emulator" is usable only while a ROM is open.
    void SetRomOpen(bool open);

    // The command kept in the settings; empty when none is.
    QString Command() const;
    // The dialog over the kept command, or the offer while none is kept; OK keeps what it
    // holds. True for OK.
    bool ChooseEmulator();
    // Asks for the command first when none is kept; then starts the emulator on a temporary
    // copy of the ROM. False, the user told why and no file left behind, when it did not start.
    bool Run();
    // The emulators started here that have not ended yet.
    int Running() const { return static_cast<int>(runs.size()); }

private:
    struct Session;
    bool Start(const QString& command, const PlayFile& file);
    void Ended(QProcess* process);

    QWidget* window;
    Program program;
    QAction* runAction;
    std::vector<std::unique_ptr<Session>> runs;
};

} // namespace desktop
