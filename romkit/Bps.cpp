// BPS: "BPS1", source size, target size, metadata size, metadata, actions, then the CRC-32s of
// source, target and patch (little-endian). Numbers are the format's variable-length integers;
// an action is a number whose low two bits are its kind and the rest its length - 1.
#include "Internal.h"

#include <algorithm>

namespace romkit {

namespace {

// BpsWriter has methods of the same names, so inside that class the unqualified name finds the
// method and the kind has to be written romkit::SourceRead.
enum ActionKind : std::uint64_t { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

// Seven bits a byte, lowest first, with the top bit set on the last byte. The decrement gives each
// value a single encoding: 127 is FF, 128 is 00 80.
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

// Must shift and decrement exactly as AppendNumber does, since the copy search weighs actions by
// this size. One byte reaches 127, two reach 16511.
std::size_t NumberSize(std::uint64_t n) {
    std::size_t size = 1;
    while (n >>= 7) {
        --n;
        ++size;
    }
    return size;
}

// The length must be at least 1, as 0 would wrap. A TargetRead of 5 bytes gives 4 << 2 | 1 = 17.
std::uint64_t ActionNumber(std::uint64_t kind, std::size_t length) {
    return static_cast<std::uint64_t>(length - 1) << 2 | kind;
}

// A copy's move from `position` to `from`: the distance shifted left, its sign in bit 0.
std::uint64_t OffsetNumber(std::size_t position, std::size_t from) {
    // From position 10, a copy from 14 gives 8 and one from 7 gives 7. No move gives 0.
    return from >= position ? std::uint64_t{from - position} << 1
                            : std::uint64_t{position - from} << 1 | 1;
}

void AppendLittleEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Only the source is bounds-checked, so `at` must lie inside the target. Bytes beyond the source's
// end count as changed.
bool Unchanged(ByteSpan source, ByteSpan target, std::size_t at) {
    return at < source.size() && source[at] == target[at];
}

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
        // Needs position <= limit on entry, or the subtraction wraps. Comparing before adding also
        // keeps a huge distance from overflowing the sum.
        if (distance > limit - position)
            return false;
        position += distance;
    }
    return true;
}

// Runs the actions into `out` (already sized to the target). Empty on success, else what was
// wrong.
std::string RunActions(detail::NumberReader& in, ByteSpan source, Bytes& out) {
    std::size_t written = 0;
    std::size_t sourcePosition = 0;
    std::size_t targetPosition = 0;
    while (!in.AtEnd()) {
        std::uint64_t action;
        if (!in.Number(action))
            return "an action is cut off or too large.";
        const std::uint64_t length = (action >> 2) + 1;
        // `written` never exceeds out.size(), so the subtraction cannot wrap, and each case below
        // may write `length` bytes at `at` without checking again.
        if (length > out.size() - written)
            return "an action writes past the end of the patched file.";
        const std::size_t at = written;
        switch (action & 3) {
        case SourceRead:
            // The first test keeps source.size() - length from wrapping. With 8 source bytes, 3
            // bytes at 6 are refused because 6 > 5.
            if (length > source.size() || at > source.size() - length)
                return "an action reads past the end of the clean file.";
            std::copy_n(source.begin() + at, length, out.begin() + at);
            break;
        case TargetRead:
            if (length > in.Left())
                return "an action's data is cut off.";
            std::ranges::copy(in.Take(length), out.begin() + at);
            break;
        case SourceCopy: {
            std::uint64_t offset;
            if (!in.Number(offset))
                return "a copy offset is cut off or too large.";
            // MovePosition has to run first, because the length is measured from the moved
            // position.
            if (!MovePosition(sourcePosition, offset, source.size()) ||
                length > source.size() - sourcePosition)
                return "a copy reads outside the clean file.";
            std::copy_n(source.begin() + sourcePosition, length, out.begin() + at);
            // The next offset counts from the end of this copy, as BpsWriter::Offset assumes. The
            // source and target positions move independently.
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
            // With AB written, at 2, targetPosition 0 and length 4, this yields ABABAB.
            for (std::size_t i = 0; i < length; ++i)
                out[at + i] = out[targetPosition + i];
            targetPosition += length;
            break;
        }
        }
        written += length;
    }
    // Only too few bytes can be left to catch here, since the loop refuses any excess. An empty
    // target with no actions passes.
    if (written != out.size())
        return "its actions end before the patched file is complete.";
    return {};
}

} // namespace

