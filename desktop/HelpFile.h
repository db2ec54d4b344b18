#pragma once
// Reading a help text file, the same in both programs.

#include <QString>

namespace desktop {

// The file's lines, each followed by CR LF (an empty file gives an empty text). When the file
// is missing or cannot be read, one line naming the file instead.
QString ReadHelpFile(const QString& path);

} // namespace desktop
