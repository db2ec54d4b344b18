/*
 * Makes writes and renames durable and marks files in use with exclusive flock locks. Such a lock
 * is advisory: it holds back only those who also ask for it, and it lasts until its descriptor is
 * closed. A writer and a cleanup may race for one file, so each checks after locking that the file
 * is still the one it meant.
 */
#include "FileSystemSeam.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop::filesystem {

namespace {

// Reads errno, so it must run before another call can overwrite it.
QString Reason() {
    return qt_error_string(errno);
}

// O_CLOEXEC keeps a started program from inheriting the descriptor, and with it the lock.
int OpenForClaim(const QString& path, int extraFlags) {
    int fd = -1;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | extraFlags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int LockRetrying(int fd, int operation) {
    int result = 0;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

const bool kRenamesOpenFiles = true;

QString SyncFile(int fd) {
    return ::fsync(fd) == 0 ? QString() : Reason();
}

QString SyncFolder(const QString& folder) {
    const int fd = OpenForClaim(folder, O_DIRECTORY);
    if (fd < 0)
        return Reason();
    // Some file systems cannot sync a folder at all; their renames are as durable as they get.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    // The reason is taken before close, which may change errno.
    const QString reason = synced ? QString() : Reason();
    ::close(fd);
    return reason;
}

QString Rename(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
               ? QString()
               : Reason();
}

bool ClaimFile(int fd) {
    struct stat status {};
    // RemoveUnclaimed may have unlinked the file during the wait; its link count is then 0.
    return LockRetrying(fd, LOCK_EX) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink > 0;
}

Claim::Claim(const QString& path, int patience) : fd_(OpenForClaim(path, O_NONBLOCK)) {
    if (fd_ < 0)
        return;
    if (patience < 0) {
        held_ = LockRetrying(fd_, LOCK_EX) == 0;
        return;
    }
    constexpr int kPause = 5; // milliseconds
    // A patience of 10 tries at 0, 5 and 10 milliseconds, then gives up; 0 tries once. An error
    // other than a held lock ends the loop at once.
    for (int waited = 0;; waited += kPause) {
        held_ = LockRetrying(fd_, LOCK_EX | LOCK_NB) == 0;
        if (held_ || errno != EWOULDBLOCK || waited >= patience)
            return;
        ::usleep(kPause * 1000);
    }
}

Claim::~Claim() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool RemoveUnclaimed(const QString& path) {
    const int fd = OpenForClaim(path, O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat opened {};
    struct stat named {};
    // The claim is tested on the very entry that is removed: it may have been renamed into its
    // target, and another file may have taken its name since it was opened.
    const bool unclaimed = LockRetrying(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
                           ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
                           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
    // The descriptor stays open, and the lock held, until the removal is over.
    bool removed = false;
    if (unclaimed)
        removed = S_ISDIR(opened.st_mode) ? QDir(path).removeRecursively()
                                          : ::unlink(QFile::encodeName(path).constData()) == 0;
    ::close(fd);
    return removed;
}

std::optional<FileIdentity> IdentityOf(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

bool ArgumentKeepsItsName(const char* argument) {
    const QByteArray bytes(argument);
    // A byte that cannot be decoded becomes U+FFFD, which encodes to other bytes, so the
    // comparison fails.
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

} // namespace desktop::filesystem
