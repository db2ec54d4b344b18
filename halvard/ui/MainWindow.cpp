#include "MainWindow.h"

#include "SelectFile.h"
#include "SmdConverter.h"
#include "TablesWindow.h"
#include "core/HelpTexts.h"
#include "core/LayoutExport.h"
#include "core/OpenSave.h"
#include "core/PatchFiles.h"
#include "core/PointerRepair.h"
#include "core/ProgramFolder.h"
#include "core/RomCompare.h"
#include "core/RomMerge.h"
#include "core/TableExport.h"
#include "core/TableImport.h"
#include "editors/CharacterData.h"
#include "editors/CharacterStats.h"
#include "editors/Class.h"
#include "editors/InsertStats.h"
#include "editors/Item.h"
#include "editors/Levels.h"
#include "editors/Monsters.h"
#include "editors/NamingWindow.h"
#include "editors/Promotions.h"
#include "editors/Shops.h"
#include "editors/Special.h"
#include "editors/Spells.h"
#include "forms/EditHistory.h"
#include "forms/FileDialogs.h"
#include "forms/FormHelpers.h"
#include "forms/Messages.h"
#include "forms/StateEvents.h"
#include "tools/DamageCalculator.h"
#include "tools/StatCalculator.h"

#include <CompareWindow.h>
#include <HelpReader.h>
#include <MainWindowConventions.h>
#include <MergeWindow.h>
#include <PatchDialogs.h>
#include <PatchFileHelpers.h>
#include <PlayTest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <functional>
#include <vector>

namespace halvard {

namespace {

// "&Compare With..." shows its window inside the main window, wide enough for the values beside
// the names and low enough for a 768-pixel screen.
const desktop::CompareWindow::Names kCompareWindowNames{QStringLiteral("lblFiles"),
                                                        QStringLiteral("lblFilter"),
                                                        QStringLiteral("txtFilter"),
                                                        QStringLiteral("tblDifferences"),
                                                        QStringLiteral("lblCount"),
                                                        QStringLiteral("cmdClose"),
                                                        QStringLiteral("image"),
                                                        false,
                                                        QSize(900, 440)};

// "&Merge With..." lists the conflicts inside the main window, as the compare does.
const desktop::MergeWindow::Names kMergeWindowNames{QStringLiteral("lblMergeFiles"),
                                                    QStringLiteral("tblConflicts"),
                                                    QStringLiteral("lblConflictCount"),
                                                    QStringLiteral("cmdKeepMine"),
                                                    QStringLiteral("cmdTakeTheirs"),
                                                    QStringLiteral("cmdApplyMerge"),
                                                    QStringLiteral("cmdCancelMerge"),
                                                    QStringLiteral("image"),
                                                    false,
                                                    QSize(900, 440)};

// The object name is more than a label: buildConventions finds the File menu and its open command
// by theirs.
QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction* AddAction(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

// A menu item that opens a window: its object name, caption and opener. A row without a name is
// a separator.
struct WindowMenuItem {
    const char* name;
    const char* caption;
    std::function<QWidget*()> open;
};
const WindowMenuItem kSeparator = {nullptr, nullptr, {}};

void AddWindowItem(QMenu* menu, const WindowMenuItem& item) {
    if (!item.name) {
        menu->addSeparator();
        return;
    }
    QAction* action = AddAction(menu, item.name, QString::fromLatin1(item.caption));
    QObject::connect(action, &QAction::triggered, menu, [open = item.open] { open(); });
}

void AddWindowItems(QMenu* menu, const std::vector<WindowMenuItem>& items) {
    for (const WindowMenuItem& item : items)
        AddWindowItem(menu, item);
}

const QStringList kRomFilters = {QStringLiteral("ROM images (*.bin)"),
                                 QStringLiteral("All files (*)")};

// The windows that stay open when another image is opened: the help readers and the damage
// calculator read nothing of the image. Every other window belongs to the image it was opened
// on (the editors, the naming windows, Expand Stat Table, the Character Stats windows, the
// Compare windows, the stat calculator, which reads a Character Stats window): left open, it
// would show the old image's values and store some of them, beside the field changed, into
// the new one.
bool ReadsNoImage(const QWidget* window) {
    return qobject_cast<const desktop::HelpReader*>(window) ||
           qobject_cast<const DamageCalculator*>(window);
}

} // namespace

// An editor window over the image: its menu and menu item, and the table whose records it shows,
// by the table's compared name (its export file name without ".csv"; empty for none). Where two
// windows share a table, the record name tells them apart.
struct EditorWindow {
    enum class Menu { Edit, Names };
    // How the window shows one record of its table when the compare window asks for it.
    enum class Shows {
        Fixed,  // one fixed record of fields: nothing to select
        ByCode, // in "cboName", each entry's code its record's number
        ByRow,  // in "List", the records in the table's order
    };
    Menu menu;
    WindowMenuItem item;
    QString table = {};
    Shows shows = Shows::Fixed;
    QString recordName = {};
};

namespace {

void ShowRecord(QWidget* window, EditorWindow::Shows shows, int number) {
    switch (shows) {
    case EditorWindow::Shows::Fixed:
        break;
    case EditorWindow::Shows::ByCode:
        if (auto* records = window->findChild<QComboBox*>(QStringLiteral("cboName")))
            SelectByCode(records, number);
        break;
    case EditorWindow::Shows::ByRow:
        if (auto* rows = window->findChild<QListWidget*>(QStringLiteral("List"));
            rows && number < rows->count())
            rows->setCurrentRow(number);
        break;
    }
}

} // namespace

MainWindow::MainWindow(EditorState& editorState, QWidget* parent)
    : QMainWindow(parent), state(editorState), area(new QMdiArea(this)),
      history(new EditHistory(editorState, this)) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("HalvardEdit[*]"));
    setCentralWidget(area);
    // A window larger than the frame, as at 125% scaling on a laptop's screen, is reached with
    // the frame's scroll bars instead of hiding its lower part under the status bar.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    resize(1024, 768);
    buildMenus();
    buildUndoCommands();
    buildConventions();
    buildPlayTest();
    updateMenus();
    connect(history, &EditHistory::unsavedChanged, this, &MainWindow::showUnsaved);
}

