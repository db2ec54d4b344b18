#pragma once
// The main window: a frame for the editor windows, with the menus that open them and the
// commands that open, save and repair the image.

#include "core/EditorState.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMenu;

namespace halvard {

class CharacterStats;
class EditHistory;
class InsertStats;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `state` is the one editor state of the run; it must outlive the window.
    explicit MainWindow(EditorState& state, QWidget* parent = nullptr);

    EditorState& editorState() { return state; }
    QMdiArea* mdiArea() const { return area; }

    // Opens `path` through the open operation, as the open dialog does (used for a file named
    // on the command line). Shows the incompatible-file message on failure.
    bool openRom(const QString& path);

protected:
    // Closing the window with a file open asks whether to save. The user cannot cancel the
    // close; only a save that fails keeps the window open, so that no work is lost.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildUndoCommands();
    void connectEditorCommands();
    void connectToolCommands();
    void showSelectFile();
    void showSmdConverter();
    // The save operation with its messages; false when the image could not be written.
    bool saveRom();
    void exportTables();
    void fixPointers();
    void createPatch();
    void applyPatch();
    void updateChecksum();
    void updateMenus();

    EditorState& state;
    QMdiArea* area;
    // The undo history of the open image; the title marks unsaved work.
    EditHistory* history;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuEditNames = nullptr;
    QMenu* mnuMisc = nullptr;
    QMenu* mnuConvert = nullptr;
    QAction* mnuCreatePatch = nullptr;
    // The shared Character Stats window and the one stat block insertion window, while open.
    QPointer<CharacterStats> sharedStats;
    QPointer<InsertStats> insertStats;
};

} // namespace halvard
