// HalvardEdit's SMD conversion of any dump: the raw image always has 0x200000 bytes, each dump
// byte behind the header lands where the block layout puts it (the odd-addressed half of a block
// first), and every byte the dump does not reach is zero.
#include "FuzzSupport.h"

#include "core/SmdConversion.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace smd = halvard::smd;
    const halvard::RomImage image = halvard::DeinterleaveSmd({data, size});
    fuzz::Require(image.size() == smd::kImageSize, "a converted image is not 2 MiB");

    std::size_t placedNonZero = 0;
    const std::size_t end = std::min(size, smd::kDumpSize);
    for (std::size_t at = smd::kHeaderSize; at < end; ++at) {
        const std::size_t inDump = at - smd::kHeaderSize;
        const std::size_t block = inDump / smd::kBlockSize;
        const std::size_t inBlock = inDump % smd::kBlockSize;
        const std::size_t half = smd::kBlockSize / 2;
        const std::size_t address =
            block * smd::kBlockSize + (inBlock < half ? 2 * inBlock + 1 : 2 * (inBlock - half));
        fuzz::Require(image[address] == data[at], "a dump byte landed elsewhere");
        placedNonZero += data[at] != 0;
    }
    const auto nonZero = static_cast<std::size_t>(
        image.size() - static_cast<std::size_t>(std::count(image.begin(), image.end(), 0)));
    fuzz::Require(nonZero == placedNonZero, "bytes the dump does not reach are not zero");
    return 0;
}
