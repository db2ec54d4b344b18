#pragma once
// Every message box of HalvardEdit goes through ShowMessage, so that tests can install a
// recorder in place of the modal box.

#include <QMessageBox>
#include <QString>

#include <functional>

namespace halvard {

// The fixed message texts.
namespace message {
inline const QString kIncompatible =
    QStringLiteral("The file you selected is incompatible with this program.");
inline const QString kSaved = QStringLiteral("Saved~!");
inline const QString kChooseFileFirst = QStringLiteral("Choose a file first.");
inline const QString kSavePrompt = QStringLiteral(
    "You've loaded a file, would you like to save any changes you may have made to it?");
inline const QString kPointerTableAdjusted = QStringLiteral("Pointer table adjusted.");
inline const QString kConvertBeforeSaving =
    QStringLiteral("This file is an SMD dump. Convert it with \"SMD -> BIN\" first; "
                   "nothing has been saved.");

// Why `path` could not be opened: its name was not valid in the system's encoding, or else the
// file is incompatible.
QString OpenFailed(const QString& path);
// The question before a save writes over a file another program has changed.
QString ChangedOnDisk(const QString& path);
} // namespace message

// Shows `text` in a message box with the given icon and buttons and returns the button pressed.
QMessageBox::StandardButton ShowMessage(const QString& text,
                                        QMessageBox::Icon icon = QMessageBox::Information,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Replaces the message box: the handler gets text, icon and buttons and returns the answer. An
// empty handler restores the message box.
using MessageHandler = std::function<QMessageBox::StandardButton(
    const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)>;
void SetMessageHandler(MessageHandler handler);

} // namespace halvard
