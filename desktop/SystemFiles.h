#pragma once
// What the file system answers differently on each system, in one place: SystemFilesPosix.cpp
// is the form for Linux and the other Unix systems, SystemFilesWindows.cpp the form for
// Windows; the build compiles the one of its target.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace desktop::system {

// Which file a name leads to, whatever the spelling: two names of one file (through symbolic
// links, hard links, "..") have the same identity.
struct FileIdentity {
    quint64 volume = 0;
    quint64 file = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file `path` leads to, links followed; nothing when there is no such file
// or the system cannot tell. A FIFO is not opened to find out.
std::optional<FileIdentity> IdentityOf(const QString& path);

// True when an argument the program was started with reaches it as the same name: its bytes are
// valid in the system's encoding. Bytes that are not become U+FFFD in the QString, which then
// names another file or none.
bool ArgumentKeepsItsName(const char* argument);

} // namespace desktop::system
