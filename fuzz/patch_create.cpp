// The patch writers on their own, without the check CreatePatch adds: IPS, BPS and linear BPS
// patches from a clean file and an edited one made from the input, each applied back with the
// library's applier and the reference one, also where files pass the offset that reads "EOF" and
// the 16 MiB that IPS reaches.
//
// Byte 0: its low three bits say where the files' input-made ends (see round_trip.cpp for how
// the rest splits into a clean end and a mask that makes the edited one) lie: at the start of the
// files (0 to 6), or behind a common start of 16 MiB (7). Bits 3 to 6 are the length of the BPS
// metadata, whose bytes follow. Then two bytes give the clean end's length.
//
// IPS: a patch for every edited file shorter than 16 MiB; for a longer one, or one cut to 16 MiB,
// a refusal with a message. BPS: always a patch, the one with copies never larger than the linear
// one. Every patch gives back the edited file exactly. (The writers' loops over megabytes are too
// slow under the sanitizers for a patch of the large files to be made here: the record at the
// offset that reads "EOF" is left to the romkit tests.)
#include "RomkitSupport.h"

#include <algorithm>
#include <string_view>

namespace {

void RequireGivesBack(const fuzz::Bytes& source, const fuzz::Bytes& target,
                      const romkit::Result<fuzz::Bytes>& patch, bool ips) {
    fuzz::Require(patch.ok(), ips ? "the IPS writer refused a file it can express"
                                  : "the BPS writer refused a file");
    const auto applied = romkit::ApplyPatch(source, patch.value());
    fuzz::Require(applied.ok() && applied.value() == target,
                  "a written patch does not give back its target");
    const auto independent = ips ? reference::ApplyIps(source, patch.value())
                                 : reference::ApplyBps(source, patch.value());
    fuzz::Require(independent == target, "the reference does not apply a written patch");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const int place = data[0] & 7;
    const std::size_t metadataLength = data[0] >> 3 & 15;
    if (size < 3 + metadataLength)
        return 0;
    const std::string_view metadata(reinterpret_cast<const char*>(data + 1), metadataLength);
    const std::uint8_t* ends = data + 1 + metadataLength;
    const std::size_t rest = size - 3 - metadataLength;
    const std::size_t split = (ends[0] | ends[1] << 8) % (rest + 1);

    // The files live in buffers kept between inputs: fresh 16 MiB for every input would cost
    // more than the rest of the run.
    static const fuzz::Bytes start = fuzz::CleanFile(romkit::kIpsLimit);
    static fuzz::Bytes source;
    static fuzz::Bytes target;
    const std::size_t common = place == 7 ? romkit::kIpsLimit : 0;
    for (fuzz::Bytes* file : {&source, &target}) {
        if (file->size() < common)
            file->assign(start.begin(), start.end());
        file->resize(common);
    }
    source.insert(source.end(), ends + 2, ends + 2 + split);
    target.insert(target.end(), ends + 2 + split, data + size);
    for (std::size_t i = common; i < std::min(source.size(), target.size()); ++i)
        target[i] ^= source[i];

    if (common > 0) {
        // Both files exactly 16 MiB long and the same: nothing to refuse, and too long to write.
        if (target.size() == common && source.size() == common)
            return 0;
        const auto ips = romkit::CreateIps(source, target);
        fuzz::Require(!ips.ok() && !ips.error().empty(),
                      "the IPS writer took a file it cannot express, or refused without a message");
        return 0;
    }
    RequireGivesBack(source, target, romkit::CreateIps(source, target), true);
    const auto linear = romkit::CreateLinearBps(source, target, metadata);
    RequireGivesBack(source, target, linear, false);
    const auto bps = romkit::CreateBps(source, target, metadata);
    RequireGivesBack(source, target, bps, false);
    fuzz::Require(bps.value().size() <= linear.value().size(),
                  "the BPS writer chose a patch larger than the linear one");
    return 0;
}