// The history goes first: its stack says that it is cleared as it goes, and the window that shows
// the mark must still be whole then.
MainWindow::~MainWindow() {
    delete history;
}

void MainWindow::showUnsaved(bool unsaved) {
    setWindowModified(unsaved);
    conventions->ShowResult(unsaved ? QStringLiteral("Unsaved changes")
                                    : QStringLiteral("No unsaved changes"));
}

// The mark follows the history alone. A sub-window of the MDI area clears its main window's mark
// when it closes, so whatever changes the mark is answered at once.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ModifiedChange && isWindowModified() != history->unsaved())
        setWindowModified(history->unsaved());
}

void MainWindow::buildConventions() {
    desktop::MainWindowConventions::Program program;
    program.settings = {QStringLiteral("Corvane"), QStringLiteral("HalvardEdit"), {}};
    // A file opened this way takes the same path as any other call of openRom, with the question
    // about unsaved work and the message on failure; the returned bool is not needed here.
    program.open = [this](const QString& path) { openRom(path); };
    program.tell = [](const QString& text) { ShowMessage(text, QMessageBox::Warning); };
    program.firstState = Qt::WindowMaximized;
    conventions = new desktop::MainWindowConventions(
        this, findChild<QMenu*>(QStringLiteral("mnuFile")),
        findChild<QAction*>(QStringLiteral("mnuOpenRom")), program);
}

// The emulator runs the image as Save Rom would write it, unsaved edits and renames included;
// the open file stays as it is.
void MainWindow::buildPlayTest() {
    desktop::PlayTest::Program program;
    program.settings = {QStringLiteral("Corvane"), QStringLiteral("HalvardEdit"), {}};
    program.emulators = {QStringLiteral("blastem"), QStringLiteral("mednafen")};
    program.file = [this]() -> std::optional<desktop::PlayTest::PlayFile> {
        settleTyping();
        const RomImage image = ImageToSave(state);
        return desktop::PlayTest::PlayFile{
            QByteArray(reinterpret_cast<const char*>(image.data()),
                       static_cast<qsizetype>(image.size())),
            desktop::PlayFileName(state.romPath, QStringLiteral("bin"))};
    };
    program.tell = [](const QString& text) { ShowMessage(text, QMessageBox::Warning); };
    playTest = new desktop::PlayTest(this, menuBar(), findChild<QMenu*>(QStringLiteral("mnuHelp")),
                                     program);
}

