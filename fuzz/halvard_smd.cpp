// HalvardEdit's SMD conversion of any dump: the raw image always has 0x200000 bytes, each dump
// byte behind the header lands where the block layout puts it (the odd-addressed half of a block
// first), and every byte the dump does not reach is zero.
#include "FuzzSupport.h"

#include "core/SmdConversion.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace smd = halvard::smd;
    // Both images live in one buffer each for every input: fresh 2 MiB per input would cost
    // more than the conversion under the sanitizers.
    static halvard::RomImage image;
    halvard::DeinterleaveSmd({data, size}, image);
    fuzz::Require(image.size() == smd::kImageSize, "a converted image is not 2 MiB");

    // The image the block layout gives, built byte by byte from the dump (zeros where it ends),
    // compared whole.
    static halvard::RomImage expected;
    expected.assign(smd::kImageSize, 0);
    const std::size_t end = std::min(size, smd::kDumpSize);
    for (std::size_t at = smd::kHeaderSize; at < end; ++at) {
        const std::size_t inDump = at - smd::kHeaderSize;
        const std::size_t block = inDump / smd::kBlockSize;
        const std::size_t inBlock = inDump % smd::kBlockSize;
        const std::size_t half = smd::kBlockSize / 2;
        expected[block * smd::kBlockSize +
                 (inBlock < half ? 2 * inBlock + 1 : 2 * (inBlock - half))] = data[at];
    }
    fuzz::Require(image == expected, "a dump byte landed elsewhere or a missing one is not zero");
    return 0;
}
