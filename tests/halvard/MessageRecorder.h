#pragma once

#include "forms/Messages.h"

#include <QStringList>

#include <functional>

namespace halvard::testing_support {

// Records every message the program shows and answers it, for the recorder's lifetime.
// `whileShown` runs as the message is shown, e.g. to move the focus as a real box would.
class MessageRecorder {
public:
    explicit MessageRecorder(std::function<void()> whileShown = {}) {
        SetMessageHandler([this, whileShown](const QString& text, QMessageBox::Icon,
                                             QMessageBox::StandardButtons buttons) {
            texts.append(text);
            if (whileShown)
                whileShown();
            return buttons.testFlag(QMessageBox::Yes) ? answer : QMessageBox::Ok;
        });
    }
    ~MessageRecorder() { SetMessageHandler({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList texts;
    QMessageBox::StandardButton answer = QMessageBox::No;
};

} // namespace halvard::testing_support
