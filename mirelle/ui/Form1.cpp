#include "Form1.h"

#include "core/CopierHeader.h"
#include "core/FieldTables.h"
#include "core/LayoutExport.h"
#include "core/OpenRom.h"
#include "core/PatchFiles.h"
#include "core/RomCompare.h"
#include "core/RomLayout.h"
#include "core/RomMerge.h"
#include "core/Startup.h"
#include "core/TableExport.h"
#include "core/TableImport.h"
#include "core/Version.h"
#include "editors/CharacterFrame.h"
#include "editors/EnemyFrame.h"
#include "editors/ItemFrame.h"
#include "editors/MiscFrame.h"
#include "forms/FrameControls.h"
#include "forms/Seams.h"
#include "forms/WebPages.h"
#include "ui/About.h"

#include <CompareWindow.h>
#include <FieldTable.h>
#include <HelpFile.h>
#include <HelpReader.h>
#include <MainWindowConventions.h>
#include <MergeWindow.h>
#include <PatchDialogs.h>
#include <PatchFileHelpers.h>
#include <PlayTest.h>
#include <TableGrid.h>
#include <WindowKeys.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace mirelle {

// Dumps today mostly end in .sfc; the copier extensions stay for older files.
const QString Form1::kRomFileFilter = QStringLiteral(
    "All Files (*.*)|*.*|All SNES ROM Files (*.swc, *.smc, *.fig, *.sfc)|*.smc;*.swc;*.fig;*.sfc|"
    "Super MagiCom ROM File (*.smc)|*.smc|Super Wild Card ROM File (*.swc)|*.swc|"
    "Super UFO 8/Pro Fighter X ROM File (*.fig)|*.fig|Super Famicom ROM File (*.sfc)|*.sfc");

namespace {

// The heading of the user guide's section that Help > Tips and Tricks shows.
const QString kTipsHeading = QStringLiteral("Tips and tricks");
const QString kMissingTableMessage = QStringLiteral(
    "You are missing a vital data file, you will need to reinstall the program to fix this "
    "error.  This application will now close.");
const QString kCancelledMessage = QStringLiteral(
    "You probably pressed cancel you moron.  -_-  Try loading it again this time press OK. ^_^");
const QString kPatchFilter =
    QStringLiteral("Patches (*.bps, *.ips, *.ups)|*.bps;*.ips;*.ups|All Files (*.*)|*.*");
const QString kPatchSaveFilter = QStringLiteral("BPS Patch (*.bps)|*.bps|IPS Patch (*.ips)|*.ips");

// "Compare &With..." opens a window of its own, so that it can stay open beside the editor.
const desktop::CompareWindow::Names kCompareWindowNames{QStringLiteral("FilesLBL"),
                                                        QStringLiteral("FilterLBL"),
                                                        QStringLiteral("FilterTXT"),
                                                        QStringLiteral("DifferencesTBL"),
                                                        QStringLiteral("CountLBL"),
                                                        QStringLiteral("CloseCMD"),
                                                        QStringLiteral("ROM"),
                                                        true,
                                                        QSize(960, 540)};

// "&Merge With..." lists the conflicts in a window of its own, as the compare does.
const desktop::MergeWindow::Names kMergeWindowNames{QStringLiteral("MergeFilesLBL"),
                                                    QStringLiteral("ConflictsTBL"),
                                                    QStringLiteral("ConflictCountLBL"),
                                                    QStringLiteral("KeepMineCMD"),
                                                    QStringLiteral("TakeTheirsCMD"),
                                                    QStringLiteral("ApplyMergeCMD"),
                                                    QStringLiteral("CancelMergeCMD"),
                                                    QStringLiteral("ROM"),
                                                    true,
                                                    QSize(960, 540)};

struct TabDefinition {
    const char* key;
    const char* caption;
    const char* frame; // the frame it shows, none for a tab still to come
    bool hidesLoadingCaption;
};
constexpr TabDefinition kTabs[] = {
    {"future", "Future Option [N/A]", nullptr, false},
    {"misc", "Miscellaneous", "MiscFRA", false},
    {"enemy", "Enemy Stats", "EnemyFRA", false},
    {"char", "Character Stats", "CharFRA", false},
    {"item", "Item Stats", "ItemFRA", true},
    {"shop", "Item Shops [N/A]", nullptr, false},
};

template <typename Frame> RecordFrame* MakeFrame(RomFile& rom, QWidget* parent) {
    return new Frame(rom, parent);
}

// The editor frames, in the order they are made and load at every open. The item frame comes
// first, since the others list its item names; the buttons wait for its list, as an apply from a
// tab without a frame saves the item selected there.
struct FrameDefinition {
    RecordFrame* (*make)(RomFile& rom, QWidget* parent);
    bool buttonsWaitForLoad;
};
constexpr FrameDefinition kFrames[] = {
    {MakeFrame<ItemFrame>, true},
    {MakeFrame<CharacterFrame>, false},
    {MakeFrame<EnemyFrame>, false},
    {MakeFrame<MiscFrame>, false},
};

// Only the left button clicks a tab. QTabBar reports a press of any button on a tab as a
// click, and a click on the current tab reloads its record, after asking about what was not
// applied.
class LeftClicksOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            return static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
        return QObject::eventFilter(watched, event);
    }
};

