#include "SystemFiles.h"

#include <windows.h>

namespace desktop::system {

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

} // namespace desktop::system
