// Any bytes as an IPS patch over a small clean file: the applier stays inside its buffers
// (AddressSanitizer watches), refuses with a message or gives what the reference gives.
#include "RomkitSupport.h"

#include <algorithm>

namespace {

// How far the patch's records reach, walking their headers as the format lays them out.
std::size_t Reach(std::span<const std::uint8_t> patch) {
    std::size_t reach = 0;
    for (std::size_t at = 5; at + 5 <= patch.size();) {
        const std::size_t offset = patch[at] << 16 | patch[at + 1] << 8 | patch[at + 2];
        std::size_t size = patch[at + 3] << 8 | patch[at + 4];
        at += 5;
        if (size == 0 && at + 2 <= patch.size()) {
            size = patch[at] << 8 | patch[at + 1];
            at += 3;
        } else {
            at += size;
        }
        reach = std::max(reach, offset + size);
    }
    return reach;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const fuzz::Bytes source = fuzz::CleanFile(data[0]);
    const std::span<const std::uint8_t> patch(data + 1, size - 1);
    // A record that grows the file to megabytes costs a fill of that size per run under the
    // sanitizers, so records reaching more than 64 KiB past the clean file are left out;
    // records past 16 MiB are refused before any fill and stay in.
    const std::size_t reach = Reach(patch);
    if (reach > source.size() + 0x10000 && reach <= romkit::kIpsLimit)
        return 0;
    fuzz::RequireSameAsReference(romkit::ApplyIps(source, patch),
                                 reference::ApplyIps(source, patch));
    return 0;
}
