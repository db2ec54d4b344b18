#include "Messages.h"

#include <QApplication>

namespace halvard {

namespace {
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}
} // namespace

QMessageBox::StandardButton ShowMessage(const QString& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons) {
    if (Handler())
        return Handler()(text, icon, buttons);
    QMessageBox box(icon, QStringLiteral("Halvard Editor"), text, buttons,
                    QApplication::activeWindow());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void SetMessageHandler(MessageHandler handler) {
    Handler() = std::move(handler);
}

} // namespace halvard