void MainWindow::showWindow() {
    conventions->ShowWindow();
}

bool MainWindow::replaceImage(const ImageOpen& open) {
    EditorState next = state;
    if (!open(next))
        return false;
    closeImageWindows();
    state = std::move(next);
    romOpened();
    return true;
}

void MainWindow::closeImageWindows() {
    const QList<QMdiSubWindow*> frames = area->subWindowList();
    for (QMdiSubWindow* frame : frames) {
        if (!ReadsNoImage(frame->widget()))
            frame->close();
    }
    // The closed windows are deleted later; the commands must not find them in the meantime.
    sharedStats = nullptr;
    insertStats = nullptr;
}

void MainWindow::romOpened() {
    history->clear();
    updateMenus();
    setWindowTitle(QStringLiteral("HalvardEdit - %1 [*]").arg(QFileInfo(state.romPath).fileName()));
    conventions->FileOpened(state.romPath);
}

// Undo and redo head the Edit menu. Their shortcuts are window shortcuts: a text field with the
// focus takes Ctrl+Z and Ctrl+Y for its own text first, as every text field does.
void MainWindow::buildUndoCommands() {
    QAction* first = mnuEdit->actions().value(0);
    auto* undo = new QAction(QStringLiteral("&Undo"), mnuEdit);
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    auto* redo = new QAction(QStringLiteral("&Redo"), mnuEdit);
    redo->setObjectName(QStringLiteral("mnuRedo"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    mnuEdit->insertActions(first, {undo, redo});
    mnuEdit->insertSeparator(first);

    QUndoStack& stack = history->stack();
    undo->setEnabled(stack.canUndo());
    redo->setEnabled(stack.canRedo());
    connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    // What the status bar said of the last command is no longer so; the unsaved mark that the
    // step may change shows after.
    connect(undo, &QAction::triggered, this, [this, &stack] {
        conventions->ClearResult();
        stack.undo();
    });
    connect(redo, &QAction::triggered, this, [this, &stack] {
        conventions->ClearResult();
        stack.redo();
    });
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();

    QMenu* file = AddMenu(bar, "mnuFile", QStringLiteral("&File"));
    QAction* open = AddAction(file, "mnuOpenRom", QStringLiteral("&Open Rom"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &MainWindow::showSelectFile);
    QAction* save = AddAction(file, "mnuSaveRom", QStringLiteral("&Save Rom"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, [this] { saveRom(); });
    connect(AddAction(file, "mnuExportTables", QStringLiteral("Export &Tables...")),
            &QAction::triggered, this, &MainWindow::exportTables);
    connect(AddAction(file, "mnuExportLayout", QStringLiteral("Export &Layout...")),
            &QAction::triggered, this, &MainWindow::exportLayout);
    mnuImportTables = AddAction(file, "mnuImportTables", QStringLiteral("&Import Tables..."));
    connect(mnuImportTables, &QAction::triggered, this, &MainWindow::importTables);
    mnuCompare = AddAction(file, "mnuCompare", QStringLiteral("&Compare With..."));
    connect(mnuCompare, &QAction::triggered, this, &MainWindow::compareWith);
    mnuMerge = AddAction(file, "mnuMerge", QStringLiteral("&Merge With..."));
    connect(mnuMerge, &QAction::triggered, this, &MainWindow::mergeWith);
    file->addSeparator();
    mnuCreatePatch = AddAction(file, "mnuCreatePatch", QStringLiteral("Create &Patch..."));
    connect(mnuCreatePatch, &QAction::triggered, this, &MainWindow::createPatch);
    connect(AddAction(file, "mnuApplyPatch", QStringLiteral("&Apply Patch...")),
            &QAction::triggered, this, &MainWindow::applyPatch);
    file->addSeparator();
    // Ends the program as closing the window does, asking first when there is unsaved work.
    connect(AddAction(file, "mnuExit", QStringLiteral("E&xit")), &QAction::triggered, this, [this] {
        if (close())
            QCoreApplication::exit(0);
    });

    mnuEdit = AddMenu(bar, "mnuEdit", QStringLiteral("&Edit"));
    mnuEditNames = AddMenu(bar, "mnuEditNames", QStringLiteral("Edit &Names"));
    for (const EditorWindow& editor : editorWindows())
        AddWindowItem(editor.menu == EditorWindow::Menu::Names ? mnuEditNames : mnuEdit,
                      editor.item);

    // The calculators and the help readers work on no image; each command opens a new window.
    const auto tool = [this](auto create) {
        return [this, create]() -> QWidget* {
            QWidget* window = create();
            ShowEditorWindow(area, window);
            return window;
        };
    };
    // The stat calculator reads the shared Character Stats window, opening it when it is not
    // open.
    const auto statCalculator = [this] {
        return new StatCalculator([this]() -> std::optional<ChosenStatBlock> {
            auto [entry, sheet] =
                SharedCharacterStats(area, state, sharedStats).readForCalculator();
            return ChosenStatBlock{entry, sheet};
        });
    };
    // Every table of the image at once, one row per record, edited in place.
    mnuView = AddMenu(bar, "mnuView", QStringLiteral("&View"));
    QAction* tables = AddAction(mnuView, "mnuTables", QStringLiteral("&Tables..."));
    tables->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(tables, &QAction::triggered, this, [this] {
        settleTyping();
        OpenTablesWindow(area, state);
    });

    mnuMisc = AddMenu(bar, "mnuMisc", QStringLiteral("&Misc"));
    AddWindowItems(mnuMisc, {
                                {"mnuStatCalculator", "&Stat Calculator", tool(statCalculator)},
                                {"mnuDamageCalculator", "&Damage Calculator",
                                 tool([] { return new DamageCalculator; })},
                            });
    QAction* fix = AddAction(mnuMisc, "mnuFixPointers", QStringLiteral("&Fix Pointers"));
    fix->setVisible(false); // a repair for images whose pointer table was damaged
    connect(fix, &QAction::triggered, this, &MainWindow::fixPointers);
    connect(AddAction(mnuMisc, "mnuUpdateChecksum", QStringLiteral("Update &Checksum")),
            &QAction::triggered, this, &MainWindow::updateChecksum);

    mnuConvert = AddMenu(bar, "mnuConvert", QStringLiteral("&Convert"));
    connect(AddAction(mnuConvert, "mnuSmdToBin", QStringLiteral("&SMD -> BIN")),
            &QAction::triggered, this, &MainWindow::showSmdConverter);

    const auto reader = [tool](const char* title) {
        return tool([title] {
            const HelpDocument document = *HelpDocumentForTitle(QString::fromLatin1(title));
            // The Data folder's file, read again each time the window becomes active.
            return new desktop::HelpReader(QString::fromLatin1(title), [document] {
                return ReadHelpText(DataFolder(), document);
            });
        });
    };
    QMenu* help = AddMenu(bar, "mnuHelp", QStringLiteral("&Help"));
    AddWindowItems(help, {
                             {"mnuUsers", "&Users", reader("Users")},
                             {"mnuDevelopers", "&Developers", reader("Developers")},
                             kSeparator,
                             {"mnuAbout", "&About", reader("About")},
                         });
}

void MainWindow::showSelectFile() {
    if (!mayReplaceImage())
        return;
    auto* dialog = new SelectFile(
        state, [this](const ImageOpen& open) { return replaceImage(open); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

void MainWindow::showSmdConverter() {
    if (!mayReplaceImage())
        return;
    auto* dialog = new SmdConverter(
        state, [this](const ImageOpen& open) { return replaceImage(open); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

bool MainWindow::openRom(const QString& path) {
    if (!mayReplaceImage())
        return false;
    if (!replaceImage([&path](EditorState& next) { return OpenRom(next, path); })) {
        ShowMessage(message::OpenFailed(path), QMessageBox::Warning);
        return false;
    }
    return true;
}

// With a raw image open every menu is usable. An unconverted SMD dump has no resolved tables,
// so only the converter may work on it.
void MainWindow::updateMenus() {
    const bool open = !state.romPath.isEmpty();
    const bool editable = open && !state.unconvertedSmd;
    mnuEdit->setEnabled(editable);
    mnuEditNames->setEnabled(editable);
    mnuView->setEnabled(editable);
    mnuMisc->setEnabled(editable);
    mnuConvert->setEnabled(open);
    mnuCreatePatch->setEnabled(editable);
    mnuCompare->setEnabled(editable);
    mnuMerge->setEnabled(editable);
    mnuImportTables->setEnabled(editable);
    playTest->SetRomOpen(editable);
}

// A command reads the image only once the field being typed into is settled, as leaving it
// settles it: typing that would be refused goes back first, so that no command writes or shows
// a value the user never meant (7000 on the way to a refused 70000). A shortcut or a menu leaves
// the focus where it is, which by itself is not leaving the field.
void MainWindow::settleTyping() {
    QWidget* typing = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit*>(typing) || !isAncestorOf(typing))
        return;
    const QPointer<QWidget> field = typing;
    field->clearFocus();
    if (field)
        field->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::saveRom() {
    settleTyping();
    if (ChangedOnDisk(state) &&
        ShowMessage(message::ChangedOnDisk(state.romPath), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    const SaveResult result = SaveRom(state);
    switch (result.outcome) {
    case SaveOutcome::NothingOpen:
        return true;
    case SaveOutcome::Saved:
        history->markSaved();
        conventions->ShowResult(QStringLiteral("Saved"));
        for (const QString& names : result.namesNotSaved)
            ShowMessage(NamesNotSavedMessage(names), QMessageBox::Warning);
        ShowMessage(message::kSaved);
        return true;
    case SaveOutcome::UnconvertedSmd:
        ShowMessage(message::kConvertBeforeSaving, QMessageBox::Warning);
        return false;
    case SaveOutcome::WriteFailed:
        ShowMessage(SaveFailedMessage(result.error), QMessageBox::Critical);
        return false;
    }
    return false;
}

// The folder an export writes into, asked for under `caption`, beside the image by default;
// empty when there is nothing to export (no file open, or an unconverted SMD dump, which has no
// resolved tables) or the user cancels.
QString MainWindow::chooseExportFolder(const QString& caption) {
    if (state.romPath.isEmpty()) {
        ShowMessage(QStringLiteral("Open a file first; there are no tables to export."));
        return {};
    }
    if (state.unconvertedSmd) {
        ShowMessage(QStringLiteral("This file is an SMD dump. Convert it with \"SMD -> BIN\" "
                                   "first; nothing has been exported."),
                    QMessageBox::Warning);
        return {};
    }
    settleTyping();
    return ChooseFile(this, {.kind = FileDialogKind::Folder,
                             .caption = caption,
                             .filters = {},
                             .start = QFileInfo(state.romPath).absolutePath()});
}

// Writes one CSV file per table into a folder the user picks.
void MainWindow::exportTables() {
    const QString folder = chooseExportFolder(QStringLiteral("Export Tables"));
    if (folder.isEmpty())
        return;
    QString error;
    const int written = WriteExportTables(folder, ExportTables(state), &error);
    if (!error.isEmpty()) {
        ShowMessage(QStringLiteral("The tables were not exported.\n%1").arg(error),
                    QMessageBox::Warning);
        return;
    }
    conventions->ShowResult(QStringLiteral("Tables exported"));
    ShowMessage(QStringLiteral("%1 files written to %2.")
                    .arg(written)
                    .arg(QDir::toNativeSeparators(folder)));
}

// Writes the Kaitai Struct description of the image in memory, its tables where they lie now,
// into a folder the user picks.
void MainWindow::exportLayout() {
    const QString folder = chooseExportFolder(QStringLiteral("Export Layout"));
    if (folder.isEmpty())
        return;
    const QString error =
        recordkit::WriteLayoutFile(folder, state.romPath, ImageLayout(state, state.romPath));
    if (!error.isEmpty()) {
        ShowMessage(QStringLiteral("The layout was not exported.\n%1").arg(error),
                    QMessageBox::Warning);
        return;
    }
    conventions->ShowResult(QStringLiteral("Layout exported"));
    ShowMessage(QStringLiteral("%1 written.")
                    .arg(QDir::toNativeSeparators(
                        QDir(folder).filePath(recordkit::LayoutFileName(state.romPath)))));
}

// Reads the CSV files of a folder the user picks back into the open image, all or nothing, as
// one step of the history; the open editor windows then show the new values.
void MainWindow::importTables() {
    settleTyping();
    const QString folder = ChooseFile(this, {.kind = FileDialogKind::Folder,
                                             .caption = QStringLiteral("Import Tables"),
                                             .filters = {},
                                             .start = QFileInfo(state.romPath).absolutePath()});
    if (folder.isEmpty())
        return;
    ImportOutcome outcome;
    {
        const UserStep step(state);
        outcome = ImportTables(state, folder);
    }
    if (outcome.namesChanged)
        history->noteNamesEdited();
    emit StateEvents::of(state).shownAgain(); // the open windows show the imported values
    ShowMessage(outcome.message, outcome.ok ? QMessageBox::Information : QMessageBox::Warning);
}

// Lists what differs between the image as it is in memory, unsaved edits included, and a file
// the user picks, which is opened as the open dialog opens one and only read.
void MainWindow::compareWith() {
    settleTyping();
    const QString other = ChooseFile(this, {FileDialogKind::Open, QStringLiteral("Compare With"),
                                            kRomFilters, QFileInfo(state.romPath).absolutePath()});
    if (other.isEmpty())
        return;
    EditorState otherState = state;
    const QString error = OpenEditableRom(otherState, other);
    if (!error.isEmpty()) {
        ShowMessage(error, QMessageBox::Warning);
        return;
    }
    auto* window = new desktop::CompareWindow(
        state.romPath, other, CompareImages(state, otherState), kCompareWindowNames, nullptr);
    connect(window, &desktop::CompareWindow::RecordChosen, this, &MainWindow::openRecord);
    ShowEditorWindow(area, window);
}

// Merges another hack of the image into the open one (MINE, unsaved edits included): asks for
// the image both hacks started from and for the other hack, and takes every change of the other
// that the open image did not make otherwise, as one step of the history. Values both changed
// otherwise are listed first, each with its choice.
void MainWindow::mergeWith() {
    settleTyping();
    const QString start = QFileInfo(state.romPath).absolutePath();
    const QString base =
        ChooseFile(this, {FileDialogKind::Open,
                          QStringLiteral("Merge: the original ROM both hacks started from"),
                          kRomFilters, start});
    if (base.isEmpty())
        return;
    const QString theirs =
        ChooseFile(this, {FileDialogKind::Open,
                          QStringLiteral("Merge: the other hack to merge into the open ROM"),
                          kRomFilters, start});
    if (theirs.isEmpty())
        return;
    EditorState baseState = state;
    EditorState theirsState = state;
    for (auto [side, path] : {std::pair{&baseState, base}, std::pair{&theirsState, theirs}}) {
        const QString error = OpenEditableRom(*side, path);
        if (!error.isEmpty()) {
            ShowMessage(error, QMessageBox::Warning);
            return;
        }
    }
    const auto merge =
        std::make_shared<const recordkit::Merge>(MergeImages(baseState, state, theirsState));
    if (merge->conflicts().empty()) {
        storeMerge(merge->settled(recordkit::Side::Mine), theirs);
        return;
    }
    auto* window = new desktop::MergeWindow(base, state.romPath, theirs, merge->conflicts(),
                                            kMergeWindowNames, nullptr);
    // The choices hold for the image as it was listed; an edit made since would be overwritten.
    connect(window, &desktop::MergeWindow::MergeChosen, this,
            [this, window, merge, theirs,
             listed = ImageToSave(state)](const std::vector<recordkit::Side>& choices) {
                if (ImageToSave(state) != listed) {
                    ShowMessage(QStringLiteral("The open image has changed since the conflicts "
                                               "were listed; choose Merge With... again."),
                                QMessageBox::Warning);
                    return;
                }
                if (storeMerge(merge->settled(choices), theirs))
                    window->CloseWindow();
            });
    ShowEditorWindow(area, window);
}

// Writes what the merge takes from THEIRS into the open image as one step of the history.
bool MainWindow::storeMerge(const recordkit::MergeChanges& changes, const QString& theirs) {
    ImportOutcome outcome;
    {
        const UserStep step(state);
        outcome = WriteMerge(state, changes);
    }
    if (!outcome.ok) {
        ShowMessage(outcome.message, QMessageBox::Warning);
        return false;
    }
    if (outcome.namesChanged)
        history->noteNamesEdited();
    emit StateEvents::of(state).shownAgain();
    conventions->ShowResult(QStringLiteral("Merged"));
    ShowMessage(QStringLiteral("Merged %1 into the open image: %2.")
                    .arg(QDir::toNativeSeparators(theirs),
                         recordkit::MergeSummary(changes, 0, recordkit::Side::Mine)));
    return true;
}

// Each editor window opens on the one editor state of the run.
std::vector<EditorWindow> MainWindow::editorWindows() {
    using enum EditorWindow::Menu;
    using enum EditorWindow::Shows;
    const auto editor = [this](auto open) {
        return [this, open]() -> QWidget* { return open(area, state); };
    };
    const auto window = [](EditorWindow::Menu menu, WindowMenuItem item, QString table = {},
                           EditorWindow::Shows shows = Fixed, QString recordName = {}) {
        return EditorWindow{menu, std::move(item), std::move(table), shows, std::move(recordName)};
    };
    const QString names = recordkit::ComparedTableName(kNamesFileName);
    const auto stats = [this] { return OpenCharacterStats(area, state, sharedStats); };
    const auto insert = [this] { return OpenInsertStats(area, state, insertStats); };
    const auto nameItems = editor(OpenEditorWindow<NameItemClass>);
    return {window(Edit,
                   {"mnuCharacterStartData", "Character Start &Data",
                    editor(OpenEditorWindow<CharacterData>)},
                   ComparedTableName(fields::StartData()), ByCode),
            window(Edit, {"mnuCharacterStats", "Character S&tats", stats},
                   recordkit::ComparedTableName(kStatBlocksFileName), ByCode),
            window(Edit, {"mnuExpandStatTable", "E&xpand Stat Table", insert}),
            window(Edit, kSeparator),
            window(Edit, {"mnuClass", "&Class", editor(OpenEditorWindow<Class>)},
                   ComparedTableName(fields::Classes()), ByCode),
            window(Edit, {"mnuLevels", "&Levels", editor(OpenEditorWindow<Levels>)},
                   ComparedTableName(fields::LevelCaps())),
            window(Edit, {"mnuPromotions", "&Promotions", editor(OpenEditorWindow<Promotions>)},
                   recordkit::ComparedTableName(kPromotionsFileName), ByRow),
            window(Edit, kSeparator),
            window(Edit, {"mnuMonsters", "M&onsters", editor(OpenEditorWindow<Monsters>)},
                   ComparedTableName(fields::Monsters()), ByCode),
            window(Edit, kSeparator),
            window(Edit, {"mnuItems", "&Items", editor(OpenEditorWindow<Item>)},
                   ComparedTableName(fields::Items()), ByCode),
            window(Edit, {"mnuShops", "&Shops", editor(OpenEditorWindow<Shops>)},
                   recordkit::ComparedTableName(kShopsFileName), ByCode),
            window(Edit, kSeparator),
            window(Edit, {"mnuSpells", "Sp&ells", editor(OpenEditorWindow<Spells>)},
                   ComparedTableName(fields::Spells()), ByCode),
            window(Edit, {"mnuSpecial", "&Misc", editor(OpenEditorWindow<Special>)},
                   ComparedTableName(fields::Specials())),
            window(Names, {"mnuNameItemsClass", "&Items && Class", nameItems}, names, ByCode,
                   NameTableFiles()[0].label),
            window(Names,
                   {"mnuNameSpellsHeroesMonsters", "&Spells, Heroes && Monsters",
                    editor(OpenEditorWindow<NameSpellHeroMonster>)},
                   names, ByCode, NameTableFiles()[1].label)};
}

void MainWindow::openRecord(const QString& table, int number, const QString& recordName) {
    for (const EditorWindow& editor : editorWindows()) {
        if (!table.isEmpty() && editor.table == table &&
            (editor.recordName.isEmpty() || editor.recordName == recordName)) {
            ShowRecord(editor.item.open(), editor.shows, number);
            return;
        }
    }
}

void MainWindow::fixPointers() {
    settleTyping();
    bool fixed = false;
    {
        const UserStep step(state);
        fixed = FixPointers(state.image);
    } // the step ends first, so that the status bar names the repair, not the unsaved work
    if (fixed) {
        conventions->ShowResult(QStringLiteral("Pointers fixed"));
        ShowMessage(message::kPointerTableAdjusted);
    } else {
        ShowMessage(QStringLiteral("The pointer table was not changed: the stat blocks run past "
                                   "the end of the image."),
                    QMessageBox::Warning);
    }
}

// The patch turns the clean ROM the user names into the image as it would be saved now; a BPS
// patch carries the credits the user gives.
void MainWindow::createPatch() {
    settleTyping();
    const QString clean = ChooseFile(
        this,
        {FileDialogKind::Open, QStringLiteral("Choose the clean original ROM"), kRomFilters, {}});
    if (clean.isEmpty())
        return;
    const QString patch = ChooseFile(
        this, {FileDialogKind::Save,
               QStringLiteral("Save the patch"),
               {QStringLiteral("BPS patch (*.bps)"), QStringLiteral("IPS patch (*.ips)")},
               {}});
    if (patch.isEmpty())
        return;
    const std::optional<QByteArray> metadata = desktop::AskPatchMetadata(this, patch);
    if (!metadata)
        return;
    const PatchOutcome outcome =
        CreatePatchFile(ImageToSave(state), clean, patch, state.romPath, *metadata);
    if (outcome.ok)
        conventions->ShowResult(QStringLiteral("Patch created"));
    ShowMessage(outcome.message, outcome.ok ? QMessageBox::Information : QMessageBox::Warning);
}

// The user sees what the patch holds before choosing a clean ROM for it. The patched ROM goes to
// a new file; the image in memory is left alone unless the user opens the new file.
void MainWindow::applyPatch() {
    const QString patch = ChooseFile(
        this, {FileDialogKind::Open,
               QStringLiteral("Choose the patch"),
               {QStringLiteral("Patches (*.bps *.ips *.ups)"), QStringLiteral("All files (*)")},
               {}});
    if (patch.isEmpty())
        return;
    const romkit::Result<romkit::PatchInfo> info = desktop::ReadPatchFileInfo(patch);
    if (!info.ok()) {
        ShowMessage(desktop::NothingWritten(QString::fromStdString(info.error())),
                    QMessageBox::Warning);
        return;
    }
    if (!desktop::ConfirmPatch(this, patch, info.value()))
        return;
    const QString clean = ChooseFile(
        this,
        {FileDialogKind::Open, QStringLiteral("Choose the clean ROM to patch"), kRomFilters, {}});
    if (clean.isEmpty())
        return;
    const romkit::Result<RomImage> patched = ApplyPatchFile(patch, clean);
    if (!patched.ok()) {
        ShowMessage(QString::fromStdString(patched.error()), QMessageBox::Warning);
        return;
    }
    const QString output = ChooseFile(
        this, {FileDialogKind::Save, QStringLiteral("Save the patched ROM"), kRomFilters, {}});
    if (output.isEmpty())
        return;
    const PatchOutcome written = WritePatchedRom(patched.value(), clean, output, patch);
    if (!written.ok) {
        ShowMessage(written.message, QMessageBox::Warning);
        return;
    }
    conventions->ShowResult(QStringLiteral("Patch applied"));
    if (ShowMessage(OpenPatchedRomQuestion(output), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        openRom(output);
}

// The new checksum is one step of the history, like any other change to the image.
void MainWindow::updateChecksum() {
    settleTyping();
    std::optional<ChecksumChange> change;
    {
        const UserStep step(state);
        change = UpdateChecksum(state);
    } // the step ends first, so that the status bar names the checksum, not the unsaved work
    if (change) {
        conventions->ShowResult(QStringLiteral("Checksum updated"));
        ShowMessage(ChecksumMessage(*change));
    }
}

// Accepting or ignoring the event decides what close() returns, which the Exit command relies on.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (mayReplaceImage())
        event->accept();
    else
        event->ignore();
}

// Before the window closes or another image replaces the open one. Only unsaved work brings the
// question. Yes saves first, and a save that fails keeps the image, as Cancel does.
bool MainWindow::mayReplaceImage() {
    // Callers ask this before they touch the state and stop on false.
    if (!history->unsaved())
        return true;
    switch (ShowMessage(message::kSavePrompt, QMessageBox::Question,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        // saveRom may ask a second question, when the file has changed on disk; No there also
        // returns false and so stops the caller. An unconverted SMD dump cannot be saved either,
        // so Yes keeps it open.
        return saveRom();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

} // namespace halvard
