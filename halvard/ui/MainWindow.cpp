#include "MainWindow.h"

#include "CompareWindow.h"
#include "SelectFile.h"
#include "SmdConverter.h"
#include "core/OpenSave.h"
#include "core/PatchFiles.h"
#include "core/PointerRepair.h"
#include "core/RomCompare.h"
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
#include "tools/DamageCalculator.h"
#include "tools/Reader.h"
#include "tools/StatCalculator.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>

namespace halvard {

namespace {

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

const QStringList kRomFilters = {QStringLiteral("ROM images (*.bin)"),
                                 QStringLiteral("All files (*)")};

} // namespace

MainWindow::MainWindow(EditorState& editorState, QWidget* parent)
    : QMainWindow(parent), state(editorState), area(new QMdiArea(this)),
      history(new EditHistory(editorState, this)) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Halvard Editor[*]"));
    connect(history, &EditHistory::unsavedChanged, this, &QWidget::setWindowModified);
    setCentralWidget(area);
    resize(1024, 768);
    buildMenus();
    connectEditorCommands();
    connectToolCommands();
    buildUndoCommands();
    updateMenus();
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
    connect(undo, &QAction::triggered, &stack, &QUndoStack::undo);
    connect(redo, &QAction::triggered, &stack, &QUndoStack::redo);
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
    mnuImportTables = AddAction(file, "mnuImportTables", QStringLiteral("&Import Tables..."));
    connect(mnuImportTables, &QAction::triggered, this, &MainWindow::importTables);
    mnuCompare = AddAction(file, "mnuCompare", QStringLiteral("&Compare With..."));
    connect(mnuCompare, &QAction::triggered, this, &MainWindow::compareWith);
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
    AddAction(mnuEdit, "mnuCharacterStartData", QStringLiteral("&Character Start Data"));
    AddAction(mnuEdit, "mnuCharacterStats", QStringLiteral("Character S&tats"));
    AddAction(mnuEdit, "mnuExpandStatTable", QStringLiteral("Expand Stat Table"));
    mnuEdit->addSeparator();
    AddAction(mnuEdit, "mnuClass", QStringLiteral("&Class"));
    AddAction(mnuEdit, "mnuLevels", QStringLiteral("&Levels"));
    AddAction(mnuEdit, "mnuPromotions", QStringLiteral("&Promotions"));
    mnuEdit->addSeparator();
    AddAction(mnuEdit, "mnuMonsters", QStringLiteral("&Monsters"));
    mnuEdit->addSeparator();
    AddAction(mnuEdit, "mnuItems", QStringLiteral("&Items"));
    AddAction(mnuEdit, "mnuShops", QStringLiteral("&Shops"));
    mnuEdit->addSeparator();
    AddAction(mnuEdit, "mnuSpells", QStringLiteral("Sp&ells"));
    AddAction(mnuEdit, "mnuSpecial", QStringLiteral("M&isc"));

    mnuEditNames = AddMenu(bar, "mnuEditNames", QStringLiteral("Edit Names"));
    AddAction(mnuEditNames, "mnuNameItemsClass", QStringLiteral("Items && Class"));
    AddAction(mnuEditNames, "mnuNameSpellsHeroesMonsters",
              QStringLiteral("Spells, Heroes && Monsters"));

    mnuMisc = AddMenu(bar, "mnuMisc", QStringLiteral("Misc"));
    AddAction(mnuMisc, "mnuStatCalculator", QStringLiteral("Stat Calculator"));
    AddAction(mnuMisc, "mnuDamageCalculator", QStringLiteral("Damage Calculator"));
    QAction* fix = AddAction(mnuMisc, "mnuFixPointers", QStringLiteral("Fix Pointers"));
    fix->setVisible(false); // a repair for images whose pointer table was damaged
    connect(fix, &QAction::triggered, this, &MainWindow::fixPointers);
    connect(AddAction(mnuMisc, "mnuUpdateChecksum", QStringLiteral("Update &Checksum")),
            &QAction::triggered, this, &MainWindow::updateChecksum);

    mnuConvert = AddMenu(bar, "mnuConvert", QStringLiteral("Convert"));
    connect(AddAction(mnuConvert, "mnuSmdToBin", QStringLiteral("SMD -> BIN")), &QAction::triggered,
            this, &MainWindow::showSmdConverter);

    QMenu* help = AddMenu(bar, "mnuHelp", QStringLiteral("Help"));
    AddAction(help, "mnuUsers", QStringLiteral("Users"));
    AddAction(help, "mnuDevelopers", QStringLiteral("Developers"));
    help->addSeparator();
    AddAction(help, "mnuAbout", QStringLiteral("About"));
}

