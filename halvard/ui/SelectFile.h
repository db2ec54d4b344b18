#pragma once
// The open dialog: a folder list, the .smd and .bin files of the chosen folder, and the
// buttons that open a file or make the folder the default one.

#include "ReplaceImage.h"
#include "core/EditorState.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace halvard {

class SelectFile : public QDialog {
    Q_OBJECT
public:
    // Starts in the folder of the image opened last, else in state.defaultPath, else in the
    // user's home. The chosen file is opened through `replace`; the dialog then closes.
    SelectFile(const EditorState& state, ReplaceImage replace, QWidget* parent = nullptr);

    // Lists `folder` in Dir1 (its parent folders, then its subfolders) and its files in File1.
    void showFolder(const QString& folder);
    // The folder File1 shows.
    QString folder() const { return shownFolder; }

private:
    void showFiles(const QString& folder);
    void openSelectedFile();
    void setDefaultPath();

    const EditorState& state;
    ReplaceImage replace;
    QString shownFolder;
    QListWidget* dir1;
    QListWidget* file1;
    QPushButton* cmdDefault;
    QPushButton* cmdOpen;
    QPushButton* cmdCancel;
};

} // namespace halvard
