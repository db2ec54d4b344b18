// Any bytes as a UPS patch over a small clean file. Random bytes almost never carry the right
// CRC-32s, so when the first input byte says so the patch's source and own CRCs are set right
// before applying: the hunks are then reached on every such run. The applier stays inside its
// buffers, refuses with a message or gives what the reference gives.
#include "RomkitSupport.h"

namespace {

// The larger of the two sizes a patch claims, or 0 when it has none.
std::uint64_t LargerClaimedSize(const fuzz::Bytes& patch) {
    std::size_t at = 4;
    std::uint64_t larger = 0;
    for (int field = 0; field < 2; ++field) {
        std::uint64_t number = 0;
        std::uint64_t shift = 1;
        for (;;) {
            if (at >= patch.size() || shift > (1ull << 56))
                return larger;
            const std::uint8_t x = patch[at++];
            number += (x & 0x7F) * shift;
            if (x & 0x80)
                break;
            shift <<= 7;
            number += shift;
        }
        larger = std::max(larger, number);
    }
    return larger;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const bool fixChecksums = data[0] & 1;
    const fuzz::Bytes source = fuzz::CleanFile(data[1]);
    fuzz::Bytes patch(data + 2, data + size);
    if (fixChecksums && patch.size() >= 12) {
        const fuzz::Bytes body(patch.begin(), patch.end() - 12);
        const std::uint32_t targetCrc = patch[patch.size() - 8] | patch[patch.size() - 7] << 8 |
                                        patch[patch.size() - 6] << 16 |
                                        std::uint32_t(patch[patch.size() - 5]) << 24;
        patch = reference::SealUps(body, romkit::Crc32(source), targetCrc);
    }
    // The output is allocated whole before the hunks run: a claim of megabytes costs a fill of
    // that size per run under the sanitizers. Claims past the limit are refused first.
    const std::uint64_t claimed = LargerClaimedSize(patch);
    if (claimed > 0x10000 && claimed <= romkit::kBpsTargetLimit)
        return 0;
    fuzz::RequireSameAsReference(romkit::ApplyUps(source, patch),
                                 reference::ApplyUps(source, patch));
    return 0;
}
