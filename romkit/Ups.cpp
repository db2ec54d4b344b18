// UPS: "UPS1", source size, target size, hunks, then the CRC-32s of source, target and patch
// (little-endian). A hunk is a number of bytes to skip, then bytes XORed into the file up to and
// including a 0 byte, which stands for one unchanged byte. Past the end of the shorter file the
// bytes read as 0, so one patch turns either file into the other.
#include "Internal.h"

#include <algorithm>

namespace romkit {

namespace {

Result<Bytes> Refuse(std::string message) {
    return Result<Bytes>::Failure(std::move(message));
}

// XORs the hunks into `out`, which holds the input and is sized to the output. Bytes past its
// end are dropped: they turn the longer file's tail into the shorter file's zeros. A hunk starts
// within the longer file, `longer` bytes, as every writer puts it. Empty on success, else what
// was wrong.
std::string RunHunks(detail::NumberReader& in, std::uint64_t longer, Bytes& out) {
    std::uint64_t at = 0;
    while (!in.AtEnd()) {
        std::uint64_t skip;
        if (!in.Number(skip))
            return "a hunk's distance is cut off or too large.";
        if (at > longer || skip > longer - at)
            return "a hunk starts past the end of both files.";
        at += skip;
        for (;;) {
            if (in.AtEnd())
                return "a hunk is cut off before its closing 0 byte.";
            const std::uint8_t x = in.Byte();
            if (at < out.size())
                out[at] ^= x;
            ++at;
            if (x == 0)
                break;
        }
    }
    return {};
}

} // namespace

Result<Bytes> ApplyUps(ByteSpan source, ByteSpan patch) {
    const Result<detail::SizedPatch> read = detail::ReadSizedPatch(patch, "UPS");
    if (!read.ok())
        return Refuse(read.error());
    const detail::SizedPatch& sized = read.value();
    const std::uint32_t crc = Crc32(source);
    const bool forward = source.size() == sized.sourceSize && crc == sized.sourceCrc;
    const bool backward = source.size() == sized.targetSize && crc == sized.targetCrc;
    if (!forward && !backward)
        return Refuse(detail::AnotherRom(sized.sourceSize, sized.sourceCrc, source));
    const std::uint64_t outSize = forward ? sized.targetSize : sized.sourceSize;
    const std::uint32_t outCrc = forward ? sized.targetCrc : sized.sourceCrc;
    if (outSize > kBpsTargetLimit)
        return Refuse("The UPS patch would make a file of " + std::to_string(outSize) +
                      " bytes, more than the 64 MiB this program handles.");

    Bytes out(source.begin(), source.end());
    out.resize(outSize, 0);
    detail::NumberReader in(sized.data);
    const std::uint64_t longer = std::max(sized.sourceSize, sized.targetSize);
    if (const std::string fault = RunHunks(in, longer, out); !fault.empty())
        return Refuse("The UPS patch is damaged: " + fault);
    if (Crc32(out) != outCrc)
        return Refuse("The patched ROM fails the patch's check: its CRC-32 is " +
                      Crc32Text(Crc32(out)) + ", the patch expects " + Crc32Text(outCrc) + ".");
    return Result<Bytes>::Success(std::move(out));
}

namespace detail {

Result<PatchInfo> ReadUpsInfo(ByteSpan patch) {
    const Result<SizedPatch> read = ReadSizedPatch(patch, "UPS");
    if (!read.ok())
        return Result<PatchInfo>::Failure(read.error());
    return Result<PatchInfo>::Success(SizedPatchInfo(PatchFormat::Ups, read.value()));
}

} // namespace detail

} // namespace romkit
