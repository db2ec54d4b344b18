#pragma once
// What the ROM file's in-place writes need of the operating system that differs from one system
// to another: what a path names, which file a handle is, and making written bytes durable.
// RomFileSystemLinux.cpp is the POSIX form, RomFileSystemWindows.cpp the Windows form; nothing
// else asks the system itself.

#include <QFile>
#include <QString>
#include <QtGlobal>

namespace mirelle::filesystem {

enum class Kind { Missing, Regular, Folder, Fifo, Device, Socket, Other, Unknown };

// What tells one file from another on its file system, and how big it is.
struct FileState {
    Kind kind = Kind::Unknown;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    quint64 links = 0; // 0: deleted while still open
    bool SameFile(const FileState& other) const {
        return device == other.device && inode == other.inode;
    }
};

// The state of what `path` names (following links); `reason` gets the system's reason when it
// cannot be asked, and the kind is then Unknown (Missing when nothing is there).
FileState StateOfPath(const QString& path, QString* reason = nullptr);
// The state of the file open on `handle`.
FileState StateOfHandle(int handle);

// Opens the existing file `path` into `file` for unbuffered reads and writes in place; false, with
// the system's reason, when it cannot. Another program may still rename, replace or delete the
// file while it is open, as POSIX always allows: the writes then find it no longer at its name
// and refuse, where otherwise the other program would fail to save.
bool OpenInPlace(QFile& file, const QString& path, QString* reason);

// Writes the file's bytes to the disk; false, with the system's reason, when it cannot.
bool SyncFile(int handle, QString* reason);
// Writes the folder's entries to the disk, so that a file created or removed in it stays so.
bool SyncFolder(const QString& folder, QString* reason);

// Reads or writes `length` bytes at `offset` of the file open on `handle`, whatever its position;
// false, with the system's reason, when not all could be. `done` gets how many bytes were written.
bool ReadAt(int handle, qint64 offset, char* data, qint64 length, QString* reason);
bool WriteAt(int handle, qint64 offset, const char* data, qint64 length, QString* reason,
             qint64* done = nullptr);

} // namespace mirelle::filesystem
