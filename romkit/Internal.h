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

// A little-endian 32-bit word, as the CRC-32s that end a BPS or UPS patch are stored.
inline std::uint32_t LittleEndian32(ByteSpan bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Reads the variable-length numbers of BPS and UPS and the bytes between them, front to back;
// every read is checked against the end.
class NumberReader {
public:
    explicit NumberReader(ByteSpan bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ == bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - at_; }

    // False when the number runs past the end or does not fit 64 bits.
    bool Number(std::uint64_t& n);
    // The next byte; only when !AtEnd().
    std::uint8_t Byte() { return bytes_[at_++]; }
    ByteSpan Take(std::size_t count) {
        const ByteSpan taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }

private:
    ByteSpan bytes_;
    std::size_t at_ = 0;
};

// What a BPS or UPS patch says before its data: the two sizes and the three CRC-32s of its
// footer, whose own CRC is checked; `data` is what lies between the header and the footer.
struct SizedPatch {
    std::uint64_t sourceSize = 0;
    std::uint64_t targetSize = 0;
    std::uint32_t sourceCrc = 0;
    std::uint32_t targetCrc = 0;
    std::uint32_t patchCrc = 0;
    ByteSpan data;
};
// `name` is "BPS" or "UPS", whose magic is `name` followed by "1". Refuses a patch too short for
// its footer, whose own CRC does not match, or whose sizes are cut off.
Result<SizedPatch> ReadSizedPatch(ByteSpan patch, std::string_view name);

// Why `source` is not the file a patch expects: its size and CRC-32 against the patch's.
std::string AnotherRom(std::uint64_t expectedSize, std::uint32_t expectedCrc, ByteSpan source);

// The details of a BPS or UPS patch that its sizes and footer give.
PatchInfo SizedPatchInfo(PatchFormat format, const SizedPatch& sized);

// ReadPatchInfo for each format, once the magic has chosen it.
Result<PatchInfo> ReadIpsInfo(ByteSpan patch);
Result<PatchInfo> ReadBpsInfo(ByteSpan patch);
Result<PatchInfo> ReadUpsInfo(ByteSpan patch);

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
