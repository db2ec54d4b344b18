/*
 * Asks the user for a path with a modal QFileDialog, or gets it from a handler set in its place.
 * ChooseFile looks at the one static handler first and builds a dialog only when it is empty.
 * Cancelling the dialog gives an empty string.
 */
#include "FileDialogs.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace halvard {

namespace {

FileDialogHandler& Handler() {
    static FileDialogHandler handler;
    return handler;
}

// "BPS patch (*.bps)" gives "bps"; a filter of every file gives none.
QString SuffixOf(const QString& filter) {
    // Only the first pattern of a filter counts: "Images (*.png *.jpg)" gives "png".
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString ShowFileDialog(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent, request.caption, request.start);
    // Folder requests return from this branch, so their filters are not used.
    if (request.kind == FileDialogKind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    }
    const bool saving = request.kind == FileDialogKind::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    if (saving && !request.filters.isEmpty()) {
        // The first filter's suffix is set by hand because filterSelected fires only when the user
        // picks a filter. Picking one without a suffix clears the default again, and the name then
        // stays as typed.
        dialog.setDefaultSuffix(SuffixOf(request.filters.constFirst()));
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOf(filter)); });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString ChooseFile(QWidget* parent, const FileDialogRequest& request) {
    if (Handler())
        return Handler()(request);
    return ShowFileDialog(parent, request);
}

void SetFileDialogHandler(FileDialogHandler handler) {
    Handler() = std::move(handler);
}

} // namespace halvard
