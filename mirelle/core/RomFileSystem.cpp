#include "RomFileSystem.h"

#include <FileSystemSeam.h>

#include <QFile>

#ifdef Q_OS_WIN
#include <io.h>
#include <sys/stat.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mirelle::filesystem {

#ifndef Q_OS_WIN

namespace {

QString SystemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

FileState FromStat(const struct stat& status) {
    FileState state;
    const mode_t mode = status.st_mode;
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
        const int code = errno;
        if (reason)
            *reason = SystemReason(code);
        FileState state;
        state.kind = code == ENOENT ? Kind::Missing : Kind::Unknown;
        return state;
    }
    return FromStat(status);
}

FileState StateOfHandle(int handle) {
    struct stat status {};
    if (::fstat(handle, &status) != 0)
        return {};
    return FromStat(status);
}

bool ReadAt(int handle, qint64 offset, char* data, qint64 length, QString* reason) {
    while (length > 0) {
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

bool WriteAt(int handle, qint64 offset, const char* data, qint64 length, QString* reason,
             qint64* done) {
    if (done)
        *done = 0;
    while (length > 0) {
        const ssize_t put = ::pwrite(handle, data, static_cast<size_t>(length), offset);
        if (put < 0 && errno == EINTR)
            continue;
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

#else

// Windows: the kinds and sizes come from the C runtime; identity, durability and positioned
// writes are not done yet, so the in-place writes there are refused rather than left unsafe.
FileState StateOfPath(const QString& path, QString* reason) {
    struct _stat64 status {};
    FileState state;
    if (::_wstat64(reinterpret_cast<const wchar_t*>(path.utf16()), &status) != 0) {
        if (reason)
            *reason = QStringLiteral("the file cannot be found");
        state.kind = Kind::Missing;
        return state;
    }
    state.kind = (status.st_mode & _S_IFDIR)   ? Kind::Folder
                 : (status.st_mode & _S_IFREG) ? Kind::Regular
                                               : Kind::Other;
    state.size = status.st_size;
    state.links = 1;
    return state;
}

FileState StateOfHandle(int) {
    FileState state;
    state.kind = Kind::Regular;
    state.links = 1;
    return state;
}

bool ReadAt(int, qint64, char*, qint64, QString* reason) {
    *reason = QStringLiteral("not supported on this system yet");
    return false;
}

bool WriteAt(int, qint64, const char*, qint64, QString* reason, qint64* done) {
    if (done)
        *done = 0;
    *reason = QStringLiteral("not supported on this system yet");
    return false;
}

#endif

// Making bytes durable is the checked writer's seam, the same for every file either program
// writes.
bool SyncFile(int handle, QString* reason) {
    *reason = desktop::filesystem::SyncFile(handle);
    return reason->isEmpty();
}

bool SyncFolder(const QString& folder, QString* reason) {
    *reason = desktop::filesystem::SyncFolder(folder);
    return reason->isEmpty();
}

} // namespace mirelle::filesystem
