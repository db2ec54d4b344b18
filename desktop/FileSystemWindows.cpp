#include "FileSystemSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <io.h>
#include <windows.h>

namespace desktop::filesystem {

// A file open through Qt cannot be renamed on Windows.
const bool kRenamesOpenFiles = false;

QString SyncFile(int fd) {
    return ::_commit(fd) == 0 ? QString() : qt_error_string(errno);
}

// Windows makes a rename durable with MOVEFILE_WRITE_THROUGH; there is no folder to sync.
QString SyncFolder(const QString&) {
    return {};
}

QString Rename(const QString& from, const QString& to) {
    const std::wstring source = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring target = QDir::toNativeSeparators(to).toStdWString();
    return ::MoveFileExW(source.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? QString()
               : qt_error_string(static_cast<int>(::GetLastError()));
}

// A file open in another process cannot be removed on Windows, so an open temporary is claimed
// by being open.
bool ClaimFile(int) {
    return true;
}

Claim::Claim(const QString&, int) {}

Claim::~Claim() = default;

bool RemoveUnclaimed(const QString& path) {
    return QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
}

} // namespace desktop::filesystem
