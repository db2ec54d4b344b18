// romkit: patch files (IPS, BPS, UPS) and cartridge checksums over plain byte spans. It knows file
// formats and no game; both programs call it from their menus.
//
// Every function that can refuse its input returns a Result<T>: either the value, or a message
// fit to show a user as it is, never both. A refused patch yields no bytes at all, so a caller
// that writes only `result.value()` of an ok() result can never write a half-patched ROM.
//
//   Result<Bytes> CreatePatch(PatchFormat, source, target)  // IPS or BPS from clean -> edited
//   Result<Bytes> CreateIps(source, target)
//   Result<Bytes> CreateBps(source, target, metadata = "")  // copies moved and repeated data
//   Result<Bytes> CreateLinearBps(source, target, metadata = "")  // SourceRead / TargetRead
//   Result<Bytes> VerifyPatch(source, target, patch)        // the patch, if it gives the target
//   Result<Bytes> ApplyPatch(source, patch)                 // IPS, BPS or UPS by its magic
//   Result<Bytes> ApplyIps(source, patch)
//   Result<Bytes> ApplyBps(source, patch)                   // source, target and patch CRC-32
//   Result<Bytes> ApplyUps(source, patch)                   // either way, by the CRC-32s
//   Result<PatchInfo> ReadPatchInfo(patch)                  // sizes, CRC-32s, records, metadata
//   std::uint32_t Crc32(bytes)                              // zlib's CRC-32
//   std::string Crc32Text(crc)                              // "1A2B3C4D"
//   Result<std::uint16_t> MegaDriveChecksum(image)          // word to store at 0x18E
//   Result<std::uint16_t> SuperFamicomChecksum(file)        // word to store at 0xFFDE
//   MegaDriveChecksumBytes(sum), SuperFamicomChecksumBytes(sum)  // the bytes to store
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace romkit {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

// The value of a call, or the message saying why there is none.
template <class T> class Result {
public:
    static Result Success(T value) { return Result(std::move(value), {}); }
    static Result Failure(std::string message) { return Result(std::nullopt, std::move(message)); }

    bool ok() const { return value_.has_value(); }
    // Only for an ok() result.
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    // Empty for an ok() result.
    const std::string& error() const { return error_; }

private:
    Result(std::optional<T> value, std::string error)
        : value_(std::move(value)), error_(std::move(error)) {}

    std::optional<T> value_;
    std::string error_;
};

// UPS patches are read and applied, never written.
enum class PatchFormat { Ips, Bps, Ups };

// ---- Patches -------------------------------------------------------------------------------

// An IPS offset has three bytes: a patch reaches the first 16 MiB only.
inline constexpr std::size_t kIpsLimit = 0x1000000;
// The largest file a BPS patch may produce here; a header claiming more is refused before
// anything is allocated.
inline constexpr std::size_t kBpsTargetLimit = 64 * 1024 * 1024;

// The patch that turns `source` into `target`, checked by applying it to `source` before it is
// returned (VerifyPatch). Fails when IPS cannot express the target (larger than 16 MiB) or the
// check fails, and for UPS, which is not written here. A BPS patch carries `metadata` as it is
// given; the other formats have no room for it.
Result<Bytes> CreatePatch(PatchFormat format, ByteSpan source, ByteSpan target,
                          std::string_view metadata = {});

// `patch` when applying it to `source` gives `target` byte for byte; else a failure saying that
// the patch could not be verified. Every patch the programs write passes through here.
Result<Bytes> VerifyPatch(ByteSpan source, ByteSpan target, Result<Bytes> patch);

// Records for every run of changed bytes (bytes past the end of `source` count as changed),
// with a run record for a stretch of equal bytes where that is shorter; an EOF length field
// when `target` is shorter than `source`.
Result<Bytes> CreateIps(ByteSpan source, ByteSpan target);

// The smaller of two BPS patches: one that copies data moved within the source (SourceCopy) or
// repeated in the target (TargetCopy), found through a suffix array, and the linear one.
Result<Bytes> CreateBps(ByteSpan source, ByteSpan target, std::string_view metadata = {});

// A linear BPS: SourceRead for unchanged runs, TargetRead for changed ones. Small when data
// does not move.
Result<Bytes> CreateLinearBps(ByteSpan source, ByteSpan target, std::string_view metadata = {});

// The patched file, for an IPS, BPS or UPS patch told apart by its first bytes.
Result<Bytes> ApplyPatch(ByteSpan source, ByteSpan patch);

// Refuses a truncated patch, a record past 16 MiB and an EOF length past the patched file.
// IPS carries no checksum: a patch for another file gives a wrong file without a word.
Result<Bytes> ApplyIps(ByteSpan source, ByteSpan patch);

// Checks the patch's own CRC-32, then the source size and CRC-32 ("made for another ROM")
// before producing anything, then the target CRC-32 after: no bytes on any mismatch.
Result<Bytes> ApplyBps(ByteSpan source, ByteSpan patch);

// A UPS patch XORs the two files into each other, so it turns its source into its target and
// its target back into its source: the input's size and CRC-32 say which way, and the output is
// checked against the other CRC-32. Checks the patch's own CRC-32 first; an input that is
// neither file is "made for another ROM". No bytes on any mismatch.
Result<Bytes> ApplyUps(ByteSpan source, ByteSpan patch);

// What a patch says of itself, read without applying it.
struct PatchInfo {
    PatchFormat format = PatchFormat::Ips;
    // BPS and UPS: the sizes and CRC-32s of the file the patch is for and of the one it makes,
    // and the CRC-32 of the patch itself (checked when read).
    std::uint64_t sourceSize = 0;
    std::uint64_t targetSize = 0;
    std::uint32_t sourceCrc = 0;
    std::uint32_t targetCrc = 0;
    std::uint32_t patchCrc = 0;
    // IPS: how many records it has, and the length it cuts the file to when it carries one.
    std::size_t records = 0;
    std::optional<std::size_t> truncatedTo;
    // BPS: the metadata as stored (UTF-8 text by custom, often empty).
    std::string metadata;
};

// The details of an IPS, BPS or UPS patch, told apart by its first bytes. Refuses a patch that
// the matching Apply would refuse whatever file it is given: a damaged or truncated one.
Result<PatchInfo> ReadPatchInfo(ByteSpan patch);

// The common CRC-32 (zlib, PNG, BPS, UPS).
std::uint32_t Crc32(ByteSpan bytes);
// Eight upper-case hex digits, as patch tools show a CRC-32: "1A2B3C4D".
std::string Crc32Text(std::uint32_t crc);

// ---- Cartridge checksums -------------------------------------------------------------------

// Mega Drive: the big-endian word at 0x18E sums every big-endian word from 0x200 on; a last odd
// byte is no whole word and is left out.
inline constexpr std::size_t kMegaDriveChecksumOffset = 0x18E;
// Fails for an image too short to hold its header.
Result<std::uint16_t> MegaDriveChecksum(ByteSpan image);
// The two bytes to store at kMegaDriveChecksumOffset.
std::array<std::uint8_t, 2> MegaDriveChecksumBytes(std::uint16_t checksum);

// Super Famicom (header at 0xFFC0): the complement at 0xFFDC and the checksum at 0xFFDE, both
// little-endian words; together the four bytes at kSuperFamicomChecksumOffset.
inline constexpr std::size_t kSuperFamicomChecksumOffset = 0xFFDC;
// The checksum the file should carry, summed as if the four bytes held FF FF 00 00 (a correct
// pair always adds 0x1FE). Fails for a file without the header or whose size is not a power of
// two (the game would see mirrored parts the plain sum misses).
Result<std::uint16_t> SuperFamicomChecksum(ByteSpan file);
// The four bytes to store at kSuperFamicomChecksumOffset: complement, then checksum.
std::array<std::uint8_t, 4> SuperFamicomChecksumBytes(std::uint16_t checksum);

} // namespace romkit
