// Helpers the patch readers and writers share; not part of the library's interface.
#pragma once

#include "Romkit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace romkit::detail {

// "0x454F46" style, at least `digits` hex digits.
std::string Hex(std::uint64_t value, int digits);

bool StartsWith(ByteSpan bytes, std::string_view magic);

inline void AppendText(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Writes a BPS patch front to back: the header on construction, then actions that together
// produce the target in order, then the three CRC-32s. It keeps the two copy positions, so a
// copy is given by where it reads from and the writer encodes the relative move.
class BpsWriter {
public:
    BpsWriter(ByteSpan source, ByteSpan target, std::string_view metadata);

    void SourceRead(std::size_t length);
    void TargetRead(std::size_t length); // the next `length` target bytes, as they are
    void SourceCopy(std::size_t from, std::size_t length);
    void TargetCopy(std::size_t from, std::size_t length);

    // Where a copy continuing the last one would read from.
    std::size_t SourcePosition() const { return sourcePosition_; }
    std::size_t TargetPosition() const { return targetPosition_; }

    Bytes Finish();

    // The bytes an action of `length` bytes takes, without its data; for a copy with the offset
    // that moves from `position` to `from`.
    static std::size_t ActionSize(std::size_t length);
    static std::size_t CopySize(std::size_t length, std::size_t position, std::size_t from);

private:
    void Action(std::uint64_t kind, std::size_t length);
    void Offset(std::size_t& position, std::size_t from, std::size_t length);

    ByteSpan source_;
    ByteSpan target_;
    Bytes patch_;
    std::size_t written_ = 0;
    std::size_t sourcePosition_ = 0;
    std::size_t targetPosition_ = 0;
};

// A BPS patch that copies moved and repeated data; nothing when the files are too large for
// the suffix sorter, so that the caller keeps the linear patch.
std::optional<Bytes> CreateBpsWithCopies(ByteSpan source, ByteSpan target,
                                         std::string_view metadata);

} // namespace romkit::detail
