// A second, deliberately plain reading of the IPS, BPS and UPS patch formats and of CRC-32, written
// from the format description alone, to check the library's writers and appliers against. It trusts
// no code of the library: the CRC is computed bit by bit from the reflected polynomial.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

std::uint32_t Crc32(ByteSpan bytes);

// The patched file, or nothing when the patch is not what the format allows.
std::optional<Bytes> ApplyIps(ByteSpan source, ByteSpan patch);
std::optional<Bytes> ApplyBps(ByteSpan source, ByteSpan patch);
// Either way: to the file whose size and CRC-32 `source` has. A hunk may not start past the end
// of the longer file, where no writer puts one.
std::optional<Bytes> ApplyUps(ByteSpan source, ByteSpan patch);

// The metadata of a BPS patch whose own CRC-32 holds, as stored; nothing for any other file.
std::optional<std::string> BpsMetadata(ByteSpan patch);

// A UPS patch from `source` to `target`, one hunk for each run of differing bytes, written from
// the format description (the library writes no UPS).
Bytes CreateUps(ByteSpan source, ByteSpan target);

// Test helpers for hand-made byte strings.
Bytes Text(std::string_view text);
Bytes Concat(std::initializer_list<Bytes> parts);
// `body` followed by the three little-endian CRC-32s a BPS patch ends with.
Bytes SealBps(const Bytes& body, std::uint32_t sourceCrc, std::uint32_t targetCrc);
// A UPS patch ends with the same three CRC-32s.
inline Bytes SealUps(const Bytes& body, std::uint32_t sourceCrc, std::uint32_t targetCrc) {
    return SealBps(body, sourceCrc, targetCrc);
}

} // namespace reference
