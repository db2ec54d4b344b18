// BPS: "BPS1", source size, target size, metadata size, metadata, actions, then the CRC-32s of
// source, target and patch (little-endian). Numbers are the format's variable-length integers;
// an action is a number whose low two bits are its kind and the rest its length - 1.
#include "Internal.h"

#include <algorithm>

namespace romkit {

namespace {

using detail::Hex;

// The values are the low two bits of an action number, so the switch on `action & 3` in RunActions
// covers the four possible cases.
enum ActionKind : std::uint64_t { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

constexpr std::size_t kMagicSize = 4;
constexpr std::size_t kFooterSize = 12;

// Seven bits go into a byte, lowest first, and 0x80 marks the last byte. Taking 1 off what is left
// gives each number a single encoding: 127 is FF, and 128 is 00 80, since its remaining 1 drops to
// 0 before the second byte.
void AppendNumber(Bytes& out, std::uint64_t n) {
    for (;;) {
        const std::uint8_t x = n & 0x7F;
        n >>= 7;
        if (n == 0) {
            out.push_back(0x80 | x);
            return;
        }
        out.push_back(x);
        --n;
    }
}

// Must step as AppendNumber does, the decrement included, because the sizes are used to weigh
// actions before they are written. One byte holds up to 127, two bytes 128 to 16511.
std::size_t NumberSize(std::uint64_t n) {
    std::size_t size = 1;
    while (n >>= 7) {
        --n;
        ++size;
    }
    return size;
}

std::uint64_t ActionNumber(std::uint64_t kind, std::size_t length) {
    // `length` must be at least 1, as 0 would wrap. A TargetRead of 5 bytes gives 4 << 2 | 1 = 17.
    return static_cast<std::uint64_t>(length - 1) << 2 | kind;
}

// A copy's move from `position` to `from`: the distance shifted left, its sign in bit 0.
std::uint64_t OffsetNumber(std::size_t position, std::size_t from) {
    // From 10 to 7 gives 3 << 1 | 1 = 7; from 7 to 10 gives 6. Staying in place gives 0.
    return from >= position ? std::uint64_t{from - position} << 1
                            : std::uint64_t{position - from} << 1 | 1;
}

void AppendLittleEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t LittleEndian32(ByteSpan bytes) {
    // Needs at least four bytes. The top one is widened to unsigned first, since a byte of 0x80 or
    // more shifted by 24 does not fit an int.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool Unchanged(ByteSpan source, ByteSpan target, std::size_t at) {
    // Target bytes past the source's end count as changed, so a longer target has its tail written
    // out.
    return at < source.size() && source[at] == target[at];
}

// The action area of a patch (between the metadata and the CRCs), read front to back; every
// read is checked against its end.
class BpsReader {
public:
    explicit BpsReader(ByteSpan bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ == bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - at_; }

