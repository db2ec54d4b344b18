/*
 * Tells patch formats apart by their first bytes and hands the work to each format's own
 * functions, and holds the parts that BPS and UPS share. ApplyPatch and ReadPatchInfo dispatch on
 * the magic, while CreatePatch dispatches on the requested format and passes what it built through
 * VerifyPatch, which runs ApplyPatch on it. ReadSizedPatch checks the frame of a BPS or UPS patch
 * before its sizes are read, using NumberReader and Crc32. Nothing here keeps state between calls
 * except a NumberReader's position.
 */
#include "Internal.h"

#include <algorithm>
#include <cstdio>

#include <zlib.h>

namespace romkit {

namespace detail {

std::string Hex(std::uint64_t value, int digits) {
    // A 64-bit value needs at most 19 chars here: "0x", 16 digits and the terminator. A `digits`
    // above 21 would be cut off by snprintf.
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

bool StartsWith(ByteSpan bytes, std::string_view magic) {
    // The length test must come first: std::equal walks the whole magic and would read past a
    // shorter span.
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

// Seven bits a byte, lowest first; the high bit marks the last byte. Each further byte also adds
// the new `shift`, so no value has two encodings: 0x80 is 0, and 0x00 0x80 is 128 rather than 0
// again. For 0x00 0x81, n goes 0, 128, then 128 + 1 * 128 = 256. On false, `n` may hold a partial
// value.
bool NumberReader::Number(std::uint64_t& n) {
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
        // Tested before shifting, since an unsigned shift would drop the top bit silently. `shift`
        // can reach 2^63, so a number has ten bytes at most.
        if (shift > (UINT64_MAX >> 7))
            return false;
        shift <<= 7;
        if (__builtin_add_overflow(n, shift, &n))
            return false;
    }
}

Result<SizedPatch> ReadSizedPatch(ByteSpan patch, std::string_view name) {
    const auto refuse = [name](const std::string& what) {
        return Result<SizedPatch>::Failure("The " + std::string(name) + " patch is " + what);
    };
    constexpr std::size_t kMagicSize = 4;
    constexpr std::size_t kFooterSize = 12;
    if (!StartsWith(patch, std::string(name) + "1"))
        return Result<SizedPatch>::Failure("This file is not a " + std::string(name) + " patch.");
    // The magic, two sizes of one byte at least and the footer.
    if (patch.size() < kMagicSize + 2 + kFooterSize)
        return refuse("truncated: it is too short to hold its checksums.");
    const ByteSpan footer = patch.last(kFooterSize);
    SizedPatch sized;
    sized.sourceCrc = LittleEndian32(footer);
    sized.targetCrc = LittleEndian32(footer.subspan(4));
    sized.patchCrc = LittleEndian32(footer.subspan(8));
    // The patch's CRC covers everything but its own last four bytes, including the other two CRCs.
    if (Crc32(patch.first(patch.size() - 4)) != sized.patchCrc)
        return refuse("truncated or damaged: its own checksum does not match.");
    // The footer is left out, so a size without a last byte fails instead of running on into the
    // CRCs. The length check above keeps this subtraction from wrapping.
    NumberReader in(patch.subspan(kMagicSize, patch.size() - kMagicSize - kFooterSize));
    if (!in.Number(sized.sourceSize) || !in.Number(sized.targetSize))
        return refuse("damaged: its header is cut off.");
    // A view into `patch`, not a copy: the patch bytes must outlive the result.
    sized.data = in.Take(in.Left());
    return Result<SizedPatch>::Success(sized);
}

std::string AnotherRom(std::uint64_t expectedSize, std::uint32_t expectedCrc, ByteSpan source) {
    const std::string crc = Crc32Text(Crc32(source));
    // The size only picks the wording; with equal sizes the text presumes that the caller found
    // the CRCs to differ.
    if (expectedSize != source.size())
        return "This patch was made for another ROM: it expects a ROM of " +
               std::to_string(expectedSize) + " bytes with CRC32 " + Crc32Text(expectedCrc) +
               ", this ROM has " + std::to_string(source.size()) + " bytes and CRC32 " + crc + ".";
    return "This patch was made for another ROM: it expects CRC32 " + Crc32Text(expectedCrc) +
           ", this ROM has " + crc + ".";
}

PatchInfo SizedPatchInfo(PatchFormat format, const SizedPatch& sized) {
    PatchInfo info;
    info.format = format;
    info.sourceSize = sized.sourceSize;
    info.targetSize = sized.targetSize;
    info.sourceCrc = sized.sourceCrc;
    info.targetCrc = sized.targetCrc;
    info.patchCrc = sized.patchCrc;
    return info;
}

} // namespace detail

std::uint32_t Crc32(ByteSpan bytes) {
    // crc32_z takes a size_t length, where crc32 takes a 32-bit one on common platforms. An empty
    // span gives 0.
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

std::string Crc32Text(std::uint32_t crc) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(crc));
    return text;
}

Result<Bytes> CreatePatch(PatchFormat format, ByteSpan source, ByteSpan target,
                          std::string_view metadata) {
    switch (format) {
    case PatchFormat::Ips:
        // Refused rather than dropped, so metadata is never lost silently.
        if (!metadata.empty())
            return Result<Bytes>::Failure(
                "An IPS patch has no room for metadata: choose BPS to keep it.");
        return VerifyPatch(source, target, CreateIps(source, target));
    case PatchFormat::Bps:
        return VerifyPatch(source, target, CreateBps(source, target, metadata));
    case PatchFormat::Ups:
        break;
    }
    return Result<Bytes>::Failure("UPS patches are applied here but not written: choose BPS.");
}

Result<Bytes> VerifyPatch(ByteSpan source, ByteSpan target, Result<Bytes> patch) {
    if (!patch.ok())
        return patch;
    // Going through ApplyPatch tests the magic too, and holds a second whole output in memory
    // beside `target`.
    const Result<Bytes> applied = ApplyPatch(source, patch.value());
    if (!applied.ok())
        return Result<Bytes>::Failure(
            "The patch could not be verified: applied to the clean ROM, it was refused. " +
            applied.error());
    if (!std::ranges::equal(applied.value(), target))
        return Result<Bytes>::Failure("The patch could not be verified: applied to the clean "
                                      "ROM it does not give the edited ROM.");
    return patch;
}

namespace {

const char* const kNoPatch = "This file is not an IPS, BPS or UPS patch.";

} // namespace

Result<Bytes> ApplyPatch(ByteSpan source, ByteSpan patch) {
    if (detail::StartsWith(patch, "PATCH"))
        return ApplyIps(source, patch);
    if (detail::StartsWith(patch, "BPS1"))
        return ApplyBps(source, patch);
    if (detail::StartsWith(patch, "UPS1"))
        return ApplyUps(source, patch);
    return Result<Bytes>::Failure(kNoPatch);
}

// Tests the same prefixes as ApplyPatch; a format added to one needs adding to the other.
Result<PatchInfo> ReadPatchInfo(ByteSpan patch) {
    if (detail::StartsWith(patch, "PATCH"))
        return detail::ReadIpsInfo(patch);
    if (detail::StartsWith(patch, "BPS1"))
        return detail::ReadBpsInfo(patch);
    if (detail::StartsWith(patch, "UPS1"))
        return detail::ReadUpsInfo(patch);
    return Result<PatchInfo>::Failure(kNoPatch);
}

} // namespace romkit
