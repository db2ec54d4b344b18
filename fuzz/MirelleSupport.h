// What the Mirelle targets share: a file that lives in memory (memfd), so that the editors'
// RomFile reads and writes it through its ordinary path with no disk behind it.
#pragma once

#include "FuzzSupport.h"

#include <QString>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <span>

namespace fuzz {

class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("fuzz-rom", 0)) {
        Require(fd_ >= 0, "no memory file can be made");
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { close(fd_); }

    // The path RomFile opens; it names this file for as long as the file is open here.
    QString Path() const { return QStringLiteral("/proc/self/fd/%1").arg(fd_); }

    // Makes the file `size` zero bytes, then puts `bytes` at `offset` (as far as the size goes).
    void Reset(std::size_t size, std::size_t offset, std::span<const std::uint8_t> bytes) {
        Require(ftruncate(fd_, 0) == 0 && ftruncate(fd_, static_cast<off_t>(size)) == 0,
                "the memory file cannot be resized");
        if (offset >= size)
            return;
        const std::size_t count = std::min(bytes.size(), size - offset);
        Require(pwrite(fd_, bytes.data(), count, static_cast<off_t>(offset)) ==
                    static_cast<ssize_t>(count),
                "the memory file cannot be written");
    }

    Bytes Contents() const {
        struct stat info {};
        Require(fstat(fd_, &info) == 0, "the memory file cannot be measured");
        Bytes bytes(static_cast<std::size_t>(info.st_size));
        Require(pread(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
                "the memory file cannot be read");
        return bytes;
    }

private:
    int fd_;
};

// The file's expected contents: `size` zero bytes with `bytes` at `offset`.
inline Bytes Placed(std::size_t size, std::size_t offset, std::span<const std::uint8_t> bytes) {
    Bytes file(size);
    for (std::size_t i = 0; i < bytes.size() && offset + i < size; ++i)
        file[offset + i] = bytes[i];
    return file;
}

} // namespace fuzz