    // False when the number runs past the end or does not fit 64 bits.
    bool Number(std::uint64_t& n) {
        n = 0;
        std::uint64_t shift = 1;
        for (;;) {
            if (AtEnd())
                return false;
            const std::uint8_t x = bytes_[at_++];
            std::uint64_t part;
            if (__builtin_mul_overflow(std::uint64_t{x & 0x7Fu}, shift, &part) ||
                __builtin_add_overflow(n, part, &n))
                return false;
            if (x & 0x80)
                return true;
            // Checked before the shift, which would otherwise drop bits off the top unnoticed.
            if (shift > (UINT64_MAX >> 7))
                return false;
            shift <<= 7;
            // Puts back the 1 that AppendNumber took off: for 00 80 the first byte adds 0, this
            // adds 128, and the last byte adds 0.
            if (__builtin_add_overflow(n, shift, &n))
                return false;
        }
    }
    // Makes no check of its own: callers compare `count` with Left() first. What it returns is a
    // view into the patch, not a copy.
    ByteSpan Take(std::size_t count) {
        const ByteSpan taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }

private:
    ByteSpan bytes_;
    std::size_t at_ = 0;
};

Result<Bytes> Refuse(std::string message) {
    return Result<Bytes>::Failure(std::move(message));
}

const char* const kMalformed = "The BPS patch is damaged: ";

// Moves a copy position by the signed offset a copy action carries; false when it leaves
// [0, limit].
bool MovePosition(std::size_t& position, std::uint64_t encoded, std::size_t limit) {
    const std::uint64_t distance = encoded >> 1;
    if (encoded & 1) {
        if (distance > position)
            return false;
        position -= distance;
    } else {
        // `position` must not exceed `limit`, or this would wrap. RunActions keeps to that: a
        // source position ends within the source, a target position within what is written.
        if (distance > limit - position)
            return false;
        position += distance;
    }
    return true;
}

// Runs the actions into `out` (already sized to the target). Empty on success, else what was
// wrong.
std::string RunActions(BpsReader& in, ByteSpan source, Bytes& out) {
    std::size_t written = 0;
    std::size_t sourcePosition = 0;
    std::size_t targetPosition = 0;
    while (!in.AtEnd()) {
        std::uint64_t action;
        if (!in.Number(action))
            return "an action is cut off or too large.";
        const std::uint64_t length = (action >> 2) + 1;
        // Compared with the room left rather than by adding, so that a huge length cannot
        // overflow. `written` stays within the output, so the subtraction does not wrap.
        if (length > out.size() - written)
            return "an action writes past the end of the patched file.";
        const std::size_t at = written;
        switch (action & 3) {
        case SourceRead:
            // The source may be shorter than the target. The first test keeps the subtraction in
            // the second from wrapping.
            if (length > source.size() || at > source.size() - length)
                return "an action reads past the end of the clean file.";
            std::copy_n(source.begin() + at, length, out.begin() + at);
            break;
        case TargetRead:
            if (length > in.Left())
                return "an action's data is cut off.";
            // Take also moves the reader past the data, so that the next number read is the next
            // action.
            std::ranges::copy(in.Take(length), out.begin() + at);
            break;
        case SourceCopy: {
            std::uint64_t offset;
            if (!in.Number(offset))
                return "a copy offset is cut off or too large.";
            if (!MovePosition(sourcePosition, offset, source.size()) ||
                length > source.size() - sourcePosition)
                return "a copy reads outside the clean file.";
            std::copy_n(source.begin() + sourcePosition, length, out.begin() + at);
            // The next source copy's offset counts from the end of this one, not from its start.
            // BpsWriter::Offset keeps the same count, and the two must agree.
            sourcePosition += length;
            break;
        }
        case TargetCopy: {
            std::uint64_t offset;
            if (!in.Number(offset))
                return "a copy offset is cut off or too large.";
            // Byte by byte: each byte read must already be written, so a copy may overlap itself.
            if (!MovePosition(targetPosition, offset, at) || targetPosition >= at)
                return "a copy reads a part of the patched file not yet written.";
            // With `at` 2, a target position of 0 and a length of 4, "AB" grows to "ABABAB": the
            // third byte copied is the first one written here. A block copy would not promise
            // that.
            for (std::size_t i = 0; i < length; ++i)
                out[at + i] = out[targetPosition + i];
            targetPosition += length;
            break;
        }
        }
        written += length;
    }
    // The checks in the loop stop actions that write too much; this one catches those that write
    // too little.
    if (written != out.size())
        return "its actions end before the patched file is complete.";
    return {};
}

} // namespace

namespace detail {

// Leaves the patch ready for actions, which must then be added in target order and cover the whole
// target before Finish.
BpsWriter::BpsWriter(ByteSpan source, ByteSpan target, std::string_view metadata)
    : source_(source), target_(target), patch_{'B', 'P', 'S', '1'} {
    AppendNumber(patch_, source.size());
    AppendNumber(patch_, target.size());
    AppendNumber(patch_, metadata.size());
    AppendText(patch_, metadata);
}

void BpsWriter::Action(std::uint64_t kind, std::size_t length) {
    AppendNumber(patch_, ActionNumber(kind, length));
    // `written_` is the target position the next action starts at, so callers give lengths but no
    // target position.
    written_ += length;
}

// Call it right after Action, as the reader expects the offset behind the action number.
// `position` ends behind the copied stretch, where RunActions leaves its own.
void BpsWriter::Offset(std::size_t& position, std::size_t from, std::size_t length) {
    AppendNumber(patch_, OffsetNumber(position, from));
    position = from + length;
}

void BpsWriter::SourceRead(std::size_t length) {
    Action(romkit::SourceRead, length);
}

void BpsWriter::TargetRead(std::size_t length) {
    // Taken before Action, which moves `written_` past these bytes.
    const auto data = target_.subspan(written_, length);
    Action(romkit::TargetRead, length);
    patch_.insert(patch_.end(), data.begin(), data.end());
}

void BpsWriter::SourceCopy(std::size_t from, std::size_t length) {
    Action(romkit::SourceCopy, length);
    Offset(sourcePosition_, from, length);
}

void BpsWriter::TargetCopy(std::size_t from, std::size_t length) {
    Action(romkit::TargetCopy, length);
    Offset(targetPosition_, from, length);
}

// Call once, last: the patch is moved out. The order of the lines matters, since the third CRC
// covers everything before it, the other two CRCs included.
Bytes BpsWriter::Finish() {
    AppendLittleEndian32(patch_, Crc32(source_));
    AppendLittleEndian32(patch_, Crc32(target_));
    AppendLittleEndian32(patch_, Crc32(patch_));
    return std::move(patch_);
}

std::size_t BpsWriter::ActionSize(std::size_t length) {
    // Kind 0 stands for all four, because the size of a number changes only at multiples of 4
    // (128, 16512). Lengths up to 32 take one byte, as 31 << 2 | 3 is 127; 33 takes two.
    return NumberSize(ActionNumber(0, length));
}

// `position` is the writer's current position for that kind of copy, so the same copy costs less
// when it starts near the end of the previous one.
std::size_t BpsWriter::CopySize(std::size_t length, std::size_t position, std::size_t from) {
    return ActionSize(length) + NumberSize(OffsetNumber(position, from));
}

} // namespace detail

// Cuts the target into runs that equal the source in place and runs that do not. Source "abcd" and
// target "abXdE" give a SourceRead of 2, a TargetRead of 1 (X), a SourceRead of 1 and a TargetRead
// of 1 (E).
Result<Bytes> CreateLinearBps(ByteSpan source, ByteSpan target, std::string_view metadata) {
    detail::BpsWriter patch(source, target, metadata);
    std::size_t at = 0;
    while (at < target.size()) {
        const bool unchanged = Unchanged(source, target, at);
        std::size_t end = at;
        // True at least once, as `end` starts at `at`; so no run is empty and the outer loop moves
        // on.
        while (end < target.size() && Unchanged(source, target, end) == unchanged)
            ++end;
        if (unchanged)
            patch.SourceRead(end - at);
        else
            patch.TargetRead(end - at);
        at = end;
    }
    return Result<Bytes>::Success(patch.Finish());
}

Result<Bytes> CreateBps(ByteSpan source, ByteSpan target, std::string_view metadata) {
    Result<Bytes> linear = CreateLinearBps(source, target, metadata);
    std::optional<Bytes> copies = detail::CreateBpsWithCopies(source, target, metadata);
    // The greedy copies are not sure to be shorter, so the sizes decide, and a tie goes to the
    // linear patch. That one also serves when the copies give nothing, for instance when the files
    // are too large to sort.
    if (copies && copies->size() < linear.value().size())
        return Result<Bytes>::Success(std::move(*copies));
    return linear;
}

Result<Bytes> ApplyBps(ByteSpan source, ByteSpan patch) {
    if (!detail::StartsWith(patch, "BPS1"))
        return Refuse("This file is not a BPS patch.");
    // The 3 is one byte for each of the header's sizes, which makes 19 bytes the least. Passing
    // this also keeps the subtractions below from wrapping.
    if (patch.size() < kMagicSize + 3 + kFooterSize)
        return Refuse("The BPS patch is truncated: it is too short to hold its checksums.");
    const ByteSpan body = patch.first(patch.size() - 4);
    const ByteSpan footer = patch.last(kFooterSize);
    // Checked before the header is read, so that a damaged patch is reported as damaged and not as
    // made for another ROM.
    if (Crc32(body) != LittleEndian32(footer.subspan(8)))
        return Refuse("The BPS patch is truncated or damaged: its own checksum does not match.");

    // Ends before the footer, so the reader's AtEnd means the end of the actions.
    BpsReader in(patch.subspan(kMagicSize, patch.size() - kMagicSize - kFooterSize));
    std::uint64_t sourceSize, targetSize, metadataSize;
    if (!in.Number(sourceSize) || !in.Number(targetSize) || !in.Number(metadataSize) ||
        metadataSize > in.Left())
        return Refuse(std::string(kMalformed) + "its header is cut off.");
    in.Take(metadataSize);

    const std::uint32_t sourceCrc = LittleEndian32(footer);
    if (sourceSize != source.size())
        return Refuse("This patch was made for another ROM: it expects a clean ROM of " +
                      std::to_string(sourceSize) + " bytes, this one has " +
                      std::to_string(source.size()) + ".");
    if (Crc32(source) != sourceCrc)
        return Refuse("This patch was made for another ROM: the clean ROM's CRC-32 is " +
                      Hex(Crc32(source), 8) + ", the patch expects " + Hex(sourceCrc, 8) + ".");
    // The size comes from the patch, so it is limited before memory is taken for it.
    if (targetSize > kBpsTargetLimit)
        return Refuse("The BPS patch would make a file of " + std::to_string(targetSize) +
                      " bytes, more than the 64 MiB this program handles.");

    Bytes out(targetSize);
    if (const std::string fault = RunActions(in, source, out); !fault.empty())
        return Refuse(kMalformed + fault);
    const std::uint32_t targetCrc = LittleEndian32(footer.subspan(4));
    if (Crc32(out) != targetCrc)
        return Refuse("The patched ROM fails the patch's check: its CRC-32 is " +
                      Hex(Crc32(out), 8) + ", the patch expects " + Hex(targetCrc, 8) + ".");
    return Result<Bytes>::Success(std::move(out));
}

} // namespace romkit
