#pragma once
// What the program reads before its main window opens.

#include "EditorState.h"

#include <QString>

namespace halvard {

// Reads the reference lists of DataFolder() into `state` and its defaultPath from
// Data/Defaultpath.txt (empty when that file cannot be read), then seeds the random source from
// the clock. Returns false with
// a message naming the file, the record and the problem when a list cannot be read; the program
// must not start then.
bool LoadStartUpData(EditorState& state, QString* error);

} // namespace halvard