QString Quoted(const QString& path) {
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

// The tab a window opens on: the first with a frame.
int FirstFrameTab() {
    for (int index = 0; index < static_cast<int>(std::size(kTabs)); ++index) {
        if (kTabs[index].frame)
            return index;
    }
    return 0;
}

// Holds the frames at the size their layout asks for, within `room`. The window keeps the size
// this asks for: the frames whole where the screen has room for them, else the room with scroll
// bars, as at 125% scaling on a laptop's screen.
class ContentScroller : public QScrollArea {
public:
    ContentScroller(std::function<QSize()> roomOnScreen, QWidget* parent)
        : QScrollArea(parent), room(std::move(roomOnScreen)) {
        setObjectName(QStringLiteral("contentScroller"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(false);
        setFocusPolicy(Qt::NoFocus); // Tab goes round the controls only
    }

    QSize sizeHint() const override {
        if (!widget())
            return QScrollArea::sizeHint();
        const QSize content = widget()->sizeHint();
        const QSize most = room();
        QSize wanted = content;
        // A scroll bar in one direction takes room from the other.
        if (content.height() > most.height())
            wanted.rwidth() += verticalScrollBar()->sizeHint().width();
        if (content.width() > most.width())
            wanted.rheight() += horizontalScrollBar()->sizeHint().height();
        return wanted.boundedTo(most);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    std::function<QSize()> room;
};

} // namespace

Form1::Form1()
    : history(
          rom, [this] { return ShownPlace(); },
          [this] {
              // Every step written, undone or redone shows in the grid at once.
              UpdateUndoMenu();
              RefreshTables();
          }) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(DesignTitle());
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    setCentralWidget(central);

    BuildFrames();
    BuildTabs();
    BuildBottomStrip();
    BuildMenus();
    BuildConventions();
    BuildPlayTest();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pbarFRA, 1);
    buttons->addWidget(ApplyCMD);
    buttons->addWidget(QuitCMD);
    // Only the frames scroll: the tabs and the buttons stay in view.
    const auto roomForFrames = [this, column, buttons] {
        const QMargins margins = column->contentsMargins();
        const int around = margins.top() + margins.bottom() + 2 * column->spacing() +
                           tabs->sizeHint().height() + buttons->sizeHint().height();
        return RoomOnScreen() - QSize(margins.left() + margins.right(), around);
    };
    auto* scroller = new ContentScroller(roomForFrames, central);
    auto* frames = new QWidget(scroller);
    auto* framesColumn = new QVBoxLayout(frames);
    framesColumn->setContentsMargins(0, 0, 0, 0);
    framesColumn->addWidget(frameArea);
    // The frames keep the size they ask for, and so does the window (ContentScroller).
    framesColumn->setSizeConstraint(QLayout::SetFixedSize);
    scroller->setWidget(frames);
    column->addWidget(tabs);
    column->addWidget(scroller);
    column->addLayout(buttons);
    // A window of fixed size, as a dialog border gives.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    statusBar()->setSizeGripEnabled(false);
    SetWindowTabOrder();
    // Enter in a text field of a frame applies, as the default button of a dialog does.
    desktop::EnterPresses(ApplyCMD, frameArea);
}

// The room the screen leaves the window's central widget: less the title bar and borders the
// system adds around the window (known once it is shown) and the menu and status bars.
QSize Form1::RoomOnScreen() const {
    const QScreen* shownOn = screen();
    if (!shownOn)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QSize frame = frameGeometry().size() - size();
    const int bars = std::max(desktop::kTitleBarHeight, frame.height()) +
                     menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    return shownOn->availableGeometry().size() - QSize(frame.width(), bars);
}

Form1::~Form1() = default;

void Form1::BuildTabs() {
    tabs = new QTabBar(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    for (const TabDefinition& tab : kTabs) {
        tabFrames << (tab.frame ? frameArea->findChild<RecordFrame*>(QLatin1String(tab.frame))
                                : nullptr);
        const int index = tabs->addTab(QString::fromLatin1(tab.caption));
        tabs->setTabData(index, QString::fromLatin1(tab.key));
    }
    shownTab = FirstFrameTab();
    tabs->setCurrentIndex(shownTab);
    frameArea->setCurrentWidget(tabFrames.at(shownTab));
    tabs->setEnabled(false);
    tabs->installEventFilter(new LeftClicksOnly(tabs));
    // A tab chosen by click, keyboard or wheel runs the dispatch once; a click on the tab
    // already selected runs it too (it reloads that frame's record).
    connect(tabs, &QTabBar::currentChanged, this, &Form1::ShowTab);
    connect(tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index == tabs->currentIndex())
            ShowTab(index);
    });
}

void Form1::BuildFrames() {
    frameArea = new QStackedWidget(this);
    frameArea->setObjectName(QStringLiteral("frameArea"));
    noFrame = new QWidget(frameArea);
    frameArea->addWidget(noFrame);
    for (const FrameDefinition& definition : kFrames) {
        RecordFrame* frame = definition.make(rom, frameArea);
        frame->SetEditsQuestion([this] { return MayEnd(); });
        frameArea->addWidget(frame);
        frames << frame;
    }
    for (const RecordFrame* from : std::as_const(frames)) {
        for (RecordFrame* to : std::as_const(frames))
            connect(from, &RecordFrame::ItemNamesLoaded, to, &RecordFrame::SetItemNames);
    }
    frameArea->setCurrentWidget(noFrame);
}

// The tabs still to come have nothing to apply.
void Form1::UpdateApplyButton() {
    ApplyCMD->setEnabled(rom.IsOpen() && !loadingItems && ShownFrame());
}

void Form1::BuildBottomStrip() {
    pbarFRA = new QWidget(this);
    pbarFRA->setObjectName(QStringLiteral("pbarFRA"));
    auto* strip = new QHBoxLayout(pbarFRA);
    strip->setContentsMargins(0, 0, 0, 0);
    pbar = new QProgressBar(pbarFRA);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->hide();
    LoadingLBL = new QLabel(QStringLiteral("Loading..."), pbarFRA);
    LoadingLBL->setObjectName(QStringLiteral("LoadingLBL"));
    LoadingLBL->hide();
    strip->addWidget(LoadingLBL);
    strip->addWidget(pbar, 1);
    // Keeps the strip's height while both are hidden.
    pbarFRA->setMinimumHeight(pbar->sizeHint().height());
    loading = std::make_unique<LoadingDisplay>(pbar, LoadingLBL);

    ApplyCMD = new QPushButton(QStringLiteral("Apply Changes"), this);
    ApplyCMD->setObjectName(QStringLiteral("ApplyCMD"));
    ApplyCMD->setEnabled(false);
    connect(ApplyCMD, &QPushButton::clicked, this, &Form1::ApplyChanges);

    QuitCMD = new QPushButton(QStringLiteral("Cancel"), this);
    QuitCMD->setObjectName(QStringLiteral("QuitCMD"));
    connect(QuitCMD, &QPushButton::clicked, this, &Form1::EndProgram);
}

