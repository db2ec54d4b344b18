#pragma once

#include "core/EditHistory.h"
#include "core/FieldTables.h"
#include "core/RomFile.h"
#include "forms/LoadingDisplay.h"

#include <Merge.h>

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTimer;
class QWidget;

namespace desktop {
class HelpReader;
class MainWindowConventions;
class PlayTest;
class TableGrid;
} // namespace desktop

namespace recordkit {
class Table;
}

namespace mirelle {

class RecordFrame;
struct OpenResult;

// The main window: a tab strip over the editor frames, "Apply Changes" that writes the visible
// record into the open ROM file, the menus, and the loading display. The frames own their
// fields, loaders and savers; this window opens the ROM, runs the loaders at open, shows one
// frame at a time and asks it for its first record or to save the record it shows. It knows
// the frames only through their table (Form1.cpp) and RecordFrame.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // The open dialog's filter list and the entry selected at first ("All SNES ROM Files").
    static const QString kRomFileFilter;
    static constexpr int kRomFileInitialFilter = 1;

    Form1();
    ~Form1() override;

    // Start-up before the window is shown: checks the table file (beside `programFolder` or
    // installed) and reads or writes the settings. False when the program must end (the user has
    // been told why).
    bool Start(const QString& programFolder);

    // "&Open ROM": asks for a file, then opens it.
    void OpenROM();
    // The open sequence on `path` without the dialog (also used for a ROM named at start).
    void OpenRomAt(const QString& path);

    // The tab strip's click: shows the frame of the tab at `index` and loads its first record.
    // With edits not applied yet on the shown frame it asks first (SettleEdits); kept, the strip
    // goes back to the tab shown, and nothing else changes.
    void ShowTab(int index);
    int TabIndexOf(const QString& key) const;
    // "Apply Changes": the resistance check, then the one saver of the visible record. True
    // when the record was written and the shown fields hold nothing more to apply.
    bool ApplyChanges();
    // "&Export Tables...": asks for a folder and writes the ROM's tables there as CSV files.
    void ExportROMTables();
    // "Export &Layout...": the Kaitai Struct description of the ROM's tables, for hex editors.
    void ExportROMLayout();
    // "&Import Tables...": asks for a folder and reads the CSV files of the export found there
    // back into the open ROM, all or nothing.
    void ImportROMTables();
    // "E&xit" and "Cancel": records the last version used, then ends; edits on the shown tab
    // not applied yet are settled first, as closing the window does (MayEnd).
    void EndProgram();
    // "Create &Patch...": asks for the clean ROM and the patch's name, then writes the patch
    // from the clean ROM to the open file as it stands.
    void CreatePatch();
    // "&Apply Patch...": asks for a patch, a clean ROM and a new file for the patched ROM, then
    // offers to open it.
    void ApplyPatch();
    // "Compare &With...": asks for another ROM and lists in a window of its own what differs
    // between the open file (as applied) and it, field by field.
    void CompareWith();
    void MergeWith();
    bool StoreMerge(const recordkit::MergeChanges& changes, const QString& theirs);
    // "&Tables...": every table of the open ROM in the grid, a window of its own; brought forward
    // when it is open already.
    void ShowTables();
    // The grid's store: writes the cell's plan into the file at once as one step of Edit > Undo,
    // after the shown frame with edits of that record not applied yet has asked; the frames
    // then show the record as the file holds it. The refusal, or empty when stored.
    QString StoreTableCell(recordkit::Table& table, int row, int column, const QString& text);
    // Shows record `record` of `table` on its tab, as a click on its entry does.
    void ShowRecord(const RecordTable* table, int record);
    // The frame the tab strip shows; none for the shop and future tabs.
    RecordFrame* ShownFrame() const;
    // "&Undo" and "&Redo": write the bytes of the last step back into the file, or again, and
    // show the record it was made on.
    void Undo();
    void Redo();

    RomFile& Rom() { return rom; }

    QTabBar* tabs;
    QWidget* pbarFRA;
    QProgressBar* pbar;
    QLabel* LoadingLBL;
    QPushButton* ApplyCMD;
    QPushButton* QuitCMD;

