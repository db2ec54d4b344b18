#include "Seams.h"

#include <QDesktopServices>
#include <QFileDialog>

namespace mirelle {

namespace {

MessageHandler& messageHandler() {
    static MessageHandler handler;
    return handler;
}

OpenFileHandler& openFileHandler() {
    static OpenFileHandler handler;
    return handler;
}

FolderHandler& folderHandler() {
    static FolderHandler handler;
    return handler;
}

WebPageHandler& webPageHandler() {
    static WebPageHandler handler;
    return handler;
}

template <typename Handler> Handler Replace(Handler& slot, Handler handler) {
    Handler previous = std::move(slot);
    slot = std::move(handler);
    return previous;
}

QString ShowOpenFileDialog(QWidget* parent, const QString& filter, int initialFilter) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The descriptions already list their patterns; the dialog shows them as they are.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = DialogNameFilters(filter);
    dialog.setNameFilters(filters);
    if (initialFilter >= 0 && initialFilter < filters.size())
        dialog.selectNameFilter(filters.at(initialFilter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text) {
    if (messageHandler()) {
        messageHandler()(parent, icon, title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    return Replace(messageHandler(), std::move(handler));
}

QString ChooseOpenFile(QWidget* parent, const QString& filter, int initialFilter) {
    if (openFileHandler())
        return openFileHandler()(parent, filter, initialFilter);
    return ShowOpenFileDialog(parent, filter, initialFilter);
}

OpenFileHandler SetOpenFileHandler(OpenFileHandler handler) {
    return Replace(openFileHandler(), std::move(handler));
}

QString ChooseFolder(QWidget* parent, const QString& start) {
    if (folderHandler())
        return folderHandler()(parent, start);
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Export Tables"), start);
}

FolderHandler SetFolderHandler(FolderHandler handler) {
    return Replace(folderHandler(), std::move(handler));
}

void OpenWebPage(const QUrl& address) {
    if (webPageHandler()) {
        webPageHandler()(address);
        return;
    }
    QDesktopServices::openUrl(address);
}

WebPageHandler SetWebPageHandler(WebPageHandler handler) {
    return Replace(webPageHandler(), std::move(handler));
}

QStringList DialogNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // "*.*" means every file here; the dialog would read it as "names with a dot".
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        filters << parts.at(i) + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

} // namespace mirelle
