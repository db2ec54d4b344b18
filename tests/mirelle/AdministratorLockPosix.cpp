/*
 * Reads the file's inode flags, changes only the immutable bit and writes them back.
 */
#include "AdministratorLock.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace mirelle::testing {

bool LockAgainstAdministrator(const QString& path, bool on) {
    if (::geteuid() != 0)
        return false;
    // Reading access is enough for both flag requests, and O_NONBLOCK keeps a FIFO without writer
    // from blocking.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace mirelle::testing
