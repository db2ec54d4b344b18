// A clean file and an edited one made from the input: the patch the writer makes, in either
// format, applies back to the edited file byte for byte (with the library's applier and the
// reference one).
#include "RomkitSupport.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    // The first two bytes split the rest into the clean file and a mask as long as the edited
    // file: where the mask is zero the edited file keeps the clean byte, so unchanged and
    // changed runs alternate as in a real edit, and the file may grow or shrink.
    const std::size_t rest = size - 2;
    const std::size_t split = (data[0] | data[1] << 8) % (rest + 1);
    const fuzz::Bytes source(data + 2, data + 2 + split);
    fuzz::Bytes target(data + 2 + split, data + size);
    for (std::size_t i = 0; i < std::min(source.size(), target.size()); ++i)
        target[i] ^= source[i];
    for (const auto format : {romkit::PatchFormat::Ips, romkit::PatchFormat::Bps}) {
        const auto patch = romkit::CreatePatch(format, source, target);
        fuzz::Require(patch.ok(), "the writer refused small files");
        const auto applied = romkit::ApplyPatch(source, patch.value());
        fuzz::Require(applied.ok() && applied.value() == target,
                      "a written patch does not give back its target");
        const auto independent = format == romkit::PatchFormat::Ips
                                     ? reference::ApplyIps(source, patch.value())
                                     : reference::ApplyBps(source, patch.value());
        fuzz::Require(independent == target, "the reference does not apply a written patch");
    }
    return 0;
}
