#pragma once
// How the dialogs that open a file hand it to the main window to become the open image.

#include "core/EditorState.h"

#include <functional>

namespace halvard {

// Opens a file into `next`, a copy of the editor state; true when it worked.
using ImageOpen = std::function<bool(EditorState& next)>;

// Runs `open` and, when it worked, makes its state the open one (MainWindow::replaceImage):
// the windows over the image it replaces are closed first. False, with the open image left as
// it was, when `open` failed.
using ReplaceImage = std::function<bool(const ImageOpen& open)>;

} // namespace halvard
