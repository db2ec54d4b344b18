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

std::optional<FileIdentity> IdentityOf(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    // No access is asked for: the handle only reads the file's identity, and a folder needs
    // FILE_FLAG_BACKUP_SEMANTICS to be opened at all.
    const HANDLE handle =
        ::CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), 0,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(handle, &information) != 0;
    ::CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        (quint64{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

// Qt reads the arguments from the wide command line on Windows, so every name arrives whole.
bool ArgumentKeepsItsName(const char*) {
    return true;
}

} // namespace desktop::filesystem
