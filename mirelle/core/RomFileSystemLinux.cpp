/*
 * Answers what a path or descriptor refers to and moves bytes at explicit offsets, using stat,
 * fstat, pread and pwrite. Both state queries go through FromStat, so a path and an open handle
 * can be compared field by field. OpenInPlace supplies a QFile whose descriptor the positioned
 * calls can use directly. Failures come back as return values, with the system's text in `reason`
 * where the function takes one.
 */
#include "RomFileSystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The POSIX form: identity from st_dev and st_ino, positioned reads and writes with pread and
// pwrite, which leave the file's position alone.
namespace mirelle::filesystem {

namespace {

QString SystemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

FileState FromStat(const struct stat& status) {
    FileState state;
    const mode_t mode = status.st_mode;
    // There is no case for symbolic links, because stat has already followed them.
    state.kind = S_ISREG(mode)                      ? Kind::Regular
                 : S_ISDIR(mode)                    ? Kind::Folder
                 : S_ISFIFO(mode)                   ? Kind::Fifo
                 : (S_ISCHR(mode) || S_ISBLK(mode)) ? Kind::Device
                 : S_ISSOCK(mode)                   ? Kind::Socket
                                                    : Kind::Other;
    state.device = static_cast<quint64>(status.st_dev);
    state.inode = static_cast<quint64>(status.st_ino);
    state.size = static_cast<qint64>(status.st_size);
    state.links = static_cast<quint64>(status.st_nlink);
    return state;
}

} // namespace

FileState StateOfPath(const QString& path, QString* reason) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // Saved at once, since building the message may overwrite errno.
        const int code = errno;
        if (reason)
            *reason = SystemReason(code);
        FileState state;
        state.kind = code == ENOENT ? Kind::Missing : Kind::Unknown;
        return state;
    }
    return FromStat(status);
}

bool OpenInPlace(QFile& file, const QString& path, QString* reason) {
    file.setFileName(path);
    // ExistingOnly keeps a missing path from being created as an empty file; Unbuffered keeps
    // QFile from holding data that pread and pwrite on the same descriptor would bypass.
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return true;
    *reason = file.errorString();
    return false;
}

FileState StateOfHandle(int handle) {
    struct stat status {};
    // On failure the defaults come back: kind Unknown, size 0 and links 0.
    if (::fstat(handle, &status) != 0)
        return {};
    return FromStat(status);
}

bool ReadAt(int handle, qint64 offset, char* data, qint64 length, QString* reason) {
    while (length > 0) {
        // A short read is continued: if 60 of 100 bytes arrive, the next call asks for 40 at
        // offset + 60. Zero means the end of the file.
        const ssize_t got = ::pread(handle, data, static_cast<size_t>(length), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            *reason = got < 0 ? SystemReason(errno) : QStringLiteral("the file ends too soon");
            return false;
        }
        data += got;
        offset += got;
        length -= got;
    }
    return true;
}

// Not atomic: pieces written before a failure stay in the file. If 1000 of 4096 bytes go out and
// the next call fails, `done` holds 1000.
bool WriteAt(int handle, qint64 offset, const char* data, qint64 length, QString* reason,
             qint64* done) {
    if (done)
        *done = 0;
    while (length > 0) {
        const ssize_t put = ::pwrite(handle, data, static_cast<size_t>(length), offset);
        if (put < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too, as retrying it could loop forever.
        if (put <= 0) {
            *reason = put < 0 ? SystemReason(errno) : QStringLiteral("no byte could be written");
            return false;
        }
        data += put;
        offset += put;
        length -= put;
        if (done)
            *done += put;
    }
    return true;
}

} // namespace mirelle::filesystem
