// HalvardEdit's name tables: any bytes decoded as either table, then encoded back unedited. The
// encode succeeds exactly when the layout's pointers lie in the image, changes only the
// separator (to 0xFF) and the pointers (to the entries they name), decodes to the same names,
// and a second encode of the result changes no byte.
//
// Byte 0 picks the layout (bit 0), byte 1 where the table starts: a few bytes before or after the
// class-names pointer at 0x10088, so that a table may cover it. The rest are the table's bytes,
// which end the image.
#include "HalvardSupport.h"

#include "core/NameTables.h"

namespace {

bool PointersFit(const halvard::RomImage& image, const halvard::NameTableLayout& layout) {
    return std::all_of(layout.pointers.begin(), layout.pointers.end(), [&](const auto& pointer) {
        return halvard::PointerFits(image, pointer.pointerOffset);
    });
}

// Where each entry starts, the encoded table's end last.
std::vector<std::uint32_t> EntryStarts(const halvard::NameTable& table, std::uint32_t offset,
                                       const halvard::NameTableLayout& layout) {
    std::vector<std::uint32_t> starts{offset};
    for (int i = 0; i < table.names.size(); ++i) {
        const auto length = static_cast<std::uint32_t>(table.names[i].size());
        starts.push_back(starts.back() + 1 + length + (i == layout.separatorAfter ? 1 : 0));
    }
    return starts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const auto& layout =
        data[0] & 1 ? halvard::SpellHeroMonsterNameLayout() : halvard::ItemClassNameLayout();
    const std::uint32_t offset = 0x10080 + (data[1] & 0x1F);
    halvard::RomImage image(offset);
    image.insert(image.end(), data + 2, data + size);

    const auto table = halvard::DecodeNameTable(image, offset, layout);
    if (!table)
        return 0;
    fuzz::Require(table->names.size() == layout.entryCount, "a table decoded short");

    halvard::RomImage written = image;
    const bool encoded = halvard::EncodeNameTable(written, offset, *table, layout);
    fuzz::Require(encoded == PointersFit(image, layout),
                  "an unedited table was refused with its pointers in the image");
    if (!encoded) {
        fuzz::Require(written == image, "a refused encode changed the image");
        return 0;
    }
    std::vector<std::size_t> mayChange;
    fuzz::AddRewrittenBytes(*table, offset, layout, mayChange);
    fuzz::Require(fuzz::SameExceptAt(image, written, mayChange),
                  "encoding an unedited table changed bytes besides its separator and pointers");
    const auto starts = EntryStarts(*table, offset, layout);
    if (layout.separatorAfter >= 0)
        fuzz::Require(written[starts[layout.separatorAfter + 1] - 1] == 0xFF,
                      "the separator was not written as 0xFF");
    for (const auto& pointer : layout.pointers) {
        // A pointer whose bytes (o+1 to o+3) lie inside the table is overwritten by the names.
        const bool covered =
            pointer.pointerOffset + 3 >= offset && pointer.pointerOffset + 1 < starts.back();
        if (!covered)
            fuzz::Require(halvard::ReadRomPointer(written, pointer.pointerOffset) ==
                              starts[pointer.entry],
                          "a pointer does not name its entry");
    }
    const auto again = halvard::DecodeNameTable(written, offset, layout);
    fuzz::Require(again && again->names == table->names, "the written table decodes otherwise");

    halvard::RomImage rewritten = written;
    halvard::EncodeNameTable(rewritten, offset, *again, layout);
    fuzz::Require(rewritten == written, "writing a consistent table back changed bytes");
    return 0;
}
