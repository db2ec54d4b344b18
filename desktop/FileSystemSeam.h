#pragma once
// The few file-system calls that differ by system, for the checked writer (FileWriter.h): making
// a file's data and a folder's entries durable, replacing a file by renaming another over it,
// and claims that tell a temporary being written from one an ended writer left behind.
// FileSystemLinux.cpp is the POSIX form, FileSystemWindows.cpp the Windows form.

#include <QString>

namespace desktop::filesystem {

// Empty when the data written through `fd` has reached the disk, else the system's reason.
QString SyncFile(int fd);

// Empty when the entries of `folder` (a rename into it) have reached the disk, else the reason.
QString SyncFolder(const QString& folder);

// Puts the file `from` in the place of `to`, replacing a file there in one step. Empty when done,
// else the system's reason.
QString Rename(const QString& from, const QString& to);

// True when a file may be renamed while it is open, so that the writer keeps its claim on the
// temporary file until it has its new name; else the writer closes it first.
extern const bool kRenamesOpenFiles;

// Claims the file open as `fd` for this writer, waiting while another process holds the claim.
// False when the file was removed before the claim was taken (another process took it for an
// abandoned temporary): the writer then starts again with a new one. The claim ends with `fd`.
bool ClaimFile(int fd);

// A claim on a file or folder, held while this object lives. It waits at most `patience`
// milliseconds for another process's claim to end; held() tells whether it was taken. A path
// that cannot be opened (nothing is there) is held by no one and counts as taken.
class Claim {
public:
    explicit Claim(const QString& path, int patience = -1);
    ~Claim();
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = true;
};

// Removes the file or folder at `path` when no process holds a claim on it: a temporary whose
// writer has ended. True when it was removed.
bool RemoveUnclaimed(const QString& path);

} // namespace desktop::filesystem
