/*
 * Locates class records and reads class names straight from the ROM image, and compares the edited
 * name with the one the image still holds. An index outside the 32 classes gives an empty result,
 * as does data that runs past the image.
 */
#include "ClassRecord.h"

#include "NameLists.h"
#include "NameTables.h"

namespace halvard::classes {

std::optional<std::uint32_t> RecordOffset(const EditorState& state, int classIndex) {
    if (classIndex < 0 || classIndex >= kRecordCount)
        return std::nullopt;
    // Added up in 64 bits, so a huge table offset cannot wrap round to a small number and pass the
    // check below.
    const std::uint64_t offset =
        std::uint64_t{state.classTableOffset} +
        std::uint64_t{rom::kClassRecordSize} * static_cast<std::uint64_t>(classIndex);
    if (!BytesFit(state.image, offset, rom::kClassRecordSize))
        return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

std::optional<QString> StoredName(const RomImage& image, int classIndex) {
    if (classIndex < 0 || classIndex >= kRecordCount)
        return std::nullopt;
    std::uint64_t p = kStoredNamesOffset;
    for (int skipped = 0; skipped < classIndex; ++skipped) {
        if (!BytesFit(image, p, 1))
            return std::nullopt;
        // The 1 is the length byte itself: a name of length 5 moves p on by 6.
        p += image[p] + 1u;
    }
    // The length byte must be known to fit before image[p] is read as the name's length.
    if (!BytesFit(image, p, 1) || !BytesFit(image, p + 1, image[p]))
        return std::nullopt;
    const auto* name = reinterpret_cast<const char*>(image.data() + p + 1);
    return NameText(QByteArrayView(name, image[p]));
}

std::optional<QString> PendingRenameHint(const EditorState& state, int classIndex) {
    const int entry = kFirstClassEntry + classIndex;
    if (classIndex < 0 || classIndex >= kRecordCount || entry >= state.itemClassNames.names.size())
        return std::nullopt;
    const auto stored =
        DecodeNameTable(state.image, state.itemClassNamesOffset, ItemClassNameLayout());
    const QString& edited = state.itemClassNames.names[entry];
    if (!stored || stored->names[entry] == edited)
        return std::nullopt;
    return QStringLiteral("Renamed to \"%1\": the new name appears here after saving.").arg(edited);
}

} // namespace halvard::classes
