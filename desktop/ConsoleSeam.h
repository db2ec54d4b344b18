#pragma once
// The one console call that differs by system. ConsoleLinux.cpp is the POSIX form,
// ConsoleWindows.cpp the Windows form.

namespace desktop::console {

// Makes the standard output pass bytes through as they are. On Windows the C runtime opens it
// in text mode, which writes every "\n" as "\r\n", so that the compare's CSV lines, which end in
// "\r\n" already, would end in "\r\r\n"; elsewhere every output passes bytes through.
void PassBytesThroughStandardOutput();

} // namespace desktop::console
