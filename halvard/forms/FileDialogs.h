#pragma once
// Every file dialog of HalvardEdit goes through ChooseFile, so that tests can answer it in place
// of the modal dialog.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace halvard {

enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString caption;
    // Qt name filters ("BPS patch (*.bps)"); the first is selected at first. A save dialog adds
    // the selected filter's suffix to a name typed without one.
    QStringList filters;
    // The folder the dialog starts in; empty: the system's choice.
    QString start;
};

// The chosen path, or an empty text when the user cancels.
QString ChooseFile(QWidget* parent, const FileDialogRequest& request);

// Replaces the dialog: the handler gets the request and returns the path. An empty handler
// restores the dialog.
using FileDialogHandler = std::function<QString(const FileDialogRequest& request)>;
void SetFileDialogHandler(FileDialogHandler handler);

} // namespace halvard
