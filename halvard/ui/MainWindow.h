#pragma once
// The main window: a frame for the editor windows, with the menus that open them and the
// commands that open, save and repair the image.

#include "ReplaceImage.h"
#include "core/EditorState.h"
#include "core/FieldTables.h"

#include <Merge.h>

#include <QMainWindow>
#include <QPointer>

#include <vector>

class QAction;
class QMdiArea;
class QMenu;

namespace desktop {
class MainWindowConventions;
class PlayTest;
} // namespace desktop

namespace halvard {

class CharacterStats;
class EditHistory;
class InsertStats;
struct EditorWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `state` is the one editor state of the run; it must outlive the window.
    explicit MainWindow(EditorState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    EditorState& editorState() { return state; }
    QMdiArea* mdiArea() const { return area; }

    // Opens `path` through the open operation, as the open dialog does (used for a file named
    // on the command line). Shows the incompatible-file message on failure.
    bool openRom(const QString& path);

    // Shows the window with the size and place it had when last closed; maximised at first.
    void showWindow();

protected:
    // Closing the window, or E&xit, with unsaved work asks whether to save it first.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void buildUndoCommands();
    void buildConventions();
    void buildPlayTest();
    // Every open and conversion makes its image the open one here. `open` builds the new state
    // in a copy of the state; only when that has worked are the windows over the image open
    // now closed, while it is still the open one, so that nothing they store as they close can
    // reach the new image. Then the new state takes its place and romOpened runs. False, with
    // the windows and the image left as they were, when `open` failed.
    bool replaceImage(const ImageOpen& open);
    // Closes every window that reads or writes the image (see ReadsNoImage in MainWindow.cpp).
    void closeImageWindows();
    // After a ROM was opened or converted: a fresh history, the menus, the recent files.
    void romOpened();
    void showSelectFile();
    void showSmdConverter();
    void settleTyping();
    // The save operation with its messages; false when the image could not be written.
    bool saveRom();
    // Asks about unsaved work before the window closes or another image is opened; false when
    // the open image is to stay.
    bool mayReplaceImage();
    QString chooseExportFolder(const QString& caption);
    void exportTables();
    // "Export &Layout...": the Kaitai Struct description of the image's tables, for hex editors.
    void exportLayout();
    void importTables();
    void compareWith();
    void mergeWith();
    bool storeMerge(const recordkit::MergeChanges& changes, const QString& theirs);
    // The one table of the editor windows, in their menus' order: what serves the Edit and Edit
    // Names menus also opens the window of a compared record.
    std::vector<EditorWindow> editorWindows();
    // Opens the editor window of a compared table (`recordName` tells the name tables apart)
    // showing record `number`, where the window has a list of records.
    void openRecord(const QString& table, int number, const QString& recordName);
    void fixPointers();
    void createPatch();
    void applyPatch();
    void updateChecksum();
    void updateMenus();
    // The title's mark and the status bar say whether the history holds unsaved work.
    void showUnsaved(bool unsaved);

    EditorState& state;
    QMdiArea* area;
    // The undo history of the open image; the title marks unsaved work.
    EditHistory* history;
    // Recent files, dropped files, the remembered geometry and the status bar.
    desktop::MainWindowConventions* conventions = nullptr;
    // Play > Run in Emulator: the image as it would be saved, in a temporary file.
    desktop::PlayTest* playTest = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuEditNames = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuMisc = nullptr;
    QMenu* mnuConvert = nullptr;
    QAction* mnuCreatePatch = nullptr;
    QAction* mnuCompare = nullptr;
    QAction* mnuMerge = nullptr;
    QAction* mnuImportTables = nullptr;
    // The shared Character Stats window and the one stat block insertion window, while open.
    QPointer<CharacterStats> sharedStats;
    QPointer<InsertStats> insertStats;
};

} // namespace halvard
