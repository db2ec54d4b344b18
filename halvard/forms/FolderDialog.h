#pragma once
// Choosing a folder goes through ChooseFolder, so that tests can answer in place of the modal
// dialog.

#include <QString>

#include <functional>

class QWidget;

namespace halvard {

// Asks for a folder, starting in `start`; gives the chosen folder, or an empty text when the
// user cancels.
QString ChooseFolder(QWidget* parent, const QString& title, const QString& start);

// Replaces the dialog: the handler gets the title and the start folder and returns the answer.
// An empty handler restores the dialog.
using FolderHandler = std::function<QString(const QString& title, const QString& start)>;
void SetFolderHandler(FolderHandler handler);

} // namespace halvard
