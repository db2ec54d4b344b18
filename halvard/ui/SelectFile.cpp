/*
 * Lets the user walk the folder tree in Dir1 and pick an image in File1, then opens that image
 * through the callback the caller passed in. showFolder rebuilds Dir1 and ends in showFiles, which
 * fills File1 and records shownFolder; moving the selection in Dir1 calls showFiles alone. Opening
 * a file and storing the default path both build on shownFolder, so it must match what File1
 * lists. The dialog closes as accepted only after the callback returned true.
 */
#include "SelectFile.h"

#include "core/DataFiles.h"
#include "core/OpenSave.h"
#include "core/ProgramFolder.h"
#include "forms/Messages.h"
#include "forms/NamedControls.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace halvard {

namespace {

// The labels in Dir1 are indented and show only a folder's name, so each item carries its full
// path under this role.
constexpr int kFolderRole = Qt::UserRole;

// The folder of the image opened last, else the default folder, else the user's home: never the
// program's own folder, which holds no images.
QString StartFolder(const EditorState& state) {
    const QString lastImage =
        state.romPath.isEmpty() ? QString() : QFileInfo(state.romPath).absolutePath();
    // The order of this list is the preference. A folder that no longer exists fails isDir() and
    // the next is tried: with romPath "/roms/a.bin" but "/roms" deleted, defaultPath gets its
    // turn.
    for (const QString& folder : {lastImage, state.defaultPath}) {
        const QFileInfo info(folder);
        if (!folder.isEmpty() && info.isDir())
            return info.absoluteFilePath();
    }
    return QDir::homePath();
}

} // namespace

SelectFile::SelectFile(const EditorState& editorState, ReplaceImage replaceImage, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      state(editorState), replace(std::move(replaceImage)), dir1(Named<QListWidget>(this, "Dir1")),
      file1(Named<QListWidget>(this, "File1")),
      cmdDefault(Named<QPushButton>(this, "cmdDefault", QStringLiteral("Set As Default Path"))),
      cmdOpen(Named<QPushButton>(this, "cmdOpen", QStringLiteral("Open"))),
      cmdCancel(Named<QPushButton>(this, "cmdCancel", QStringLiteral("Cancel"))) {
    setObjectName(QStringLiteral("SelectFile"));
    setWindowTitle(QStringLiteral("Select File"));
    cmdOpen->setDefault(true);
    cmdOpen->setAutoDefault(true);
    // Push buttons in a QDialog are autoDefault unless told otherwise and take over Enter when
    // focused; switching that off here keeps Open the default button.
    cmdDefault->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* lists = new QHBoxLayout;
    lists->addWidget(dir1);
    lists->addWidget(file1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDefault);
    buttons->addStretch();
    buttons->addWidget(cmdOpen);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dir1->setMinimumSize(260, 280);
    file1->setMinimumSize(260, 280);

    // Choosing a folder shows its files; opening it (double-click, Enter) lists its subfolders.
    connect(dir1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            showFiles(item->data(kFolderRole).toString());
    });
    connect(dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showFolder(item->data(kFolderRole).toString()); });
    connect(file1, &QListWidget::itemDoubleClicked, this, &SelectFile::openSelectedFile);
    connect(cmdOpen, &QPushButton::clicked, this, &SelectFile::openSelectedFile);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDefault, &QPushButton::clicked, this, &SelectFile::setDefaultPath);

    showFolder(StartFolder(state));
}

void SelectFile::showFolder(const QString& folder) {
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // clear() and setCurrentItem() would otherwise emit currentItemChanged and run showFiles in
    // the middle of the rebuild; the one call at the end replaces those.
    QSignalBlocker blocker(dir1);
    dir1->clear();

    // The chain of folders from the root down to `path`, indented, then its subfolders.
    QStringList chain;
    // cdUp() fails at the root, which ends the loop: "/home/roms" gives "/", "/home",
    // "/home/roms".
    for (QDir d(path);;) {
        chain.prepend(d.absolutePath());
        if (!d.cdUp())
            break;
    }
    // For that chain the indents are 0, 2 and 4 spaces and depth ends at 3, so the subfolders get
    // 6. dirName() is empty for a root, hence the native path as its label.
    int depth = 0;
    QListWidgetItem* current = nullptr;
    for (const QString& p : chain) {
        const QString name = QDir(p).isRoot() ? QDir::toNativeSeparators(p) : QDir(p).dirName();
        current = new QListWidgetItem(QString(2 * depth++, u' ') + name, dir1);
        current->setData(kFolderRole, p);
    }
    const QDir dir(path);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto* item = new QListWidgetItem(QString(2 * depth, u' ') + sub, dir1);
        item->setData(kFolderRole, dir.filePath(sub));
    }
    dir1->setCurrentItem(current);
    showFiles(path);
}

void SelectFile::showFiles(const QString& folder) {
    shownFolder = folder;
    file1->clear();
    // QDir matches name filters without regard to case by default, so "GAME.SMD" is listed as
    // well.
    const QStringList pattern = {QStringLiteral("*.smd"), QStringLiteral("*.bin")};
    file1->addItems(QDir(folder).entryList(pattern, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void SelectFile::openSelectedFile() {
    // The selected entry, not the current one: a list that gets the focus by Tab marks its
    // first entry as current without the user choosing it.
    const QList<QListWidgetItem*> selected = file1->selectedItems();
    if (selected.isEmpty()) {
        ShowMessage(message::kChooseFileFirst);
        return;
    }
    const QString path =
        QDir::toNativeSeparators(QDir(shownFolder).filePath(selected.front()->text()));
    // A false result leaves the dialog open, so the user can choose another file.
    if (!replace([&path](EditorState& next) { return OpenRom(next, path); })) {
        ShowMessage(message::kIncompatible, QMessageBox::Warning);
        return;
    }
    accept();
}

void SelectFile::setDefaultPath() {
    QString error;
    if (!WriteDefaultPath(ProgramDefaultPathFiles(), QDir::toNativeSeparators(shownFolder), &error))
        ShowMessage(error, QMessageBox::Warning);
}

} // namespace halvard
