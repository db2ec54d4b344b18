/*
 * Turns a character number into the image offset of its start record, bounds-checked.
 */
#include "StartData.h"

namespace halvard::startdata {

std::optional<std::uint32_t> RecordOffset(const EditorState& state, int character) {
    if (character < 0 || character >= kRecordCount)
        return std::nullopt;
    // Summed in 64 bits, so a large table offset cannot wrap round and pass the check below.
    const std::uint64_t offset =
        std::uint64_t{state.startDataOffset} +
        std::uint64_t{rom::kStartRecordSize} * static_cast<std::uint64_t>(character);
    if (!BytesFit(state.image, offset, rom::kStartRecordSize))
        return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

} // namespace halvard::startdata
