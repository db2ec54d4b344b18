/*
 * Computes the checksums that Mega Drive and Super Famicom headers hold, and lays them out as
 * header bytes. For each console one function sums an image, or fails with a message when its size
 * does not fit, and another turns the sum into the bytes to store. Neither changes the image;
 * placing the bytes is left to the caller.
 */
#include "Romkit.h"

#include <bit>

namespace romkit {

namespace {

constexpr std::size_t kMegaDriveSumStart = 0x200;
constexpr std::size_t kSuperFamicomHeaderEnd = 0x10000;

} // namespace

Result<std::uint16_t> MegaDriveChecksum(ByteSpan image) {
    if (image.size() < kMegaDriveSumStart)
        return Result<std::uint16_t>::Failure(
            "The image is too short to hold a Mega Drive header (" + std::to_string(image.size()) +
            " bytes).");
    // Big-endian words, wrapping at 16 bits: FFFF + 0002 gives 0001. An image of exactly 0x200
    // bytes sums to 0.
    std::uint16_t sum = 0;
    // Whole words only: a last odd byte is left out, as the common checksum tools leave it out.
    for (std::size_t at = kMegaDriveSumStart; at + 1 < image.size(); at += 2)
        sum = static_cast<std::uint16_t>(sum + (image[at] << 8 | image[at + 1]));
    return Result<std::uint16_t>::Success(sum);
}

std::array<std::uint8_t, 2> MegaDriveChecksumBytes(std::uint16_t checksum) {
    return {static_cast<std::uint8_t>(checksum >> 8), static_cast<std::uint8_t>(checksum)};
}

Result<std::uint16_t> SuperFamicomChecksum(ByteSpan file) {
    if (file.size() < kSuperFamicomHeaderEnd)
        return Result<std::uint16_t>::Failure(
            "The file is too short to hold a Super Famicom header at 0xFFC0 (" +
            std::to_string(file.size()) + " bytes).");
    if (!std::has_single_bit(file.size()))
        return Result<std::uint16_t>::Failure(
            "The checksum of a file of " + std::to_string(file.size()) +
            " bytes is not computed here: only sizes that are a power of two are summed.");
    std::uint32_t sum = 0;
    for (const std::uint8_t byte : file)
        sum += byte;
    // Sum as if the pair held FF FF 00 00, whatever it holds now.
    const std::size_t pair = kSuperFamicomChecksumOffset;
    sum -= file[pair] + file[pair + 1] + file[pair + 2] + file[pair + 3];
    // A checksum and its complement add up to the same 0x1FE, as with 1234 and EDCB (12 + ED and
    // 34 + CB are FF each), so storing the result does not change the sum.
    sum += 0xFF + 0xFF;
    return Result<std::uint16_t>::Success(static_cast<std::uint16_t>(sum));
}

std::array<std::uint8_t, 4> SuperFamicomChecksumBytes(std::uint16_t checksum) {
    // Complement first, both little-endian: 0x1234 gives CB ED 34 12.
    const std::uint16_t complement = checksum ^ 0xFFFF;
    return {static_cast<std::uint8_t>(complement), static_cast<std::uint8_t>(complement >> 8),
            static_cast<std::uint8_t>(checksum), static_cast<std::uint8_t>(checksum >> 8)};
}

} // namespace romkit
