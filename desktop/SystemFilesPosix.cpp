/*
 * Tells files apart by device and inode number, and checks program arguments by a decoding round
 * trip.
 */
#include "SystemFiles.h"

#include <QByteArray>
#include <QFile>

#include <sys/stat.h>

namespace desktop::system {

std::optional<FileIdentity> IdentityOf(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    // Inode numbers repeat across file systems, so the device number must go along.
    return FileIdentity{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

bool ArgumentKeepsItsName(const char* argument) {
    const QByteArray bytes(argument);
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

} // namespace desktop::system
