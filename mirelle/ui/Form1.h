#pragma once

#include "core/RomFile.h"
#include "forms/LoadingDisplay.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QWidget;

namespace desktop {
class MainWindowConventions;
}

namespace mirelle {

class CharacterFrame;
class EnemyFrame;
class ItemFrame;
class MiscFrame;
class RecordFrame;
struct RecordTable;
struct OpenResult;

// The main window: a tab strip over four editor frames, "Apply Changes" that writes the
// visible record into the open ROM file, the menus, and the loading display. The frames own
// their fields, loaders and savers; this window opens the ROM, runs the loaders at open, shows
// one frame at a time and asks it for its first record or to save the record it shows.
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
    void ShowTab(int index);
    int TabIndexOf(const QString& key) const;
    // "Apply Changes": the resistance check, then the one saver of the visible record. True
    // when the record was written and the shown fields hold nothing more to apply.
    bool ApplyChanges();
    // "E&xport Tables...": asks for a folder and writes the ROM's tables there as CSV files.
    void ExportROMTables();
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
    // "&Compare With...": asks for another ROM and lists in a window of its own what differs
    // between the open file (as applied) and it, field by field.
    void CompareWith();
    // Shows record `record` of `table` on its tab, as a click on its entry does.
    void ShowRecord(const RecordTable* table, int record);
    // The frame the tab strip shows; none for the shop and future tabs.
    RecordFrame* ShownFrame() const;

    RomFile& Rom() { return rom; }

    QTabBar* tabs;
    ItemFrame* ItemFRA;
    CharacterFrame* CharFRA;
    EnemyFrame* EnemyFRA;
    MiscFrame* MiscFRA;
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
    QAction* mnuImportTables;
    QAction* mnuCreatePatch;
    QAction* mnuApplyPatch;
    QAction* mnuCompare;
    QAction* mnuExit;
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
    void SetWindowTabOrder();
    QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                         const QKeySequence& shortcut, bool enabled);
    void AddSeparator(QMenu* menu, const char* name);

    // Open steps 3 to 11.
    bool CheckRomHeader(const QString& path);
    void LoadItems();
    void LoadEnemyNames();
    void LoadMiscellaneous();
    void CancelOpen();
    void FailOpen(const QString& message);
    void SetRomControlsEnabled(bool enabled);

    void ShowAbout();
    // Before the program ends (or an import shows every record again): with edits on the shown
    // tab not applied yet, asks whether to apply them. True when it may go on: nothing to apply,
    // applied, or discarded.
    bool MayEnd();

    RomFile rom;
    // Recent files, dropped files, the remembered geometry and the status bar.
    desktop::MainWindowConventions* conventions = nullptr;
    std::unique_ptr<LoadingDisplay> loading;
    QStackedWidget* frameArea;
    QWidget* noFrame;
    QList<RecordFrame*> tabFrames; // by tab index; none for a tab without a frame
    bool opening = false;
};

} // namespace mirelle
