/*
 * One stored handler decides how ChooseFolder answers: while it is set, its result is returned and
 * `parent` goes unused; otherwise Qt's modal dialog runs.
 */
#include "FolderDialog.h"

#include <QFileDialog>

namespace halvard {

namespace {
FolderHandler& Handler() {
    static FolderHandler handler;
    return handler;
}
} // namespace

QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) {
    if (Handler())
        return Handler()(title, start);
    return QFileDialog::getExistingDirectory(parent, title, start);
}

void SetFolderHandler(FolderHandler handler) {
    Handler() = std::move(handler);
}

} // namespace halvard
