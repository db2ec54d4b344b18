/*
 * Builds the message texts that name a path, and shows messages either through one replaceable
 * handler or, while none is set, in a modal box.
 */
#include "Messages.h"
#include "core/OpenSave.h"

#include <MessageBoxes.h>

#include <QApplication>
#include <QDir>

namespace halvard {

namespace {
// Built on the first call, so it exists however early a handler is set; the reference lets
// SetMessageHandler replace the very object ShowMessage reads.
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}
} // namespace

QString message::OpenFailed(const QString& path) {
    if (!NameNotInSystemEncoding(path))
        return kIncompatible;
    return QStringLiteral("The file name \"%1\" is not valid in the system's encoding, so the "
                          "file cannot be opened by that name. Rename the file and open it again.")
        .arg(QDir::toNativeSeparators(path));
}

QString message::ChangedOnDisk(const QString& path) {
    return QStringLiteral("%1 has been changed by another program since it was opened. "
                          "Overwrite it?")
        .arg(QDir::toNativeSeparators(path));
}

QMessageBox::StandardButton ShowMessage(const QString& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons) {
    // An empty std::function tests false, so clearing the handler leads back to the box below.
    if (Handler())
        return Handler()(text, icon, buttons);
    // With no active window the parent is null and the box stands alone.
    QMessageBox box(icon, QStringLiteral("HalvardEdit"), text, buttons,
                    QApplication::activeWindow());
    desktop::ShowTitleWhole(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void SetMessageHandler(MessageHandler handler) {
    Handler() = std::move(handler);
}

} // namespace halvard
