#pragma once
// The few file-system calls that differ by system: for the checked writer (FileWriter.h), making
// a file's data and a folder's entries durable, replacing a file by renaming another over it,
// and claims that tell a temporary being written from one an ended writer left behind; for the
// readers and the command line, a file's identity and whether an argument's name arrived whole.
// FileSystemLinux.cpp is the POSIX form, FileSystemWindows.cpp the Windows form; nothing else
// asks which system it runs on.

#include <QString>
#include <QtGlobal>

#include <optional>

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

} // namespace desktop::filesystem
