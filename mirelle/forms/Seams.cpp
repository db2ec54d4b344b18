/*
 * Gives each kind of user or system request a slot that can hold a handler. Each asking function
 * tests its slot on each call: a filled one gets the request and its answer is returned, while an
 * empty one leads to the real Qt dialog or the desktop. The Set functions fill the slots through
 * Replace and hand back what was there. Both file dialogs take their filter text through
 * DialogNameFilters, and the save dialog then reads its default extension out of the filters that
 * it produced.
 */
#include "Seams.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QRegularExpression>

namespace mirelle {

namespace {

// The slot is created on the first call, so a handler can be installed even while other statics
// are still being initialised. It starts out empty, which tests as false and selects the real
// message box. The reference lets Replace write into it; the slot functions below work the same
// way.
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

SaveFileHandler& saveFileHandler() {
    static SaveFileHandler handler;
    return handler;
}

ChoiceHandler& choiceHandler() {
    static ChoiceHandler handler;
    return handler;
}

QuestionHandler& questionHandler() {
    static QuestionHandler handler;
    return handler;
}

WebPageHandler& webPageHandler() {
    static WebPageHandler handler;
    return handler;
}

// The old handler goes back to the caller, who can later pass it to the same Set function to
// restore it. Moving from the slot leaves its content unspecified, so the assignment must follow
// before the slot is tested again.
template <typename Handler> Handler Replace(Handler& slot, Handler handler) {
    Handler previous = std::move(slot);
    slot = std::move(handler);
    return previous;
}

QString ShowOpenFileDialog(QWidget* parent, const QString& filter, int initialFilter,
                           const QString& title) {
    QFileDialog dialog(parent);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    // Only one file that already exists can be accepted, so taking the first of the selected files
    // loses nothing.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The descriptions already list their patterns; the dialog shows them as they are.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = DialogNameFilters(filter);
    dialog.setNameFilters(filters);
    // An index outside the list, such as -1, leaves the dialog on its own initial filter.
    if (initialFilter >= 0 && initialFilter < filters.size())
        dialog.selectNameFilter(filters.at(initialFilter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// "*.bps" gives "bps"; "*" and "*.*" give none.
QString ExtensionOf(const QString& nameFilter) {
    // The last "(*." is wanted because a description may list patterns too: "Patch (*.bps) (*.bps
    // *.ips)" leaves "bps *.ips)" after the cut, and so "bps". In "All Files (*.*) (*)" the last
    // match is the one in the description, which yields "*" and is turned into no extension at the
    // end.
    const qsizetype open = nameFilter.lastIndexOf(QLatin1String("(*."));
    if (open < 0)
        return {};
    const QString rest = nameFilter.mid(open + 3);
    const qsizetype end = rest.indexOf(QRegularExpression(QStringLiteral("[ )]")));
    const QString extension = rest.left(end);
    return extension == QLatin1String("*") ? QString() : extension;
}

QString ShowSaveFileDialog(QWidget* parent, const QString& filter, int initialFilter) {
    QFileDialog dialog(parent);
    // AnyFile admits a name that does not exist yet, which a save dialog needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = DialogNameFilters(filter);
    dialog.setNameFilters(filters);
    if (initialFilter >= 0 && initialFilter < filters.size()) {
        dialog.selectNameFilter(filters.at(initialFilter));
        // The connection below is made later and follows only further choices, so the suffix for
        // the initial filter has to be set here.
        dialog.setDefaultSuffix(ExtensionOf(filters.at(initialFilter)));
    }
    // Keeps the default suffix in step with the filter the user picks; an empty suffix means that
    // nothing is appended. Capturing the dialog by reference is fine because it is also the
    // context object, so the connection ends with it.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& chosen) { dialog.setDefaultSuffix(ExtensionOf(chosen)); });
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

QString ChooseOpenFile(QWidget* parent, const QString& filter, int initialFilter,
                       const QString& title) {
    // The handler is not given the title, so it has to tell several requests apart by filter or
    // order.
    if (openFileHandler())
        return openFileHandler()(parent, filter, initialFilter);
    return ShowOpenFileDialog(parent, filter, initialFilter, title);
}

OpenFileHandler SetOpenFileHandler(OpenFileHandler handler) {
    return Replace(openFileHandler(), std::move(handler));
}

QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) {
    if (folderHandler())
        return folderHandler()(parent, start);
    return QFileDialog::getExistingDirectory(parent, title, start);
}

FolderHandler SetFolderHandler(FolderHandler handler) {
    return Replace(folderHandler(), std::move(handler));
}

QString ChooseSaveFile(QWidget* parent, const QString& filter, int initialFilter) {
    if (saveFileHandler())
        return saveFileHandler()(parent, filter, initialFilter);
    return ShowSaveFileDialog(parent, filter, initialFilter);
}

SaveFileHandler SetSaveFileHandler(SaveFileHandler handler) {
    return Replace(saveFileHandler(), std::move(handler));
}

QMessageBox::StandardButton AskChoice(QWidget* parent, const QString& title, const QString& text,
                                      QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton) {
    if (choiceHandler())
        return choiceHandler()(parent, title, text, buttons, defaultButton);
    QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // exec() gives the value of the standard button that was pressed, and the box holds no custom
    // buttons, so the cast back is exact.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

ChoiceHandler SetChoiceHandler(ChoiceHandler handler) {
    return Replace(choiceHandler(), std::move(handler));
}

bool AskQuestion(QWidget* parent, const QString& title, const QString& text) {
    if (questionHandler())
        return questionHandler()(parent, title, text);
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // With just Yes and No, Qt treats No as the escape button, so closing the box counts as false.
    return box.exec() == QMessageBox::Yes;
}

QuestionHandler SetQuestionHandler(QuestionHandler handler) {
    return Replace(questionHandler(), std::move(handler));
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
    // Parts are taken in twos, so pair n lands at index n, which is what initialFilter counts. A
    // last description without patterns is dropped, and an empty text gives no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // "*.*" means every file here; the dialog would read it as "names with a dot".
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        // Qt separates patterns by spaces, hence the trimming above: "ROM|*.sfc; *.smc" becomes
        // "ROM (*.sfc *.smc)".
        filters << parts.at(i) + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}

} // namespace mirelle