// The tab strip, the frames (only the shown one takes the focus), then the buttons below.
void Form1::SetWindowTabOrder() {
    QList<QWidget*> order = {tabs};
    for (const RecordFrame* frame : std::as_const(frames))
        order += frame->ReadingOrder();
    order += {ApplyCMD, QuitCMD};
    SetTabOrder(order);
}

QAction* Form1::AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                            const QKeySequence& shortcut, bool enabled) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setEnabled(enabled);
    menu->addAction(action);
    return action;
}

void Form1::AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

void Form1::BuildMenus() {
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuOpenROM = AddMenuItem(mnuFile, "mnuOpenROM", QStringLiteral("&Open ROM"),
                             QKeySequence(Qt::CTRL | Qt::Key_O), true);
    mnuSaveROM = AddMenuItem(mnuFile, "mnuSaveROM", QStringLiteral("&Save ROM"),
                             QKeySequence(Qt::CTRL | Qt::Key_S), false);
    AddSeparator(mnuFile, "mnuSeparator1");
    mnuCloseROM = AddMenuItem(mnuFile, "mnuCloseROM", QStringLiteral("&Close ROM"),
                              QKeySequence(Qt::CTRL | Qt::Key_C), false);
    mnuExportTables = AddMenuItem(mnuFile, "mnuExportTables", QStringLiteral("&Export Tables..."),
                                  QKeySequence(), false);
    mnuExportLayout = AddMenuItem(mnuFile, "mnuExportLayout", QStringLiteral("Export &Layout..."),
                                  QKeySequence(), false);
    mnuImportTables = AddMenuItem(mnuFile, "mnuImportTables", QStringLiteral("&Import Tables..."),
                                  QKeySequence(), false);
    AddSeparator(mnuFile, "mnuSeparator2");
    mnuCreatePatch = AddMenuItem(mnuFile, "mnuCreatePatch", QStringLiteral("Create &Patch..."),
                                 QKeySequence(), false);
    mnuApplyPatch = AddMenuItem(mnuFile, "mnuApplyPatch", QStringLiteral("&Apply Patch..."),
                                QKeySequence(), true);
    mnuCompare = AddMenuItem(mnuFile, "mnuCompare", QStringLiteral("Compare &With..."),
                             QKeySequence(), false);
    mnuMerge =
        AddMenuItem(mnuFile, "mnuMerge", QStringLiteral("&Merge With..."), QKeySequence(), false);
    AddSeparator(mnuFile, "mnuSeparator5");
    mnuExit = AddMenuItem(mnuFile, "mnuExit", QStringLiteral("E&xit"),
                          QKeySequence(Qt::CTRL | Qt::Key_X), true);

    // Window shortcuts: a text field with the focus takes Ctrl+Z and Ctrl+Y for its own text
    // first, as every text field does.
    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuUndo = AddMenuItem(mnuEdit, "mnuUndo", QStringLiteral("&Undo"),
                          QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    mnuRedo = AddMenuItem(mnuEdit, "mnuRedo", QStringLiteral("&Redo"),
                          QKeySequence(Qt::CTRL | Qt::Key_Y), false);
    mnuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    // Every table of the ROM at once, one row per record, edited in place.
    mnuView = menuBar()->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuTables = AddMenuItem(mnuView, "mnuTables", QStringLiteral("&Tables..."),
                            QKeySequence(Qt::CTRL | Qt::Key_T), false);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuContents = AddMenuItem(mnuHelp, "mnuContents", QStringLiteral("&Contents"),
                              QKeySequence(Qt::Key_F1), true);
    mnuTips = AddMenuItem(mnuHelp, "mnuTips", QStringLiteral("&Tips and Tricks"),
                          QKeySequence(Qt::Key_F2), true);
    AddSeparator(mnuHelp, "mnuSeparator3");
    mnuKelbin = AddMenuItem(mnuHelp, "mnuKelbin", web::kCommunityMenuCaption,
                            QKeySequence(Qt::Key_F3), true);
    mnuUtils = AddMenuItem(mnuHelp, "mnuUtils", QStringLiteral("Get ROM &Utilities"),
                           QKeySequence(Qt::Key_F4), true);
    AddSeparator(mnuHelp, "mnuSeparator4");
    mnuAbout =
        AddMenuItem(mnuHelp, "mnuAbout", QStringLiteral("&About"), QKeySequence(Qt::Key_F12), true);

    connect(mnuOpenROM, &QAction::triggered, this, &Form1::OpenROM);
    connect(mnuExportTables, &QAction::triggered, this, &Form1::ExportROMTables);
    connect(mnuExportLayout, &QAction::triggered, this, &Form1::ExportROMLayout);
    connect(mnuImportTables, &QAction::triggered, this, &Form1::ImportROMTables);
    connect(mnuExit, &QAction::triggered, this, &Form1::EndProgram);
    connect(mnuCreatePatch, &QAction::triggered, this, &Form1::CreatePatch);
    connect(mnuApplyPatch, &QAction::triggered, this, &Form1::ApplyPatch);
    connect(mnuCompare, &QAction::triggered, this, &Form1::CompareWith);
    connect(mnuMerge, &QAction::triggered, this, &Form1::MergeWith);
    connect(mnuTables, &QAction::triggered, this, &Form1::ShowTables);
    connect(mnuUndo, &QAction::triggered, this, &Form1::Undo);
    connect(mnuRedo, &QAction::triggered, this, &Form1::Redo);
    connect(mnuKelbin, &QAction::triggered, this, [] { OpenWebPage(web::kCommunityHomePage); });
    connect(mnuUtils, &QAction::triggered, this, [] { OpenWebPage(web::kUtilitiesPage); });
    connect(mnuAbout, &QAction::triggered, this, &Form1::ShowAbout);
    connect(mnuContents, &QAction::triggered, this, [this] { ShowHelp({}); });
    connect(mnuTips, &QAction::triggered, this, [this] { ShowHelp(kTipsHeading); });
}

void Form1::ShowUnappliedMark() {
    const RecordFrame* shown = ShownFrame();
    setWindowModified(shown && shown->HasUnappliedEdits());
}

void Form1::BuildConventions() {
    unappliedMark = new QTimer(this);
    unappliedMark->setSingleShot(true);
    unappliedMark->setInterval(0);
    connect(unappliedMark, &QTimer::timeout, this, &Form1::ShowUnappliedMark);
    desktop::MainWindowConventions::Program program;
    program.settings = {kSettingsApplication, {}, kSettingsSection};
    program.open = [this](const QString& path) { OpenRomAt(path); };
    program.tell = [this](const QString& text) {
        ShowMessage(this, QMessageBox::Warning, kApplicationTitle, text);
    };
    conventions = new desktop::MainWindowConventions(this, mnuFile, mnuOpenROM, program);
    for (const RecordFrame* frame : std::as_const(frames)) {
        connect(frame, &RecordFrame::Done, this,
                [this](const QString& result) { conventions->ShowResult(result); });
        // Once the fields have settled: a load changes many of them in turn.
        connect(frame, &RecordFrame::EditsChanged, unappliedMark, qOverload<>(&QTimer::start));
    }
}

// The file holds every applied change already; edits on screen not applied yet are not in it.
void Form1::BuildPlayTest() {
    desktop::PlayTest::Program program;
    program.settings = {kSettingsApplication, {}, kSettingsSection};
    program.emulators = {QStringLiteral("mednafen")};
    program.file = [this]() -> std::optional<desktop::PlayTest::PlayFile> {
        const QByteArray bytes = rom.ReadBytes(0, rom.Size());
        if (bytes.size() != rom.Size()) {
            ShowMessage(
                this, QMessageBox::Warning, kApplicationTitle,
                QStringLiteral("The ROM file could not be read: %1").arg(rom.ErrorString()));
            return std::nullopt;
        }
        return desktop::PlayTest::PlayFile{
            bytes, desktop::PlayFileName(rom.Path(), QStringLiteral("sfc"))};
    };
    program.tell = [this](const QString& text) {
        ShowMessage(this, QMessageBox::Warning, kApplicationTitle, text);
    };
    playTest = new desktop::PlayTest(this, menuBar(), mnuHelp, program);
}

bool Form1::Start(const QString& folder) {
    programFolder = folder;
    if (!CheckDataFile(TableFilePath(programFolder))) {
        ShowMessage(this, QMessageBox::Critical, kApplicationTitle, kMissingTableMessage);
        return false;
    }
    if (!InitSettings(programFolder))
        setWindowTitle(NoRomTitle());
    return true;
}

void Form1::OpenROM() {
    OpenRomAt(ChooseOpenFile(this, kRomFileFilter, kRomFileInitialFilter));
}

void Form1::OpenRomAt(const QString& path) {
    // The fills let menus run; a second open in the middle of one would refill the lists the
    // first is still filling.
    if (opening)
        return;
    const QScopedValueRollback<bool> guard(opening, true);
    mnuOpenROM->setEnabled(false);
    const auto enableOpen = qScopeGuard([this] { mnuOpenROM->setEnabled(true); });

    if (path.isEmpty()) {
        CancelOpen();
        return;
    }
    // Edits not applied yet on the shown tab are settled before another file replaces them.
    if (!MayEnd())
        return;
    // The grid's tables read the file open now.
    CloseTables();
    // The ROM is held (and a write cut off in it rolled back) before its header is removed.
    if (const OpenResult claimed = ClaimRomFile(rom, path); !claimed.ok()) {
        FailOpen(OpenFailureMessage(claimed, path));
        return;
    }
    if (const QString notice = rom.TakeNotice(); !notice.isEmpty())
        ShowMessage(this, QMessageBox::Information, kApplicationTitle, notice);
    if (!CheckRomHeader(path))
        return;
    const OpenResult result = OpenRomFile(rom, path);
    if (!result.ok()) {
        FailOpen(OpenFailureMessage(result, path));
        return;
    }
    history.Clear();
    // Qt's mark shows while the tab on screen holds edits not applied yet.
    setWindowTitle(RomTitle(ReadInternalName(rom)) + QStringLiteral(" - ") +
                   QFileInfo(path).fileName() + QStringLiteral(" [*]"));
    LoadFrames();
    SetRomControlsEnabled(true);
    // The frame on screen shows the new file's first record, as its tab does, so that nothing
    // read from the file open before stays in view; the others load theirs when their tab is
    // chosen.
    if (RecordFrame* shown = ShownFrame())
        shown->ShowFirstRecord();
    conventions->FileOpened(path);
}

// A copier header is announced and removed before the file is opened. False when it could not
// be removed: the file is then left as it was and not opened, since every table would be read
// and written 512 bytes away from where it lies.
bool Form1::CheckRomHeader(const QString& path) {
    if (!HasCopierHeader(path))
        return true;
    ShowMessage(this, QMessageBox::Warning, kApplicationTitle, kCopierHeaderNotice);
    const StripResult stripped = StripRomHeader(path);
    if (stripped.ok)
        return true;
    FailOpen(HeaderNotRemovedMessage(path, stripped.error));
    return false;
}

// A cancelled dialog keeps the ROM open so far open and usable, fields and unapplied edits
// included; without one it is a failed open.
void Form1::CancelOpen() {
    if (!rom.IsOpen()) {
        FailOpen(kCancelledMessage);
        return;
    }
    ShowMessage(this, QMessageBox::Warning, kApplicationTitle, kCancelledMessage);
}

void Form1::FailOpen(const QString& message) {
    CloseTables();
    rom.Close();
    history.Clear();
    SetRomControlsEnabled(false);
    ApplyCMD->setEnabled(false);
    QuitCMD->setEnabled(true);
    setWindowTitle(NoRomTitle());
    conventions->FileClosed();
    ShowMessage(this, QMessageBox::Warning, kApplicationTitle, message);
}

// Without an open ROM nothing may read or write: the tabs, the frames and "Apply Changes" stay
// disabled until the next successful open. "Apply Changes" is enabled by the item load.
void Form1::SetRomControlsEnabled(bool enabled) {
    tabs->setEnabled(enabled);
    frameArea->setEnabled(enabled);
    mnuExportTables->setEnabled(enabled);
    mnuExportLayout->setEnabled(enabled);
    mnuImportTables->setEnabled(enabled);
    mnuCreatePatch->setEnabled(enabled);
    mnuCompare->setEnabled(enabled);
    mnuMerge->setEnabled(enabled);
    mnuTables->setEnabled(enabled);
    playTest->SetRomOpen(enabled);
}

void Form1::LoadFrames() {
    for (qsizetype n = 0; n < frames.size(); ++n) {
        const bool buttonsWait = kFrames[n].buttonsWaitForLoad;
        if (buttonsWait) {
            QuitCMD->setEnabled(false);
            loadingItems = true;
            UpdateApplyButton();
        }
        frames.at(n)->Load(*loading);
        if (buttonsWait) {
            loadingItems = false;
            UpdateApplyButton();
            QuitCMD->setEnabled(true);
        }
    }
}

int Form1::TabIndexOf(const QString& key) const {
    for (int index = 0; index < tabs->count(); ++index) {
        if (tabs->tabData(index).toString() == key)
            return index;
    }
    return -1;
}

void Form1::ShowTab(int index) {
    if (index < 0 || index >= tabFrames.size())
        return;
    RecordFrame* left = ShownFrame();
    const Settled settled = SettleEdits();
    if (settled == Settled::Kept) {
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(shownTab);
        return;
    }
    // Discarded edits are dropped at once: a frame out of sight holds none.
    if (settled == Settled::Discarded)
        left->ShowRecordAgain();
    shownTab = index;
    RecordFrame* frame = tabFrames.at(index);
    if (kTabs[index].hidesLoadingCaption)
        LoadingLBL->hide();
    // Loaded before it shows: the focus that moves into the frame as it shows would otherwise
    // make the first entry of a list without a current entry current, a load of its own.
    if (frame)
        frame->ShowFirstRecord();
    frameArea->setCurrentWidget(frame ? static_cast<QWidget*>(frame) : noFrame);
    UpdateApplyButton();
    unappliedMark->start();
}

RecordFrame* Form1::ShownFrame() const {
    return qobject_cast<RecordFrame*>(frameArea->currentWidget());
}

bool Form1::ApplyChanges() {
    RecordFrame* shown = ShownFrame();
    for (RecordFrame* frame : std::as_const(frames)) {
        if (!frame->CheckBeforeApply(shown))
            return false;
    }
    const RomStep step(rom); // one step the user can undo
    if (shown) {
        shown->SaveShownRecord();
    } else {
        for (RecordFrame* frame : std::as_const(frames))
            frame->SaveWhileHidden();
    }
    if (!rom.Flush()) {
        ShowMessage(this, QMessageBox::Warning, kApplicationTitle,
                    QStringLiteral("Not every change could be written to %1: %2.")
                        .arg(Quoted(rom.Path()), rom.ErrorString()));
        return false;
    }
    // A saver that refused (a field that does not convert) has left the edits on screen.
    const bool applied = !shown || !shown->HasUnappliedEdits();
    if (applied)
        conventions->ShowResult(shown ? QStringLiteral("Applied %1").arg(shown->ShownRecordName())
                                      : QStringLiteral("Applied"));
    return applied;
}

Form1::Settled Form1::SettleEdits() {
    const RecordFrame* frame = ShownFrame();
    if (!frame || !frame->HasUnappliedEdits())
        return Settled::NothingToAsk;
    const QMessageBox::StandardButton answer = AskChoice(
        this, kApplicationTitle,
        QStringLiteral("Apply the changes to %1?").arg(frame->ShownRecordName()),
        QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Apply);
    if (answer == QMessageBox::Apply)
        return ApplyChanges() ? Settled::Applied : Settled::Kept;
    return answer == QMessageBox::Discard ? Settled::Discarded : Settled::Kept;
}

bool Form1::MayEnd() {
    return SettleEdits() != Settled::Kept;
}

void Form1::EndProgram() {
    if (!MayEnd())
        return;
    SaveLastVersion();
    rom.Close();
    close();
    QCoreApplication::exit(0);
}

// A BPS patch carries the credits the user gives.
void Form1::CreatePatch() {
    if (!rom.IsOpen())
        return;
    const QString clean = ChooseOpenFile(this, kRomFileFilter, kRomFileInitialFilter,
                                         QStringLiteral("Create Patch: choose the clean ROM"));
    if (clean.isEmpty())
        return;
    const QString patch = ChooseSaveFile(this, kPatchSaveFilter, 0,
                                         QStringLiteral("Create Patch: save the patch as"));
    if (patch.isEmpty())
        return;
    const std::optional<QByteArray> metadata = desktop::AskPatchMetadata(this, patch);
    if (!metadata)
        return;
    const PatchOutcome outcome =
        CreatePatchFile(rom.ReadBytes(0, rom.Size()), clean, patch, rom.Path(), *metadata);
    if (outcome.ok)
        conventions->ShowResult(QStringLiteral("Patch created"));
    ShowMessage(this, outcome.ok ? QMessageBox::Information : QMessageBox::Warning,
                kApplicationTitle, outcome.message);
}

// The user sees what the patch holds before choosing a clean ROM for it.
void Form1::ApplyPatch() {
    const QString patch =
        ChooseOpenFile(this, kPatchFilter, 0, QStringLiteral("Apply Patch: choose the patch"));
    if (patch.isEmpty())
        return;
    const romkit::Result<romkit::PatchInfo> info = desktop::ReadPatchFileInfo(patch);
    if (!info.ok()) {
        ShowMessage(this, QMessageBox::Warning, kApplicationTitle,
                    desktop::NothingWritten(QString::fromStdString(info.error())));
        return;
    }
    if (!desktop::ConfirmPatch(this, patch, info.value()))
        return;
    const QString clean = ChooseOpenFile(this, kRomFileFilter, kRomFileInitialFilter,
                                         QStringLiteral("Apply Patch: choose the clean ROM"));
    if (clean.isEmpty())
        return;
    const PatchedRom patched = ApplyPatchFile(patch, clean);
    if (!patched.ok) {
        ShowMessage(this, QMessageBox::Warning, kApplicationTitle, patched.message);
        return;
    }
    const QString output = ChooseSaveFile(this, kRomFileFilter, kRomFileInitialFilter,
                                          QStringLiteral("Apply Patch: save the patched ROM as"));
    if (output.isEmpty())
        return;
    const PatchOutcome written =
        WritePatchedRom(patched, clean, rom.IsOpen() ? rom.Path() : QString(), output, patch);
    if (!written.ok) {
        ShowMessage(this, QMessageBox::Warning, kApplicationTitle, written.message);
        return;
    }
    conventions->ShowResult(QStringLiteral("Patch applied"));
    if (AskQuestion(this, kApplicationTitle, OpenPatchedRomQuestion(patched, output)))
        OpenRomAt(output);
}

void Form1::CompareWith() {
    if (!rom.IsOpen())
        return;
    const QString other = ChooseOpenFile(this, kRomFileFilter, kRomFileInitialFilter);
    if (other.isEmpty())
        return;
    QByteArray otherBytes;
    QString error;
    if (!ReadRomBytes(other, otherBytes, &error)) {
        ShowMessage(this, QMessageBox::Warning, kApplicationTitle, error);
        return;
    }
    auto* window = new desktop::CompareWindow(rom.Path(), other,
                                              CompareRoms(rom.ReadBytes(0, rom.Size()), otherBytes),
                                              kCompareWindowNames, this);
    connect(window, &desktop::CompareWindow::RecordChosen, this,
            [this](const QString& table, int record) {
                if (const RecordTable* chosen = ComparedTable(table))
                    ShowRecord(chosen, record);
            });
    desktop::CloseOnEscape(window);
    window->show();
}

// Merges another hack of the ROM into the open one (MINE): asks for the ROM both hacks started
// from and for the other hack, and writes every change of the other that the open ROM did not
// make otherwise, as one step the user can undo. Values both changed otherwise are listed
// first, each with its choice.
void Form1::MergeWith() {
    if (!rom.IsOpen() || !MayEnd())
        return;
    const QString base = ChooseOpenFile(this, kRomFileFilter, kRomFileInitialFilter,
                                        QStringLiteral("Merge: the original ROM both hacks "
                                                       "started from"));
    if (base.isEmpty())
        return;
    const QString theirs = ChooseOpenFile(this, kRomFileFilter, kRomFileInitialFilter,
                                          QStringLiteral("Merge: the other hack to merge into "
                                                         "the open ROM"));
    if (theirs.isEmpty())
        return;
    QByteArray baseBytes;
    QByteArray theirsBytes;
    QString error;
    if (!ReadRomBytes(base, baseBytes, &error) || !ReadRomBytes(theirs, theirsBytes, &error)) {
        ShowMessage(this, QMessageBox::Warning, kApplicationTitle, error);
        return;
    }
    const QByteArray mine = rom.ReadBytes(0, rom.Size());
    const auto merge =
        std::make_shared<const recordkit::Merge>(MergeRoms(baseBytes, mine, theirsBytes));
    if (merge->conflicts().empty()) {
        StoreMerge(merge->settled(recordkit::Side::Mine), theirs);
        return;
    }
    auto* window = new desktop::MergeWindow(base, rom.Path(), theirs, merge->conflicts(),
                                            kMergeWindowNames, this);
    // The choices hold for the ROM as it was listed; a change made since would be overwritten.
    connect(window, &desktop::MergeWindow::MergeChosen, this,
            [this, window, merge, theirs, mine,
             serial = rom.OpenSerial()](const std::vector<recordkit::Side>& choices) {
                if (!rom.IsOpen() || rom.OpenSerial() != serial ||
                    rom.ReadBytes(0, rom.Size()) != mine) {
                    ShowMessage(this, QMessageBox::Warning, kApplicationTitle,
                                QStringLiteral("The open ROM has changed since the conflicts "
                                               "were listed; choose Merge With... again."));
                    return;
                }
                if (StoreMerge(merge->settled(choices), theirs))
                    window->CloseWindow();
            });
    window->show();
}

// Writes what the merge takes from THEIRS into the open ROM as one step the user can undo.
bool Form1::StoreMerge(const recordkit::MergeChanges& changes, const QString& theirs) {
    const recordkit::ImportPlan plan = PlanMerge(rom, changes);
    if (plan.refused()) {
        ShowMessage(this, QMessageBox::Warning, kApplicationTitle, MergeRefusal(plan));
        return false;
    }
    {
        const RomStep step(rom); // one step the user can undo
        for (const recordkit::Write& write : plan.writes)
            rom.WriteBytes(write.offset, write.bytes);
        if (!rom.Flush()) {
            ShowMessage(this, QMessageBox::Warning, kApplicationTitle,
                        QStringLiteral("Not every change could be written to %1: %2.")
                            .arg(Quoted(rom.Path()), rom.ErrorString()));
            return false;
        }
    }
    for (RecordFrame* frame : std::as_const(tabFrames)) {
        if (frame)
            frame->ShowRecordAgain();
    }
    conventions->ShowResult(QStringLiteral("Merged"));
    ShowMessage(
        this, QMessageBox::Information, kApplicationTitle,
        QStringLiteral("Merged %1 into the open ROM: %2.")
            .arg(Quoted(theirs), recordkit::MergeSummary(changes, 0, recordkit::Side::Mine)));
    return true;
}

void Form1::ShowRecord(const RecordTable* table, int record) {
    // The compare's window can outlive the ROM it was made from.
    if (!rom.IsOpen())
        return;
    for (int index = 0; index < tabFrames.size(); ++index) {
        RecordFrame* frame = tabFrames.at(index);
        if (frame && frame->ShowsRecordsOf(*table)) {
            tabs->setCurrentIndex(index); // shows the tab's frame unless it shows already
            // Unless the user kept the edits of the tab shown.
            if (tabs->currentIndex() == index)
                frame->ShowRecord(record);
            break;
        }
    }
    activateWindow();
    raise();
}

// EndProgram has asked already and closed the ROM, so the window's closing asks nothing more.
void Form1::closeEvent(QCloseEvent* event) {
    if (!MayEnd()) {
        event->ignore();
        return;
    }
    rom.Close();
    event->accept();
}

void Form1::UpdateUndoMenu() {
    mnuUndo->setEnabled(history.CanUndo());
    mnuRedo->setEnabled(history.CanRedo());
}

EditHistory::Place Form1::ShownPlace() const {
    if (storingPlace)
        return *storingPlace;
    const RecordFrame* frame = ShownFrame();
    return {tabs->tabData(tabs->currentIndex()).toString(), frame ? frame->ShownRecord() : -1};
}

void Form1::ShowPlace(const EditHistory::Place& place) {
    for (RecordFrame* frame : std::as_const(tabFrames)) {
        if (frame)
            frame->ShowRecordAgain();
    }
    const int index = TabIndexOf(place.tab);
    tabs->setCurrentIndex(index); // shows the tab's frame unless it shows already
    RecordFrame* frame = tabFrames.value(index);
    if (frame && place.record >= 0)
        frame->ShowRecord(place.record);
}

bool Form1::MayDropEdits() {
    const RecordFrame* frame = ShownFrame();
    if (!frame || !frame->HasUnappliedEdits())
        return true;
    return AskChoice(this, kApplicationTitle,
                     QStringLiteral("Drop the changes to %1 that are not applied yet?")
                         .arg(frame->ShownRecordName()),
                     QMessageBox::Discard | QMessageBox::Cancel,
                     QMessageBox::Cancel) == QMessageBox::Discard;
}

void Form1::Undo() {
    StepBack(true);
}

void Form1::Redo() {
    StepBack(false);
}

void Form1::StepBack(bool undo) {
    if (!(undo ? history.CanUndo() : history.CanRedo()) || !MayDropEdits())
        return;
    const std::optional<EditHistory::Place> place = undo ? history.Undo() : history.Redo();
    if (!place) {
        ShowMessage(this, QMessageBox::Warning, kApplicationTitle,
                    (undo ? QStringLiteral("Nothing was undone: %1.")
                          : QStringLiteral("Nothing was redone: %1."))
                        .arg(history.ErrorString()));
        return;
    }
    // What the status bar said of the last change is no longer so.
    conventions->ClearResult();
    ShowPlace(*place);
}

void Form1::ShowHelp(const QString& heading) {
    if (!helpWindow) {
        helpWindow = new desktop::HelpReader(
            QStringLiteral("Mirelle Help"),
            [this] { return desktop::ReadHelpFile(ProgramFilePath(programFolder, kHelpFileName)); },
            this);
        helpWindow->setWindowFlag(Qt::Window);
        helpWindow->setAttribute(Qt::WA_DeleteOnClose);
        helpWindow->resize(helpWindow->sizeHint());
    }
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
    if (!heading.isEmpty())
        helpWindow->ShowHeading(heading);
}

void Form1::ShowAbout() {
    auto* about = new About(this);
    about->open();
}

// Writes one CSV file per table of the open ROM (as applied, without edits not yet applied) into
// a folder the user picks, beside the ROM by default.
void Form1::ExportROMTables() {
    if (!rom.IsOpen())
        return;
    const QString folder =
        ChooseFolder(this, QStringLiteral("Export Tables"), QFileInfo(rom.Path()).absolutePath());
    if (folder.isEmpty())
        return;
    QString error;
    const int written = WriteExportTables(folder, ExportTables(rom), &error);
    if (!error.isEmpty()) {
        ShowMessage(this, QMessageBox::Warning, kApplicationTitle,
                    QStringLiteral("The tables were not exported.\n%1").arg(error));
        return;
    }
    conventions->ShowResult(QStringLiteral("Tables exported"));
    ShowMessage(this, QMessageBox::Information, kApplicationTitle,
                QStringLiteral("%1 files written to %2.")
                    .arg(written)
                    .arg(QDir::toNativeSeparators(folder)));
}

// Writes the Kaitai Struct description of the open ROM's tables, where they lie in the file, into
// a folder the user picks, beside the ROM by default.
void Form1::ExportROMLayout() {
    if (!rom.IsOpen())
        return;
    const QString folder =
        ChooseFolder(this, QStringLiteral("Export Layout"), QFileInfo(rom.Path()).absolutePath());
    if (folder.isEmpty())
        return;
    const QString error =
        recordkit::WriteLayoutFile(folder, rom.Path(), RomTablesLayout(rom, rom.Path()));
    if (!error.isEmpty()) {
        ShowMessage(this, QMessageBox::Warning, kApplicationTitle,
                    QStringLiteral("The layout was not exported.\n%1").arg(error));
        return;
    }
    conventions->ShowResult(QStringLiteral("Layout exported"));
    ShowMessage(this, QMessageBox::Information, kApplicationTitle,
                QStringLiteral("%1 written.")
                    .arg(QDir::toNativeSeparators(
                        QDir(folder).filePath(recordkit::LayoutFileName(rom.Path())))));
}

// Reads the CSV files of a folder the user picks back into the open ROM, all or nothing. Every
// frame then shows its record again as the file holds it, so edits not applied yet on the shown
// tab are settled first.
void Form1::ImportROMTables() {
    if (!rom.IsOpen() || !MayEnd())
        return;
    const QString folder =
        ChooseFolder(this, QStringLiteral("Import Tables"), QFileInfo(rom.Path()).absolutePath());
    if (folder.isEmpty())
        return;
    const ImportOutcome outcome = [this, &folder] {
        const RomStep step(rom); // one step the user can undo
        return ImportTables(rom, folder);
    }();
    for (RecordFrame* frame : std::as_const(tabFrames)) {
        if (frame)
            frame->ShowRecordAgain();
    }
    if (outcome.ok)
        conventions->ShowResult(QStringLiteral("Tables imported"));
    ShowMessage(this, outcome.ok ? QMessageBox::Information : QMessageBox::Warning,
                kApplicationTitle, outcome.message);
}

void Form1::ShowTables() {
    if (!rom.IsOpen())
        return;
    if (!tablesWindow) {
        auto tables =
            std::make_shared<std::vector<std::unique_ptr<recordkit::Table>>>(GridTables(rom));
        std::vector<recordkit::Table*> shown;
        for (const auto& table : *tables)
            shown.push_back(table.get());
        tablesWindow = new desktop::TableGrid(
            {std::move(shown), tables},
            [this](recordkit::Table& table, int row, int column, const QString& text) {
                return StoreTableCell(table, row, column, text);
            },
            [this](const QString& text) {
                ShowMessage(tablesWindow, QMessageBox::Warning, kApplicationTitle, text);
            },
            this);
        tablesWindow->setWindowFlag(Qt::Window);
        tablesWindow->setAttribute(Qt::WA_DeleteOnClose);
        tablesWindow->setWindowTitle(
            QStringLiteral("Tables - %1").arg(QFileInfo(rom.Path()).fileName()));
        tablesWindow->resize(tablesWindow->sizeHint());
        // Edit > Undo and Redo by their keys from the grid's window too.
        tablesWindow->addActions({mnuUndo, mnuRedo});
        desktop::CloseOnEscape(tablesWindow);
    }
    tablesWindow->show();
    tablesWindow->raise();
    tablesWindow->activateWindow();
}

Form1::CellFrame Form1::FrameOfCell(const recordkit::Table& table, int row) const {
    const auto* fields = dynamic_cast<const recordkit::FieldTable*>(&table);
    if (!fields)
        return {};
    const RecordTable& declaration = fields->declaration();
    for (int index = 0; index < tabFrames.size(); ++index) {
        RecordFrame* frame = tabFrames.at(index);
        if (frame && frame->ShowsRecordsOf(declaration)) {
            // A row of the header's table is one of its fields; its frame shows one record. The
            // numbers come from the declaration, not from the row, which reads the record.
            const std::vector<int> numbers = RecordNumbers(declaration);
            const bool single = declaration.rows == recordkit::Rows::PerField;
            const int record = !single && row >= 0 && row < std::ssize(numbers)
                                   ? numbers[static_cast<std::size_t>(row)]
                                   : -1;
            return {frame, {tabs->tabData(index).toString(), record}};
        }
    }
    return {};
}

QString Form1::StoreTableCell(recordkit::Table& table, int row, int column, const QString& text) {
    recordkit::CellPlan plan = table.plan(row, column, text);
    if (!plan.accepted() || plan.writes.empty())
        return plan.refusal;
    const CellFrame cell = FrameOfCell(table, row);
    // The record on screen with edits not applied yet is settled first, as choosing another
    // record settles it: the store would otherwise be lost to the next apply, or the edits to
    // the store.
    const bool shownWithEdits = cell.frame && cell.frame == ShownFrame() &&
                                cell.frame->ShownRecord() == cell.place.record &&
                                cell.frame->HasUnappliedEdits();
    if (shownWithEdits) {
        const QString name = cell.frame->ShownRecordName();
        const Settled settled = SettleEdits();
        if (settled == Settled::Kept)
            return QStringLiteral("Nothing was stored: the changes to %1 are not applied yet.")
                .arg(name);
        if (settled == Settled::Applied) {
            // The apply may have written this very field.
            plan = table.plan(row, column, text);
            if (!plan.accepted() || plan.writes.empty())
                return plan.refusal;
        }
    }
    bool written = false;
    {
        // The step shows the record of the cell when it is undone.
        const QScopedValueRollback place(storingPlace,
                                         cell.frame ? std::optional(cell.place) : std::nullopt);
        const RomStep step(rom); // one step the user can undo
        for (const recordkit::Write& write : plan.writes)
            rom.WriteBytes(write.offset, write.bytes);
        written = rom.Flush();
    }
    if (!written)
        return QStringLiteral("Not every change could be written to %1: %2.")
            .arg(Quoted(rom.Path()), rom.ErrorString());
    // The frame of the record shows it as the file holds it now; a frame with edits of another
    // record keeps them.
    if (cell.frame && (shownWithEdits || !cell.frame->HasUnappliedEdits()))
        cell.frame->ShowRecordAgain();
    return {};
}

void Form1::RefreshTables() {
    if (tablesWindow)
        tablesWindow->refresh();
}

void Form1::CloseTables() {
    if (!tablesWindow)
        return;
    tablesWindow->close();
    tablesWindow = nullptr;
}

} // namespace mirelle
