#pragma once

#include <QString>

#include <functional>

namespace halvard {

// Every message box of the program goes through ShowMessage, so that tests can record the texts
// and answer in place of the user.
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

using MessageHandler = std::function<MessageAnswer(const QString& text, MessageButtons buttons)>;

MessageAnswer ShowMessage(const QString& text, MessageButtons buttons = MessageButtons::Ok);

// Replaces the message box; an empty handler restores it.
void SetMessageHandler(MessageHandler handler);

} // namespace halvard