namespace detail {

// Writes the whole header, so actions can follow directly. Finish reads both files again for their
// CRCs, so their bytes must stay in place and unchanged until then.
BpsWriter::BpsWriter(ByteSpan source, ByteSpan target, std::string_view metadata)
    : source_(source), target_(target), patch_{'B', 'P', 'S', '1'} {
    AppendNumber(patch_, source.size());
    AppendNumber(patch_, target.size());
    AppendNumber(patch_, metadata.size());
    AppendText(patch_, metadata);
}

// Every action passes through here, which keeps `written_` at the target position the next action
// starts from.
void BpsWriter::Action(std::uint64_t kind, std::size_t length) {
    AppendNumber(patch_, ActionNumber(kind, length));
    written_ += length;
}

// Leaves `position` at the end of the copy, where RunActions will have it too; if the two
// differed, every later offset of that kind would decode wrongly. From position 10, copying 4
// bytes from 7 writes 7 and leaves 11.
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

// The order matters: the patch's own CRC covers everything before it, the other two CRCs included.
// The buffer is moved out, so call this once, after the last action.
Bytes BpsWriter::Finish() {
    AppendLittleEndian32(patch_, Crc32(source_));
    AppendLittleEndian32(patch_, Crc32(target_));
    AppendLittleEndian32(patch_, Crc32(patch_));
    return std::move(patch_);
}

// Kind 0 serves for all kinds, as the low two bits never change the size: length 32 gives 124 to
// 127, one byte, and length 33 gives 128 to 131, two bytes.
std::size_t BpsWriter::ActionSize(std::size_t length) {
    return NumberSize(ActionNumber(0, length));
}

// `position` is the copy position before the copy is made. A move of up to 63 bytes either way
// takes one byte.
std::size_t BpsWriter::CopySize(std::size_t length, std::size_t position, std::size_t from) {
    return ActionSize(length) + NumberSize(OffsetNumber(position, from));
}

} // namespace detail

Result<Bytes> CreateLinearBps(ByteSpan source, ByteSpan target, std::string_view metadata) {
    detail::BpsWriter patch(source, target, metadata);
    std::size_t at = 0;
    while (at < target.size()) {
        const bool unchanged = Unchanged(source, target, at);
        std::size_t end = at;
        // The first pass always succeeds, so a run has at least one byte, as ActionNumber needs.
        // Source abcd and target abXYe give a SourceRead of 2 and a TargetRead of 3.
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
    // Empty when the files together are too large for the suffix sorter or the sort fails; the
    // linear patch then stands, as it does on a tie.
    std::optional<Bytes> copies = detail::CreateBpsWithCopies(source, target, metadata);
    if (copies && copies->size() < linear.value().size())
        return Result<Bytes>::Success(std::move(*copies));
    return linear;
}

namespace {

// A BPS patch's sizes, CRCs and metadata; the actions follow in `actions`.
struct BpsHeader {
    detail::SizedPatch sized;
    std::string_view metadata;
};

// On success `actions` is left at the first action. The metadata is a view into `patch`, not a
// copy, so it lasts only as long as those bytes.
Result<BpsHeader> ReadBpsHeader(ByteSpan patch, detail::NumberReader& actions) {
    Result<detail::SizedPatch> sized = detail::ReadSizedPatch(patch, "BPS");
    if (!sized.ok())
        return Result<BpsHeader>::Failure(sized.error());
    actions = detail::NumberReader(sized.value().data);
    std::uint64_t metadataSize;
    if (!actions.Number(metadataSize) || metadataSize > actions.Left())
        return Result<BpsHeader>::Failure(std::string(kMalformed) + "its header is cut off.");
    const ByteSpan metadata = actions.Take(metadataSize);
    return Result<BpsHeader>::Success(
        {sized.value(), {reinterpret_cast<const char*>(metadata.data()), metadata.size()}});
}

} // namespace

Result<Bytes> ApplyBps(ByteSpan source, ByteSpan patch) {
    // A placeholder that ReadBpsHeader replaces.
    detail::NumberReader in({});
    const Result<BpsHeader> header = ReadBpsHeader(patch, in);
    if (!header.ok())
        return Refuse(header.error());
    const detail::SizedPatch& sized = header.value().sized;
    if (sized.sourceSize != source.size() || Crc32(source) != sized.sourceCrc)
        return Refuse(detail::AnotherRom(sized.sourceSize, sized.sourceCrc, source));
    // Checked before the allocation below, because the size comes from the patch itself.
    if (sized.targetSize > kBpsTargetLimit)
        return Refuse("The BPS patch would make a file of " + std::to_string(sized.targetSize) +
                      " bytes, more than the 64 MiB this program handles.");

    Bytes out(sized.targetSize);
    if (const std::string fault = RunActions(in, source, out); !fault.empty())
        return Refuse(kMalformed + fault);
    // Actions can all be in range and still build the wrong bytes, so the result is handed out
    // only once its CRC agrees.
    if (Crc32(out) != sized.targetCrc)
        return Refuse("The patched ROM fails the patch's check: its CRC-32 is " +
                      Crc32Text(Crc32(out)) + ", the patch expects " + Crc32Text(sized.targetCrc) +
                      ".");
    return Result<Bytes>::Success(std::move(out));
}

namespace detail {

// Needs no source file and runs no actions, so a fault among the actions goes unreported here.
Result<PatchInfo> ReadBpsInfo(ByteSpan patch) {
    NumberReader actions({});
    const Result<BpsHeader> header = ReadBpsHeader(patch, actions);
    if (!header.ok())
        return Result<PatchInfo>::Failure(header.error());
    PatchInfo info = SizedPatchInfo(PatchFormat::Bps, header.value().sized);
    info.metadata = std::string(header.value().metadata);
    return Result<PatchInfo>::Success(std::move(info));
}

} // namespace detail

} // namespace romkit
