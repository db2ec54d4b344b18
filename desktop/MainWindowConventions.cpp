#include "MainWindowConventions.h"

#include "PatchFileHelpers.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace desktop {

namespace {

const QString kRecentFilesKey = QStringLiteral("Recent Files");
const QString kGeometryKey = QStringLiteral("Window Geometry");

// One spelling per file, so that the same file opened by another name is not listed twice.
QString CleanPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The one local file a drag carries, or nothing: a ROM is opened one at a time.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir())
        return {};
    return url.toLocalFile();
}

} // namespace

std::unique_ptr<QSettings> OpenSettings(const SettingsPlace& place) {
    auto settings =
        std::make_unique<QSettings>(QSettings::UserScope, place.organization, place.application);
    if (!place.group.isEmpty())
        settings->beginGroup(place.group);
    return settings;
}

// Shows its text cut in the middle where the window is too narrow for it, and never makes the
// window wider: a long path must not stretch a fixed-size window.
class ElidingLabel : public QLabel {
public:
    explicit ElidingLabel(QWidget* parent) : QLabel(parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void SetFullText(const QString& text) {
        fullText = text;
        setToolTip(text);
        Elide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        Elide();
    }

private:
    void Elide() { setText(fontMetrics().elidedText(fullText, Qt::ElideMiddle, width())); }

    QString fullText;
};

RecentFiles::RecentFiles(SettingsPlace settingsPlace) : place(std::move(settingsPlace)) {}

QStringList RecentFiles::Paths() const {
    return OpenSettings(place)->value(kRecentFilesKey).toStringList().mid(0, kLength);
}

void RecentFiles::Add(const QString& path) {
    const QString clean = CleanPath(path);
    QStringList paths = Paths();
    paths.removeAll(clean);
    paths.prepend(clean);
    Store(paths.mid(0, kLength));
}

void RecentFiles::Remove(const QString& path) {
    QStringList paths = Paths();
    paths.removeAll(CleanPath(path));
    Store(paths);
}

void RecentFiles::Store(const QStringList& paths) const {
    OpenSettings(place)->setValue(kRecentFilesKey, paths);
}

MainWindowConventions::MainWindowConventions(QMainWindow* mainWindow, QMenu* fileMenu,
                                             QAction* after, Program settings)
    : QObject(mainWindow), window(mainWindow), program(std::move(settings)),
      recent(program.settings), recentMenu(new QMenu(QStringLiteral("Open &Recent"), window)) {
    recentMenu->setObjectName(QStringLiteral("mnuRecent"));
    recentMenu->menuAction()->setObjectName(QStringLiteral("mnuRecent"));
    const QList<QAction*> items = fileMenu->actions();
    const qsizetype next = items.indexOf(after) + 1;
    fileMenu->insertMenu(next > 0 && next < items.size() ? items.at(next) : nullptr, recentMenu);
    // Another run of the program may have opened files since.
    connect(fileMenu, &QMenu::aboutToShow, this, &MainWindowConventions::FillRecentMenu);
    FillRecentMenu();

    window->setAcceptDrops(true);
    window->installEventFilter(this);

    QStatusBar* bar = window->statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    pathLabel = new ElidingLabel(bar);
    pathLabel->setObjectName(QStringLiteral("lblRomPath"));
    bar->addWidget(pathLabel, 1);
    resultLabel = new QLabel(bar);
    resultLabel->setObjectName(QStringLiteral("lblResult"));
    bar->addPermanentWidget(resultLabel);

    geometryRestored =
        window->restoreGeometry(OpenSettings(program.settings)->value(kGeometryKey).toByteArray());
}

void MainWindowConventions::ShowWindow() {
    if (!geometryRestored)
        window->setWindowState(program.firstState);
    window->show();
}

void MainWindowConventions::FileOpened(const QString& path) {
    recent.Add(path);
    FillRecentMenu();
    pathLabel->SetFullText(QDir::toNativeSeparators(path));
    ClearResult();
}

void MainWindowConventions::FileClosed() {
    pathLabel->SetFullText({});
    ClearResult();
}

void MainWindowConventions::ShowResult(const QString& text) {
    resultLabel->setText(text);
}

void MainWindowConventions::ClearResult() {
    resultLabel->clear();
}

void MainWindowConventions::FillRecentMenu() {
    recentMenu->clear();
    const QStringList paths = recent.Paths();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        // "&1" to "&8" choose an entry by key; an & in the path is shown as it is.
        QString caption = QDir::toNativeSeparators(path);
        caption.replace(u'&', QStringLiteral("&&"));
        QAction* entry = recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        entry->setObjectName(QStringLiteral("mnuRecent_%1").arg(i));
        connect(entry, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    recentMenu->menuAction()->setEnabled(!paths.isEmpty());
}

void MainWindowConventions::OpenRecent(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        recent.Remove(path);
        FillRecentMenu();
        program.tell(QStringLiteral("%1 no longer exists, so it has been removed from the recent "
                                    "files.")
                         .arg(QuotedPath(path)));
        return;
    }
    program.open(path);
}

bool MainWindowConventions::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (DroppedFile(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Once the drop has ended: the open may ask questions, and the program that the file
        // came from waits for the drop to finish.
        QTimer::singleShot(0, this, [this, path] { program.open(path); });
        return true;
    }
    case QEvent::Hide:
        // Closed, or hidden by the program; a window minimised by the user stays as it is.
        if (!event->spontaneous())
            RememberGeometry();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void MainWindowConventions::RememberGeometry() const {
    OpenSettings(program.settings)->setValue(kGeometryKey, window->saveGeometry());
}

} // namespace desktop
