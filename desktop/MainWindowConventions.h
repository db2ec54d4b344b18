#pragma once
// What a desktop user expects of a main window, the same in both programs: File > "Open
// &Recent" with the last ROMs opened, a ROM file dropped on the window opened as the menu opens
// one, the window's size and place kept from one run to the next, and a status bar showing the
// open file and the result of the last action.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QSettings;

namespace desktop {

class ElidingLabel;

// The height of a window's title bar as the common desktops draw it, at the most: the system
// adds it around a window, so a window that is to fit a screen leaves it room.
inline constexpr int kTitleBarHeight = 40;

// Where a program keeps its per-user values: QSettings(UserScope, organization, application),
// inside `group` (none when empty).
struct SettingsPlace {
    QString organization;
    QString application;
    QString group;
};

// The program's settings at `place`, inside its group.
std::unique_ptr<QSettings> OpenSettings(const SettingsPlace& place);

// The last ROMs opened, newest first, under "Recent Files" in the program's settings.
class RecentFiles {
public:
    static constexpr int kLength = 8;

    explicit RecentFiles(SettingsPlace place);
    QStringList Paths() const;
    // Puts `path` first; the same file further down goes, and so does the ninth.
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Store(const QStringList& paths) const;

    SettingsPlace place;
};

class MainWindowConventions : public QObject {
public:
    struct Program {
        SettingsPlace settings;
        // The program's own open operation, with its questions and messages.
        std::function<void(const QString& path)> open;
        // A message to the user through the program's message seam.
        std::function<void(const QString& text)> tell;
        // How the window first shows when no size and place are remembered.
        Qt::WindowStates firstState = Qt::WindowNoState;
    };

    // Adds "Open &Recent" (`mnuRecent`) to `fileMenu` behind `after`, lets `window` take dropped
    // files, adds the status bar (`statusBar`, the path in `lblRomPath`, the result in
    // `lblResult`) and gives the window the size and place it had when it was last closed.
    MainWindowConventions(QMainWindow* window, QMenu* fileMenu, QAction* after, Program program);

    // Shows the window as it was last closed, or in the program's first state.
    void ShowWindow();

    // A ROM was opened: it goes to the top of the recent files and its path to the status bar.
    // What the status bar said of the file before is gone with it.
    void FileOpened(const QString& path);
    // No ROM is open any more.
    void FileClosed();
    // The result of the last action, as the status bar shows it: "Saved", "Applied Sword".
    // A result lasts only as long as the state it speaks of: an undo, a redo or another file
    // clears it (ClearResult, FileOpened, FileClosed).
    void ShowResult(const QString& text);
    // The state the last result spoke of is gone, as after an undo or a redo.
    void ClearResult();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillRecentMenu();
    void OpenRecent(const QString& path);
    void RememberGeometry() const;

    QMainWindow* window;
    Program program;
    RecentFiles recent;
    QMenu* recentMenu;
    ElidingLabel* pathLabel;
    QLabel* resultLabel;
    bool geometryRestored = false;
};

} // namespace desktop
