/*
 * Routes a message to the installed handler or, when there is none, to a modal box, choosing anew
 * at each call.
 */
#include "Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace halvard {

namespace {

MessageHandler& CurrentHandler() {
    // Created on first use, so setting a handler does not depend on the initialisation order of
    // other statics.
    static MessageHandler handler;
    return handler;
}

MessageAnswer ShowMessageBox(const QString& text, MessageButtons buttons) {
    const QString title = QApplication::applicationName();
    // Whatever is not an explicit Yes, such as dismissing the box with Escape, comes back as No.
    if (buttons == MessageButtons::YesNo) {
        return QMessageBox::question(QApplication::activeWindow(), title, text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
                   ? MessageAnswer::Yes
                   : MessageAnswer::No;
    }
    QMessageBox::information(QApplication::activeWindow(), title, text);
    return MessageAnswer::Ok;
}

} // namespace

MessageAnswer ShowMessage(const QString& text, MessageButtons buttons) {
    if (CurrentHandler())
        return CurrentHandler()(text, buttons);
    return ShowMessageBox(text, buttons);
}

void SetMessageHandler(MessageHandler handler) {
    CurrentHandler() = std::move(handler);
}

} // namespace halvard
