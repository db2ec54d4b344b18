#include "RomFileSystem.h"

#include <QDir>

#include <algorithm>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

// The Windows form: a file's identity is its volume's serial number and its file index, as
// GetFileInformationByHandle gives them; the C runtime's st_ino is always 0 there, so it would
// take every file for every other. Positioned reads and writes go through an OVERLAPPED offset.
namespace mirelle::filesystem {

namespace {

QString SystemReason(DWORD code) {
    return qt_error_string(static_cast<int>(code));
}

HANDLE HandleOf(int handle) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(handle));
}

Kind KindOf(HANDLE file, const BY_HANDLE_FILE_INFORMATION& information) {
    switch (::GetFileType(file)) {
    case FILE_TYPE_DISK:
        return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder
                                                                         : Kind::Regular;
    case FILE_TYPE_CHAR:
        return Kind::Device;
    case FILE_TYPE_PIPE:
        return Kind::Fifo;
    default:
        return Kind::Other;
    }
}

FileState StateOf(HANDLE file) {
    FileState state;
    BY_HANDLE_FILE_INFORMATION information{};
    if (file == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(file, &information)) {
        // A console or pipe has no file information; its kind alone is known.
        if (file != INVALID_HANDLE_VALUE && ::GetFileType(file) != FILE_TYPE_DISK)
            state.kind = KindOf(file, information);
        return state;
    }
    state.kind = KindOf(file, information);
    state.device = information.dwVolumeSerialNumber;
    state.inode = (quint64{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
    state.size =
        static_cast<qint64>((quint64{information.nFileSizeHigh} << 32) | information.nFileSizeLow);
    state.links = information.nNumberOfLinks;
    // A file deleted while open keeps its last name until the last handle closes; it counts as
    // having none, as on POSIX.
    FILE_STANDARD_INFO standard{};
    if (::GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard) &&
        standard.DeletePending)
        state.links = 0;
    return state;
}

OVERLAPPED At(qint64 offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<quint64>(offset) & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<quint64>(offset) >> 32);
    return at;
}

// One call moves at most this much, so that the length fits a DWORD.
constexpr qint64 kLargestTransfer = 1 << 30;

} // namespace

FileState StateOfPath(const QString& path, QString* reason) {
    // No access is asked for: the handle only reads what the file is, and a folder needs
    // FILE_FLAG_BACKUP_SEMANTICS to be opened at all. Every sharing mode is granted, so that
    // asking disturbs no one who has the file open.
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE file =
        ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        if (reason)
            *reason = SystemReason(code);
        FileState state;
        state.kind = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? Kind::Missing
                                                                                  : Kind::Unknown;
        return state;
    }
    const FileState state = StateOf(file);
    ::CloseHandle(file);
    return state;
}

bool OpenInPlace(QFile& file, const QString& path, QString* reason) {
    // QFile would deny other programs the right to rename or delete the file while it is open;
    // the handle made here grants it, so that the ROM is replaced behind the program's back as
    // on POSIX, and the identity check refuses to write into it, instead of the other program's
    // save failing.
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        *reason = SystemReason(::GetLastError());
        return false;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        *reason = QStringLiteral("the file cannot be opened");
        return false;
    }
    if (file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return true;
    ::_close(fd);
    *reason = file.errorString();
    return false;
}

FileState StateOfHandle(int handle) {
    return StateOf(HandleOf(handle));
}

bool ReadAt(int handle, qint64 offset, char* data, qint64 length, QString* reason) {
    while (length > 0) {
        OVERLAPPED at = At(offset);
        DWORD got = 0;
        if (!::ReadFile(HandleOf(handle), data,
                        static_cast<DWORD>(std::min(length, kLargestTransfer)), &got, &at)) {
            const DWORD code = ::GetLastError();
            *reason = code == ERROR_HANDLE_EOF ? QStringLiteral("the file ends too soon")
                                               : SystemReason(code);
            return false;
        }
        if (got == 0) {
            *reason = QStringLiteral("the file ends too soon");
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
        OVERLAPPED at = At(offset);
        DWORD put = 0;
        if (!::WriteFile(HandleOf(handle), data,
                         static_cast<DWORD>(std::min(length, kLargestTransfer)), &put, &at)) {
            *reason = SystemReason(::GetLastError());
            return false;
        }
        if (put == 0) {
            *reason = QStringLiteral("no byte could be written");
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