// Each editor window registers here with its menu action; actions not connected yet do nothing.
void MainWindow::connectEditorCommands() {
    const auto opens = [this](const char* action, auto open) {
        connect(findChild<QAction*>(QLatin1String(action)), &QAction::triggered, this,
                [this, open] { open(area, state); });
    };
    opens("mnuLevels", OpenEditorWindow<Levels>);
    opens("mnuItems", OpenEditorWindow<Item>);
    opens("mnuShops", OpenEditorWindow<Shops>);
    opens("mnuSpells", OpenEditorWindow<Spells>);
    opens("mnuSpecial", OpenEditorWindow<Special>);
    opens("mnuNameItemsClass", OpenEditorWindow<NameItemClass>);
    opens("mnuNameSpellsHeroesMonsters", OpenEditorWindow<NameSpellHeroMonster>);
    opens("mnuCharacterStats", [this](QWidget* from, EditorState& editorState) {
        OpenCharacterStats(from, editorState, sharedStats);
    });
    opens("mnuExpandStatTable", [this](QWidget* from, EditorState& editorState) {
        OpenInsertStats(from, editorState, insertStats);
    });
    opens("mnuClass", OpenEditorWindow<Class>);
    opens("mnuCharacterStartData", OpenEditorWindow<CharacterData>);
    opens("mnuMonsters", OpenEditorWindow<Monsters>);
    opens("mnuPromotions", OpenEditorWindow<Promotions>);
}

// The calculators and the help readers work on no image; each command opens a new window.
void MainWindow::connectToolCommands() {
    const auto opens = [this](const char* action, auto create) {
        connect(findChild<QAction*>(QLatin1String(action)), &QAction::triggered, this,
                [this, create] { ShowEditorWindow(area, create()); });
    };
    // The calculator reads the shared Character Stats window, opening it when it is not open.
    opens("mnuStatCalculator", [this] {
        return new StatCalculator([this]() -> std::optional<ChosenStatBlock> {
            auto [entry, sheet] =
                SharedCharacterStats(area, state, sharedStats).readForCalculator();
            return ChosenStatBlock{entry, sheet};
        });
    });
    opens("mnuDamageCalculator", [] { return new DamageCalculator; });
    for (const auto& [action, title] :
         {std::pair{"mnuUsers", "Users"}, std::pair{"mnuDevelopers", "Developers"},
          std::pair{"mnuAbout", "About"}})
        opens(action, [caption = title] { return new Reader(QString::fromLatin1(caption)); });
}

