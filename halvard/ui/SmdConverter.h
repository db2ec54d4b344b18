#pragma once
// The converter dialog: turns the open SMD dump into a raw image, written to the path in Text1,
// which then becomes the open image.

#include "ReplaceImage.h"
#include "core/EditorState.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QLineEdit;
class QPushButton;

namespace halvard {

class SmdConverter : public QDialog {
    Q_OBJECT
public:
    // Reads the open file from disk as it is now: edits made to the image before converting are
    // not carried over. Text1 starts as the open file's path ending in ".bin". The converted
    // image becomes the open one through `replace`.
    SmdConverter(const EditorState& state, ReplaceImage replace, QWidget* parent = nullptr);

private:
    void convert();

    ReplaceImage replace;
    // The dump as read when the dialog opened; empty when the file could not be read.
    std::vector<std::uint8_t> dump;
    QString readError;
    QLineEdit* text1;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
};

} // namespace halvard
