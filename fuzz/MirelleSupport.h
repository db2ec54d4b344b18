// What the Mirelle targets share: a file that lives in memory (memfd), so that the editors'
// RomFile reads and writes it through its ordinary path with no disk behind it.
#pragma once

#include "FuzzSupport.h"

#include <QString>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <span>

namespace fuzz {

class MemoryFile {
public:
    // The largest file a target makes: a ROM with a copier header and a little more.
    static constexpr std::size_t kMaxSize = 8 << 20;

    MemoryFile() : fd_(memfd_create("fuzz-rom", 0)) {
        Require(fd_ >= 0, "no memory file can be made");
        map_ = static_cast<const std::uint8_t*>(
            mmap(nullptr, kMaxSize, PROT_READ, MAP_SHARED, fd_, 0));
        Require(map_ != MAP_FAILED, "the memory file cannot be mapped");
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() {
        munmap(const_cast<std::uint8_t*>(map_), kMaxSize);
        close(fd_);
    }

    // The path RomFile opens; it names this file for as long as the file is open here.
    QString Path() const { return QStringLiteral("/proc/self/fd/%1").arg(fd_); }

    // Makes the file `size` bytes long with `bytes` at `offset`, zeros behind them up to
    // offset + `region`, and zeros everywhere else. Only the region is written again: bytes
    // outside it are zero already, as no input that passed wrote there (a write there is a
    // finding and ends the run).
    void Reset(std::size_t size, std::size_t offset, std::span<const std::uint8_t> bytes,
               std::size_t region) {
        Require(size <= kMaxSize && ftruncate(fd_, static_cast<off_t>(size)) == 0,
                "the memory file cannot be resized");
        size_ = size;
        if (offset >= size)
            return;
        Bytes contents(std::min(region, size - offset));
        std::copy_n(bytes.begin(), std::min(bytes.size(), contents.size()), contents.begin());
        Require(pwrite(fd_, contents.data(), contents.size(), static_cast<off_t>(offset)) ==
                    static_cast<ssize_t>(contents.size()),
                "the memory file cannot be written");
    }

    // True when the file holds exactly `expected`, compared where the file lies in memory.
    bool Holds(const Bytes& expected) const {
        return expected.size() == size_ && std::memcmp(map_, expected.data(), size_) == 0;
    }

    // The file's bytes as they are now.
    Bytes Contents() const { return Bytes(map_, map_ + size_); }

private:
    int fd_;
    const std::uint8_t* map_ = nullptr;
    std::size_t size_ = 0;
};

// The file's expected contents: `size` zero bytes with `bytes` at `offset`.
inline Bytes Placed(std::size_t size, std::size_t offset, std::span<const std::uint8_t> bytes) {
    Bytes file(size);
    for (std::size_t i = 0; i < bytes.size() && offset + i < size; ++i)
        file[offset + i] = bytes[i];
    return file;
}

} // namespace fuzz