    QMenu* mnuFile;
    QAction* mnuOpenROM;
    QAction* mnuSaveROM;
    QAction* mnuCloseROM;
    QAction* mnuExportTables;
    QAction* mnuExportLayout;
    QAction* mnuImportTables;
    QAction* mnuCreatePatch;
    QAction* mnuApplyPatch;
    QAction* mnuCompare;
    QAction* mnuMerge;
    QAction* mnuExit;
    QMenu* mnuEdit;
    QAction* mnuUndo;
    QAction* mnuRedo;
    QMenu* mnuView;
    QAction* mnuTables;
    QMenu* mnuHelp;
    QAction* mnuContents;
    QAction* mnuTips;
    QAction* mnuKelbin;
    QAction* mnuUtils;
    QAction* mnuAbout;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildTabs();
    void BuildFrames();
    void BuildBottomStrip();
    void BuildMenus();
    void BuildConventions();
    void BuildPlayTest();
    void SetWindowTabOrder();
    QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut, bool enabled);
    void AddSeparator(QMenu* menu, const char* name);

    // Open steps 3 to 11.
    bool CheckRomHeader(const QString& path);
    void LoadFrames();
    void CancelOpen();
    void FailOpen(const QString& message);
    void SetRomControlsEnabled(bool enabled);
    // "Apply Changes" works while a frame shows the open ROM's records and the item names are
    // not being loaded.
    void UpdateApplyButton();
    // The title's mark: whether the tab on screen holds edits not applied yet.
    void ShowUnappliedMark();
    QSize RoomOnScreen() const;

    void ShowAbout();
    // "&Contents" and "&Tips and Tricks": the user guide in its reader window, one for the
    // program, brought forward when open; Tips shows its tips section.
    void ShowHelp(const QString& heading);
    void UpdateUndoMenu();
    EditHistory::Place ShownPlace() const;
    // Shows the records of every frame again as the file holds them, then the tab and record of
    // `place`.
    void ShowPlace(const EditHistory::Place& place);
    // Before an undo or redo shows the records again: with edits on the shown tab not applied
    // yet, asks whether to drop them. True when it may go on.
    bool MayDropEdits();
    void StepBack(bool undo);
    // With edits on the shown tab not applied yet, asks whether to apply them ("Apply the
    // changes to ...?", Apply the default): Apply applies them, Discard leaves them on screen for
    // the caller to replace or drop, Cancel (or an apply that fails) keeps them.
    enum class Settled { NothingToAsk, Applied, Discarded, Kept };
    Settled SettleEdits();
    // Before the program ends, another file opens or an import shows every record again: true
    // when it may go on, as SettleEdits has not kept the edits.
    bool MayEnd();
    // The frame whose tab shows the records of the grid's `table`, and where the step of a
    // cell of its `row` is made: the tab's key and the record (-1 for the one record of a
    // frame of a single record).
    struct CellFrame {
        RecordFrame* frame = nullptr;
        EditHistory::Place place;
    };
    CellFrame FrameOfCell(const recordkit::Table& table, int row) const;
    // After anything wrote into the file: the grid reads again what it shows.
    void RefreshTables();
    void CloseTables();

    RomFile rom;
    EditHistory history;
    // Recent files, dropped files, the remembered geometry and the status bar.
    desktop::MainWindowConventions* conventions = nullptr;
    // Play > Run in Emulator: a copy of the ROM file as applied.
    desktop::PlayTest* playTest = nullptr;
    std::unique_ptr<LoadingDisplay> loading;
    QStackedWidget* frameArea;
    QWidget* noFrame;
    QList<RecordFrame*> frames;    // in the order they are made and load
    QList<RecordFrame*> tabFrames; // by tab index; none for a tab without a frame
    int shownTab = 0;              // the tab whose frame shows, where a kept edit stays
    bool opening = false;
    bool loadingItems = false;
    QTimer* unappliedMark = nullptr;
    QPointer<desktop::TableGrid> tablesWindow;
    QPointer<desktop::HelpReader> helpWindow;
    // The folder the program was started from, where its files are found.
    QString programFolder;
    // Where the step of a cell stored in the grid is made, while it is written.
    std::optional<EditHistory::Place> storingPlace;
};

} // namespace mirelle
