#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

// The places where Mirelle hands control to the user or to the system: message boxes, yes/no
// and other questions, the open-file, save-file and folder dialogs and the browser. Each goes
// through one function, so that tests can put a recorder in its place and never block on a modal
// dialog or start a browser.
namespace mirelle {

// Every message has one OK button.
using MessageHandler = std::function<void(QWidget* parent, QMessageBox::Icon icon,
                                          const QString& title, const QString& text)>;
void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text);
// Installs `handler` (an empty one restores the message box) and returns the one before.
MessageHandler SetMessageHandler(MessageHandler handler);

// `filter` is a list of description|patterns pairs joined by "|", patterns separated by ";";
// `initialFilter` is the 0-based pair selected at first. Gives the chosen path, or an empty
// text when the user cancels. A `title` says which file is asked for where a command asks for
// several.
using OpenFileHandler =
    std::function<QString(QWidget* parent, const QString& filter, int initialFilter)>;
QString ChooseOpenFile(QWidget* parent, const QString& filter, int initialFilter,
                       const QString& title = {});
OpenFileHandler SetOpenFileHandler(OpenFileHandler handler);

// Asks for a folder in a dialog titled `title` (the command that asks), starting in `start`;
// gives the chosen folder, or an empty text when the user cancels.
using FolderHandler = std::function<QString(QWidget* parent, const QString& start)>;
QString ChooseFolder(QWidget* parent, const QString& title, const QString& start);
FolderHandler SetFolderHandler(FolderHandler handler);

// A save dialog with the same filter list; a name typed without an extension gets the
// extension of the selected pair's first pattern. Gives the chosen path, or an empty text when
// the user cancels.
using SaveFileHandler =
    std::function<QString(QWidget* parent, const QString& filter, int initialFilter)>;
QString ChooseSaveFile(QWidget* parent, const QString& filter, int initialFilter);
SaveFileHandler SetSaveFileHandler(SaveFileHandler handler);

// A question answered by one of `buttons`; gives the button chosen. Enter presses
// `defaultButton`, whatever order the desktop puts the buttons in. Closing the box without a
// choice answers as its Cancel button (or its last button) does.
using ChoiceHandler = std::function<QMessageBox::StandardButton(
    QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)>;
QMessageBox::StandardButton AskChoice(QWidget* parent, const QString& title, const QString& text,
                                      QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton);
ChoiceHandler SetChoiceHandler(ChoiceHandler handler);

// A question with Yes and No buttons; true for Yes.
using QuestionHandler =
    std::function<bool(QWidget* parent, const QString& title, const QString& text)>;
bool AskQuestion(QWidget* parent, const QString& title, const QString& text);
QuestionHandler SetQuestionHandler(QuestionHandler handler);

// Asks the system to show the page in the default browser; a failure is not reported.
using WebPageHandler = std::function<void(const QUrl& address)>;
void OpenWebPage(const QUrl& address);
WebPageHandler SetWebPageHandler(WebPageHandler handler);

// The Qt name filters for a description|patterns filter list: "All Files (*.*)|*.*" gives
// "All Files (*.*) (*)", so that files without an extension show too; the dialog shows only
// the descriptions.
QStringList DialogNameFilters(const QString& filter);

} // namespace mirelle
