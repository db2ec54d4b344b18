/*
 * Routes patch work to the IPS or BPS code and tests each patch CreatePatch makes before handing
 * it back. CreatePatch builds by the requested format, VerifyPatch applies the outcome to the
 * source through ApplyPatch, and ApplyPatch picks the reader from the first bytes alone. Hex,
 * StartsWith and Crc32 keep no state.
 */
#include "Internal.h"

#include <algorithm>
#include <cstdio>

#include <zlib.h>

namespace romkit {

namespace detail {

std::string Hex(std::uint64_t value, int digits) {
    char text[24];
    // The width counts the digits without "0x": Hex(0x1F, 6) gives "0x00001F". A longer value is
    // not cut.
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

bool StartsWith(ByteSpan bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

} // namespace detail

std::uint32_t Crc32(ByteSpan bytes) {
    // crc32_z takes a size_t length, where crc32 takes a narrower uInt.
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

Result<Bytes> CreatePatch(PatchFormat format, ByteSpan source, ByteSpan target) {
    return VerifyPatch(source, target,
                       format == PatchFormat::Ips ? CreateIps(source, target)
                                                  : CreateBps(source, target));
}

// A failed `patch` passes through with its own message, so callers can hand over a creator's
// result unchecked.
Result<Bytes> VerifyPatch(ByteSpan source, ByteSpan target, Result<Bytes> patch) {
    if (!patch.ok())
        return patch;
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

Result<Bytes> ApplyPatch(ByteSpan source, ByteSpan patch) {
    if (detail::StartsWith(patch, "PATCH"))
        return ApplyIps(source, patch);
    if (detail::StartsWith(patch, "BPS1"))
        return ApplyBps(source, patch);
    return Result<Bytes>::Failure("This file is neither an IPS nor a BPS patch.");
}

} // namespace romkit
