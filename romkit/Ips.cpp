// IPS: "PATCH", records of 3-byte offset + 2-byte size + data (size 0: 2-byte count + one
// byte repeated), "EOF", then optionally the 3-byte length the file is cut to. All big-endian.
#include "Internal.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace romkit {

namespace {

using detail::Hex;

constexpr std::size_t kMaxRecordSize = 0xFFFF;
// An offset whose bytes read "EOF" would end the patch there.
constexpr std::size_t kEofOffset = 0x454F46;

void AppendBigEndian(Bytes& out, std::size_t value, int byteCount) {
    for (int shift = 8 * (byteCount - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

bool Changed(ByteSpan source, ByteSpan target, std::size_t at) {
    return at >= source.size() || source[at] != target[at];
}

// A record may not start at the offset that reads "EOF": it starts one byte earlier.
std::size_t RecordStart(std::size_t at) {
    return at == kEofOffset ? at - 1 : at;
}

// Writes target[begin, end) as records of at most kMaxRecordSize bytes.
void AppendRecords(Bytes& out, ByteSpan target, std::size_t begin, std::size_t end) {
    while (begin < end) {
        // Rewriting the byte before (the target's own) keeps the offset from reading "EOF".
        const std::size_t start = RecordStart(begin);
        const std::size_t size = std::min(end - start, kMaxRecordSize);
        AppendBigEndian(out, start, 3);
        AppendBigEndian(out, size, 2);
        out.insert(out.end(), target.begin() + start, target.begin() + start + size);
        begin = start + size;
    }
}

// Writes target[begin, end), bytes all equal, as run records of at most kMaxRecordSize bytes.
// A record that would start at kEofOffset takes in the byte before, which must then be equal.
void AppendRuns(Bytes& out, ByteSpan target, std::size_t begin, std::size_t end) {
    while (begin < end) {
        const std::size_t start = RecordStart(begin);
        const std::size_t count = std::min(end - start, kMaxRecordSize);
        AppendBigEndian(out, start, 3);
        AppendBigEndian(out, 0, 2);
        AppendBigEndian(out, count, 2);
        out.push_back(target[start]);
        begin = start + count;
    }
}

// How many bytes from `at` on, before `end`, equal the one at `at`.
std::size_t RunLength(ByteSpan target, std::size_t at, std::size_t end) {
    std::size_t length = 1;
    while (at + length < end && target[at + length] == target[at])
        ++length;
    return length;
}

// A run record takes 8 bytes where the bytes themselves take their count. At either end of a
// changed stretch it saves bytes from 9 equal bytes on; inside one the bytes behind it need a
// record of their own (5 more bytes), so from 14 on.
constexpr std::size_t kLeastRunAtEdge = 9;
constexpr std::size_t kLeastRunInside = 14;

// Writes the changed stretch target[begin, end): runs of equal bytes as run records where
// that is shorter, the bytes between them as plain records.
void AppendChangedStretch(Bytes& out, ByteSpan target, std::size_t begin, std::size_t end) {
    std::size_t plain = begin; // the first byte not yet written
    std::size_t at = begin;
    while (at < end) {
        const std::size_t run = RunLength(target, at, end);
        const bool atEdge = at == plain || at + run == end;
        // A run cannot start at kEofOffset unless the byte before joins it; else its first
        // byte goes with the plain bytes.
        const std::size_t first = at == kEofOffset && target[at - 1] != target[at] ? at + 1 : at;
        if (at + run - first >= (atEdge ? kLeastRunAtEdge : kLeastRunInside)) {
            AppendRecords(out, target, plain, first);
            AppendRuns(out, target, first, at + run);
            plain = at + run;
        }
        at += run;
    }
    AppendRecords(out, target, plain, end);
}

// Reads IPS data front to back; every read is checked against the patch's end.
class IpsReader {
public:
    explicit IpsReader(ByteSpan patch) : patch_(patch) {}

    bool Has(std::size_t count) const { return patch_.size() - at_ >= count; }
    std::size_t Left() const { return patch_.size() - at_; }
    bool NextIs(std::string_view text) const {
        return detail::StartsWith(patch_.subspan(at_), text);
    }
    void Skip(std::size_t count) { at_ += count; }
    std::size_t BigEndian(int byteCount) {
        std::size_t value = 0;
        for (int i = 0; i < byteCount; ++i)
            value = value << 8 | patch_[at_++];
        return value;
    }
    ByteSpan Take(std::size_t count) {
        const ByteSpan taken = patch_.subspan(at_, count);
        at_ += count;
        return taken;
    }

private:
    ByteSpan patch_;
    std::size_t at_ = 0;
};

Result<Bytes> Refuse(std::string message) {
    return Result<Bytes>::Failure(std::move(message));
}

const char* const kTruncated = "The IPS patch is truncated: it ends inside a record.";

// Room for a write of `size` bytes at `offset`; a gap past the end is filled with zeros.
void MakeRoom(Bytes& out, std::size_t offset, std::size_t size) {
    if (out.size() < offset + size)
        out.resize(offset + size, 0);
}

// One record: `size` bytes at `offset`, either `data` or, for a run (empty data), `value`
// repeated.
struct IpsRecord {
    std::size_t offset = 0;
    std::size_t size = 0;
    ByteSpan data;
    std::uint8_t value = 0;
};

struct IpsRecords {
    std::vector<IpsRecord> records;
    std::optional<std::size_t> truncatedTo; // the EOF length field, when there is one
};

// Every record and the EOF length of a patch, checked as far as the patch alone can tell:
// refuses a missing magic or end marker, a truncated record, a run of no bytes, a record past
// 16 MiB and bytes after the end that are no length.
Result<IpsRecords> ReadIpsRecords(ByteSpan patch) {
    const auto refuse = [](std::string message) {
        return Result<IpsRecords>::Failure(std::move(message));
    };
    IpsReader in(patch);
    if (!in.NextIs("PATCH"))
        return refuse("This file is not an IPS patch.");
    in.Skip(5);
    IpsRecords read;
    for (;;) {
        if (!in.Has(3))
            return refuse("The IPS patch is truncated: its end marker \"EOF\" is missing.");
        if (in.NextIs("EOF"))
            break;
        IpsRecord record;
        record.offset = in.BigEndian(3);
        if (!in.Has(2))
            return refuse(kTruncated);
        record.size = in.BigEndian(2);
        const bool run = record.size == 0;
        if (run) {
            if (!in.Has(3))
                return refuse(kTruncated);
            record.size = in.BigEndian(2);
            // Such a record writes nothing; the common appliers refuse it, and so does this one.
            if (record.size == 0)
                return refuse("The IPS patch is damaged: a run record at " + Hex(record.offset, 6) +
                              " has a length of 0.");
            record.value = in.Take(1)[0];
        } else if (!in.Has(record.size)) {
            return refuse(kTruncated);
        }
        if (record.offset + record.size > kIpsLimit)
            return refuse("The IPS patch writes past 16 MiB (a record at " + Hex(record.offset, 6) +
                          " of " + std::to_string(record.size) + " bytes).");
        if (!run)
            record.data = in.Take(record.size);
        read.records.push_back(record);
    }
    in.Skip(3);
    if (in.Left() == 3)
        read.truncatedTo = in.BigEndian(3);
    else if (in.Left() != 0)
        return refuse("The IPS patch has " + std::to_string(in.Left()) +
                      " unexpected bytes after its end marker.");
    return Result<IpsRecords>::Success(std::move(read));
}

} // namespace

Result<Bytes> CreateIps(ByteSpan source, ByteSpan target) {
    // The length a shorter file is cut to has three bytes too.
    const bool cut = target.size() < source.size();
    if (target.size() > kIpsLimit || (cut && target.size() == kIpsLimit))
        return Refuse("An IPS patch reaches only the first 16 MiB; the edited file has " +
                      std::to_string(target.size()) + " bytes. Choose BPS instead.");
    Bytes patch;
    detail::AppendText(patch, "PATCH");
    std::size_t at = 0;
    while (at < target.size()) {
        if (!Changed(source, target, at)) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < target.size() && Changed(source, target, end))
            ++end;
        AppendChangedStretch(patch, target, at, end);
        at = end;
    }
    detail::AppendText(patch, "EOF");
    if (cut)
        AppendBigEndian(patch, target.size(), 3);
    return Result<Bytes>::Success(std::move(patch));
}

Result<Bytes> ApplyIps(ByteSpan source, ByteSpan patch) {
    const Result<IpsRecords> read = ReadIpsRecords(patch);
    if (!read.ok())
        return Refuse(read.error());
    Bytes out(source.begin(), source.end());
    for (const IpsRecord& record : read.value().records) {
        MakeRoom(out, record.offset, record.size);
        if (record.data.empty())
            std::fill_n(out.begin() + record.offset, record.size, record.value);
        else
            std::ranges::copy(record.data, out.begin() + record.offset);
    }
    if (const std::optional<std::size_t> length = read.value().truncatedTo) {
        if (*length > out.size())
            return Refuse("The IPS patch cuts the file to " + std::to_string(*length) +
                          " bytes, more than the patched file has (" + std::to_string(out.size()) +
                          ").");
        out.resize(*length);
    }
    return Result<Bytes>::Success(std::move(out));
}

namespace detail {

Result<PatchInfo> ReadIpsInfo(ByteSpan patch) {
    const Result<IpsRecords> read = ReadIpsRecords(patch);
    if (!read.ok())
        return Result<PatchInfo>::Failure(read.error());
    PatchInfo info;
    info.format = PatchFormat::Ips;
    info.records = read.value().records.size();
    info.truncatedTo = read.value().truncatedTo;
    return Result<PatchInfo>::Success(std::move(info));
}

} // namespace detail

} // namespace romkit
