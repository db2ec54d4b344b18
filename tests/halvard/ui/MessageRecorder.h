#pragma once

#include "ui/Messages.h"

#include <QStringList>

#include <functional>

namespace halvard {

// Records every message the program shows and answers it, for the lifetime of the recorder.
class MessageRecorder {
public:
    explicit MessageRecorder(MessageAnswer answer = MessageAnswer::Ok,
                             std::function<void()> whileShown = {}) {
        SetMessageHandler([this, answer, whileShown](const QString& text, MessageButtons) {
            texts.append(text);
            if (whileShown)
                whileShown();
            return answer;
        });
    }
    ~MessageRecorder() { SetMessageHandler({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList texts;
};

} // namespace halvard
