/*
 * Applies IPS, BPS and UPS patches in a second, plain implementation, against which the tests
 * compare the library's results. Malformed input gives an empty optional instead of a message. BPS
 * and UPS go through OpenSizedPatch, which checks the magic and the patch's own CRC32 before any
 * number is read; the numbers then come from one shared cursor and must be taken in file order.
 * CreateUps and SealBps work the other way, building patches whose closing CRC32s those readers
 * accept.
 */
#include "ReferenceApplier.h"

#include <algorithm>

namespace reference {

// Works bit by bit, lowest bit first, with the reflected polynomial. No bytes give 0, since the
// starting value is inverted at the end.
std::uint32_t Crc32(ByteSpan bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

std::optional<Bytes> ApplyIps(ByteSpan source, ByteSpan patch) {
    Bytes out(source.begin(), source.end());
    std::size_t p = 5;
    if (patch.size() < 5 || Bytes(patch.begin(), patch.begin() + 5) != Text("PATCH"))
        return std::nullopt;
    // Reads big-endian and checks the whole width first, so a failed read leaves p where it was.
    auto read = [&](int count) -> std::optional<std::size_t> {
        if (p + count > patch.size())
            return std::nullopt;
        std::size_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value * 256 + patch[p++];
        return value;
    };
    for (;;) {
        auto offset = read(3);
        if (!offset)
            return std::nullopt;
        // These are the letters EOF, so a record at this very offset cannot be told from the end
        // marker.
        if (*offset == 0x454F46)
            break;
        auto size = read(2);
        if (!size)
            return std::nullopt;
        Bytes data;
        // A size of 0 marks a run: a two-byte count and the one byte to repeat.
        if (*size == 0) {
            auto count = read(2);
            auto value = read(1);
            // A run of no bytes is taken as damage, as the common appliers take it.
            if (!count || !value || *count == 0)
                return std::nullopt;
            data.assign(*count, static_cast<std::uint8_t>(*value));
        } else {
            if (p + *size > patch.size())
                return std::nullopt;
            data.assign(patch.begin() + p, patch.begin() + p + *size);
            p += *size;
        }
        // The end may be exactly 16 MiB: one byte at 0xFFFFFF fits, two do not.
        if (*offset + data.size() > 0x1000000)
            return std::nullopt;
        // Growth fills any gap with zeros: a byte written at 8 to a file of 6 makes it 9 long,
        // with 6 and 7 zero.
        if (out.size() < *offset + data.size())
            out.resize(*offset + data.size(), 0);
        for (std::size_t i = 0; i < data.size(); ++i)
            out[*offset + i] = data[i];
    }
    // Exactly three bytes after the marker are a final length, which may cut the file but not
    // extend it. Any other remainder is refused.
    if (patch.size() - p == 3) {
        const std::size_t length = *read(3);
        if (length > out.size())
            return std::nullopt;
        out.resize(length);
    } else if (p != patch.size()) {
        return std::nullopt;
    }
    return out;
}

namespace {

// The framing BPS and UPS share: a four-byte magic, then variable-length numbers, and at the end
// three little-endian CRC32s (source, target, patch).
struct SizedPatch {
    // Only a view: the caller's patch bytes must outlive this struct.
    ByteSpan patch;
    std::size_t end = 0; // where the CRC32s begin
    std::size_t p = 4;
    bool bad = false; // a number ran into the CRC32s or overflowed

    // Does no bounds check: four bytes must follow `at`. The casts keep a high top byte from being
    // shifted into the sign of an int.
    std::uint32_t CrcAt(std::size_t at) const {
        return std::uint32_t(patch[at]) | std::uint32_t(patch[at + 1]) << 8 |
               std::uint32_t(patch[at + 2]) << 16 | std::uint32_t(patch[at + 3]) << 24;
    }

    // Seven bits per byte, lowest first, with the top bit set on the last byte. Each continuation
    // also adds the new shift, so no value has two spellings: 0x2C 0x81 is 44 + 128 + 1 * 128 =
    // 300. A failure returns 0 and leaves `bad` set, so callers can read several numbers and check
    // once.
    std::uint64_t Number() {
        std::uint64_t n = 0, shift = 1;
        for (;;) {
            // Lets through at most nine bytes, which keeps the result within 64 bits.
            if (p >= end || shift > (1ull << 56)) {
                bad = true;
                return 0;
            }
            const std::uint8_t x = patch[p++];
            n += (x & 0x7F) * shift;
            if (x & 0x80)
                return n;
            shift <<= 7;
            n += shift;
        }
    }
};

// The framing of `patch`, when it starts with `magic`, holds at least `least` bytes and its own
// CRC32 is right.
std::optional<SizedPatch> OpenSizedPatch(ByteSpan patch, const char* magic, std::size_t least) {
    // `least` must cover the magic and the 12 CRC32 bytes, or the subtraction for `end` would
    // wrap. Callers add one byte for each number in the header.
    if (patch.size() < least || Bytes(patch.begin(), patch.begin() + 4) != Text(magic))
        return std::nullopt;
    SizedPatch framed{patch, patch.size() - 12};
    if (framed.CrcAt(framed.end + 8) != Crc32(patch.first(patch.size() - 4)))
        return std::nullopt;
    return framed;
}

} // namespace

std::optional<Bytes> ApplyBps(ByteSpan source, ByteSpan patch) {
    std::optional<SizedPatch> framed = OpenSizedPatch(patch, "BPS1", 4 + 3 + 12);
    if (!framed)
        return std::nullopt;
    const std::size_t end = framed->end;
    // A reference, not a copy: number() moves the same cursor that the code below advances by
    // hand.
    std::size_t& p = framed->p;
    const bool& bad = framed->bad;
    const auto crcAt = [&](std::size_t at) { return framed->CrcAt(at); };
    const auto number = [&] { return framed->Number(); };
    const std::uint64_t sourceSize = number();
    const std::uint64_t targetSize = number();
    const std::uint64_t metadataSize = number();
    // The metadata size is compared with what is left, not added to p, so a huge value cannot wrap
    // around. The target is limited to 64 MiB.
    if (bad || sourceSize != source.size() || crcAt(end) != Crc32(source) ||
        targetSize > (1u << 26) || metadataSize > end - p)
        return std::nullopt;
    p += metadataSize;
    Bytes target;
    // Both copy positions persist between actions, because every offset is relative to where the
    // last copy of its kind stopped.
    std::int64_t sourceAt = 0, targetAt = 0;
    while (p < end) {
        const std::uint64_t action = number();
        // The low two bits are the kind and the rest is the length less one: 16 is kind 0 with 5
        // bytes.
        const std::uint64_t length = (action >> 2) + 1;
        if (bad || target.size() + length > targetSize)
            return std::nullopt;
        const unsigned kind = action & 3;
        // Kind 0 takes the source bytes at the target's own position; kind 1 takes bytes stored in
        // the patch.
        for (std::uint64_t i = 0; i < length && kind <= 1; ++i) {
            const std::size_t at = target.size();
            if (kind == 0 && at >= source.size())
                return std::nullopt;
            if (kind == 1 && p >= end)
                return std::nullopt;
            target.push_back(kind == 0 ? source[at] : patch[p++]);
        }
        if (kind >= 2) {
            const std::uint64_t d = number();
            // The lowest bit is the sign: 5 means back by 2, 4 forward by 2.
            const std::int64_t delta = (d & 1) ? -std::int64_t(d >> 1) : std::int64_t(d >> 1);
            std::int64_t& at = kind == 2 ? sourceAt : targetAt;
            at += delta;
            for (std::uint64_t i = 0; i < length; ++i, ++at) {
                // Worked out anew for each byte because the target grows while it is copied. A
                // copy may thus overlap its own output: from the last byte, it repeats that byte.
                const std::int64_t limit =
                    kind == 2 ? std::int64_t(source.size()) : std::int64_t(target.size());
                if (bad || at < 0 || at >= limit)
                    return std::nullopt;
                const std::uint8_t byte = kind == 2 ? source[at] : target[at];
                target.push_back(byte);
            }
        }
    }
    if (target.size() != targetSize || crcAt(end + 4) != Crc32(target))
        return std::nullopt;
    return target;
}

// Works in both directions, since XOR undoes itself: given the patch's target as `source`, it
// returns the original.
std::optional<Bytes> ApplyUps(ByteSpan source, ByteSpan patch) {
    std::optional<SizedPatch> framed = OpenSizedPatch(patch, "UPS1", 4 + 2 + 12);
    if (!framed)
        return std::nullopt;
    const std::size_t end = framed->end;
    std::size_t& p = framed->p;
    const bool& bad = framed->bad;
    const auto crcAt = [&](std::size_t at) { return framed->CrcAt(at); };
    const auto number = [&] { return framed->Number(); };
    // Braces fix the order of the two calls from left to right; the source size is stored first.
    const std::uint64_t sizes[2] = {number(), number()};
    const std::uint32_t crcs[2] = {crcAt(end), crcAt(end + 4)};
    if (bad)
        return std::nullopt;
    int from = -1;
    // Size and CRC32 must both match. If both sides do, the forward direction wins.
    for (int i = 0; i < 2 && from < 0; ++i)
        if (sizes[i] == source.size() && crcs[i] == Crc32(source))
            from = i;
    if (from < 0 || sizes[1 - from] > (1u << 26))
        return std::nullopt;
    const std::uint64_t longer = std::max(sizes[0], sizes[1]);
    Bytes out(sizes[1 - from], 0);
    std::copy_n(source.begin(), std::min<std::size_t>(source.size(), out.size()), out.begin());
    std::uint64_t at = 0;
    while (p < end) {
        const std::uint64_t skip = number();
        // After a hunk that reaches the end, `at` is one past `longer`, because the terminator
        // counts too. The std::min keeps the subtraction from wrapping, and a further hunk from
        // there is refused.
        if (bad || skip > longer - std::min(at, longer) || at > longer)
            return std::nullopt;
        at += skip;
        for (;;) {
            if (p >= end)
                return std::nullopt;
            const std::uint8_t x = patch[p++];
            // When the result is the shorter file, hunk bytes past its end are read but not
            // written.
            if (at < out.size())
                out[at] ^= x;
            ++at;
            if (x == 0)
                break;
        }
    }
    if (Crc32(out) != crcs[1 - from])
        return std::nullopt;
    return out;
}

// Needs no source file. The length counts bytes, and a patch without metadata gives an empty
// string, not an empty optional.
std::optional<std::string> BpsMetadata(ByteSpan patch) {
    std::optional<SizedPatch> framed = OpenSizedPatch(patch, "BPS1", 4 + 3 + 12);
    if (!framed)
        return std::nullopt;
    framed->Number(); // the source's size
    framed->Number(); // the target's size
    const std::uint64_t metadataSize = framed->Number();
    if (framed->bad || metadataSize > framed->end - framed->p)
        return std::nullopt;
    return std::string(patch.begin() + framed->p, patch.begin() + framed->p + metadataSize);
}

Bytes CreateUps(ByteSpan source, ByteSpan target) {
    // The inverse of SizedPatch::Number. The decrement matches the shift added there: 128 becomes
    // 0x00 0x80.
    const auto number = [](Bytes& out, std::uint64_t n) {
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
    };
    // Past its end a file reads as zeros, so extra bytes of the longer one are stored as they are.
    // Extra zeros need no hunk, as the size in the header restores them.
    const auto at = [](ByteSpan file, std::size_t i) -> std::uint8_t {
        return i < file.size() ? file[i] : 0;
    };
    Bytes patch = Text("UPS1");
    number(patch, source.size());
    number(patch, target.size());
    const std::size_t size = std::max(source.size(), target.size());
    std::size_t last = 0; // the position after the last hunk
    for (std::size_t i = 0; i < size;) {
        if (at(source, i) == at(target, i)) {
            ++i;
            continue;
        }
        number(patch, i - last);
        // Differing bytes never XOR to 0, so the zero pushed afterwards can only mean the end of
        // the hunk.
        for (; i < size && at(source, i) != at(target, i); ++i)
            patch.push_back(at(source, i) ^ at(target, i));
        patch.push_back(0);
        // Steps over the equal byte that the terminator stands for: a change at 2 alone leaves
        // `last` at 4, so one at 8 is written as a skip of 4.
        last = ++i;
    }
    // UPS ends with the same three CRC32s as BPS, so the same sealing serves.
    return SealBps(patch, Crc32(source), Crc32(target));
}

// From a string literal the view stops at the first zero byte, so zeros have to come in as Bytes.
Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The CRC32s are taken as given and not checked against the body, which lets a test seal a
// deliberately wrong header.
Bytes SealBps(const Bytes& body, std::uint32_t sourceCrc, std::uint32_t targetCrc) {
    Bytes patch = body;
    for (std::uint32_t crc : {sourceCrc, targetCrc})
        for (int shift = 0; shift < 32; shift += 8)
            patch.push_back(static_cast<std::uint8_t>(crc >> shift));
    // Must follow the loop above, because the patch's own CRC32 also covers the two just appended.
    const std::uint32_t own = Crc32(patch);
    for (int shift = 0; shift < 32; shift += 8)
        patch.push_back(static_cast<std::uint8_t>(own >> shift));
    return patch;
}

} // namespace reference