void MainWindow::showSelectFile() {
    auto* dialog = new SelectFile(state, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    connect(dialog, &SelectFile::romOpened, this, &MainWindow::updateMenus);
    connect(dialog, &SelectFile::romOpened, history, &EditHistory::clear);
    dialog->show();
}

void MainWindow::showSmdConverter() {
    auto* dialog = new SmdConverter(state, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    connect(dialog, &SmdConverter::converted, this, &MainWindow::updateMenus);
    connect(dialog, &SmdConverter::converted, history, &EditHistory::clear);
    dialog->show();
}

bool MainWindow::openRom(const QString& path) {
    if (!OpenRom(state, path)) {
        ShowMessage(message::OpenFailed(path), QMessageBox::Warning);
        return false;
    }
    history->clear();
    updateMenus();
    return true;
}

// With a raw image open every menu is usable. An unconverted SMD dump has no resolved tables,
// so only the converter may work on it.
void MainWindow::updateMenus() {
    const bool open = !state.romPath.isEmpty();
    const bool editable = open && !state.unconvertedSmd;
    mnuEdit->setEnabled(editable);
    mnuEditNames->setEnabled(editable);
    mnuMisc->setEnabled(editable);
    mnuConvert->setEnabled(open);
    mnuCreatePatch->setEnabled(editable);
    mnuCompare->setEnabled(editable);
    mnuImportTables->setEnabled(editable);
}

bool MainWindow::saveRom() {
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

// Writes one CSV file per table into a folder the user picks, beside the image by default. An
// unconverted SMD dump has no resolved tables to write.
void MainWindow::exportTables() {
    if (state.romPath.isEmpty()) {
        ShowMessage(QStringLiteral("Open a file first; there are no tables to export."));
        return;
    }
    if (state.unconvertedSmd) {
        ShowMessage(QStringLiteral("This file is an SMD dump. Convert it with \"SMD -> BIN\" "
                                   "first; nothing has been exported."),
                    QMessageBox::Warning);
        return;
    }
    const QString folder = ChooseFile(this, {.kind = FileDialogKind::Folder,
                                             .caption = QStringLiteral("Export Tables"),
                                             .filters = {},
                                             .start = QFileInfo(state.romPath).absolutePath()});
    if (folder.isEmpty())
        return;
    QString error;
    const int written = WriteExportTables(folder, ExportTables(state), &error);
    if (!error.isEmpty()) {
        ShowMessage(QStringLiteral("The tables were not all exported (%1 files written).\n%2")
                        .arg(written)
                        .arg(error),
                    QMessageBox::Warning);
        return;
    }
    ShowMessage(QStringLiteral("%1 files written to %2.")
                    .arg(written)
                    .arg(QDir::toNativeSeparators(folder)));
}

// Reads the CSV files of a folder the user picks back into the open image, all or nothing, as
// one step of the history; the open editor windows then show the new values.
void MainWindow::importTables() {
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
    history->showAllAgain();
    ShowMessage(outcome.message, outcome.ok ? QMessageBox::Information : QMessageBox::Warning);
}

// Lists what differs between the image as it is in memory, unsaved edits included, and a file
// the user picks, which is opened as the open dialog opens one and only read.
void MainWindow::compareWith() {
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
    auto* window =
        new CompareWindow(state.romPath, other, CompareImages(state, otherState), nullptr);
    connect(window, &CompareWindow::recordChosen, this, &MainWindow::openRecord);
    ShowEditorWindow(area, window);
}

void MainWindow::openRecord(const fields::RecordTable* table, int number) {
    QWidget* window = nullptr;
    if (table == &fields::Items())
        window = OpenEditorWindow<Item>(area, state);
    else if (table == &fields::Spells())
        window = OpenEditorWindow<Spells>(area, state);
    else if (table == &fields::Classes())
        window = OpenEditorWindow<Class>(area, state);
    else if (table == &fields::Monsters())
        window = OpenEditorWindow<Monsters>(area, state);
    else if (table == &fields::StartData())
        window = OpenEditorWindow<CharacterData>(area, state);
    else if (table == &fields::LevelCaps())
        window = OpenEditorWindow<Levels>(area, state);
    else if (table == &fields::Specials())
        window = OpenEditorWindow<Special>(area, state);
    // The windows of records list them in "cboName", each entry's code its record's number; a
    // table with a row per field is one fixed record, which its window shows as it opens.
    auto* records = window ? window->findChild<QComboBox*>(QStringLiteral("cboName")) : nullptr;
    if (records && table->rows == fields::Rows::PerRecord)
        SelectByCode(records, number);
}

void MainWindow::fixPointers() {
    const UserStep step(state);
    if (FixPointers(state.image))
        ShowMessage(message::kPointerTableAdjusted);
    else
        ShowMessage(QStringLiteral("The pointer table was not changed: the stat blocks run past "
                                   "the end of the image."),
                    QMessageBox::Warning);
}

// The patch turns the clean ROM the user names into the image as it would be saved now.
void MainWindow::createPatch() {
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
    const PatchOutcome outcome = CreatePatchFile(ImageToSave(state), clean, patch);
    ShowMessage(outcome.message, outcome.ok ? QMessageBox::Information : QMessageBox::Warning);
}

// The patched ROM goes to a new file; the image in memory is left alone unless the user opens
// the new file.
void MainWindow::applyPatch() {
    const QString patch = ChooseFile(
        this, {FileDialogKind::Open,
               QStringLiteral("Choose the patch"),
               {QStringLiteral("Patches (*.bps *.ips)"), QStringLiteral("All files (*)")},
               {}});
    if (patch.isEmpty())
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
    const PatchOutcome written = WritePatchedRom(patched.value(), clean, output);
    if (!written.ok) {
        ShowMessage(written.message, QMessageBox::Warning);
        return;
    }
    if (ShowMessage(OpenPatchedRomQuestion(output), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        openRom(output);
}

// The new checksum is one step of the history, like any other change to the image.
void MainWindow::updateChecksum() {
    const UserStep step(state);
    if (const std::optional<ChecksumChange> change = UpdateChecksum(state))
        ShowMessage(ChecksumMessage(*change));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

// Only unsaved work brings the question. Yes saves first, and a save that fails keeps the
// window open, as Cancel does.
bool MainWindow::mayClose() {
    if (!history->unsaved())
        return true;
    switch (ShowMessage(message::kSavePrompt, QMessageBox::Question,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return saveRom();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

} // namespace halvard
