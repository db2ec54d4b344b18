// Mirelle's open check and cartridge header over a file in memory. Byte 0 picks a size near the
// shortest ROM the editors take, the plain ROM size, the size with a copier header, or the
// header's own end; byte 1 moves it by -128 to 127. The next 32 bytes are the header at 0xFFC0
// (zeros behind); what follows is a header to write: the SRAM size, region and version bytes
// and a name of any length.
//
// The open takes exactly the files long enough for the tables and closes the others; only the
// copier-header size counts as headered; a header written as read leaves the file identical; a
// new one lands as the name padded with spaces to 21 bytes and the three bytes, nothing else.
#include "MirelleSupport.h"

#include "core/CopierHeader.h"
#include "core/OpenRom.h"
#include "core/RomFile.h"
#include "core/RomHeader.h"
#include "core/RomLayout.h"

#include <array>

namespace {

namespace layout = mirelle::layout;

constexpr std::size_t kHeaderLength = 32;

// What writing `fields` must leave: the 21 name bytes (spaces behind a shorter name), then the
// three bytes, each write only where it lies wholly inside the file.
fuzz::Bytes WithHeader(fuzz::Bytes file, const mirelle::HeaderFields& fields) {
    auto put = [&file](qint64 offset, std::uint8_t value) {
        if (static_cast<std::size_t>(offset) < file.size())
            file[static_cast<std::size_t>(offset)] = value;
    };
    // The spaces and the name are two writes, each written whole or not at all.
    const auto fits = [&file](qsizetype length) {
        return static_cast<std::size_t>(layout::kRomNameOffset + length) <= file.size();
    };
    if (fits(layout::kRomNameLength)) {
        for (int i = 0; i < layout::kRomNameLength; ++i)
            put(layout::kRomNameOffset + i, ' ');
    }
    const QByteArray name = fields.name.left(layout::kRomNameLength);
    if (fits(name.size())) {
        for (int i = 0; i < name.size(); ++i)
            put(layout::kRomNameOffset + i, static_cast<std::uint8_t>(name[i]));
    }
    put(layout::kSramSizeOffset, fields.sramSize);
    put(layout::kRegionOffset, fields.region);
    put(layout::kVersionOffset, fields.version);
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    constexpr std::array<qint64, 4> kSizes{layout::kMinimumRomSize, layout::kPlainRomSize,
                                           layout::kHeaderedRomSize, 0x10000};
    const qint64 fileSize = kSizes[data[0] & 3] + static_cast<std::int8_t>(data[1]);
    const std::span<const std::uint8_t> input(data + 2, size - 2);
    const auto header = input.first(std::min(input.size(), kHeaderLength));
    static fuzz::MemoryFile file;
    file.Reset(static_cast<std::size_t>(fileSize), layout::kRomNameOffset, header, kHeaderLength);
    const fuzz::Bytes original =
        fuzz::Placed(static_cast<std::size_t>(fileSize), layout::kRomNameOffset, header);

    fuzz::Require(mirelle::HasCopierHeader(file.Path()) == (fileSize == layout::kHeaderedRomSize),
                  "the copier header is told by something else than the size");
    mirelle::RomFile rom;
    const mirelle::OpenResult opened = mirelle::OpenRomFile(rom, file.Path());
    fuzz::Require(opened.ok() == (fileSize >= layout::kMinimumRomSize) && opened.size == fileSize,
                  "the open check does not follow the file's size");
    fuzz::Require(rom.IsOpen() == opened.ok(), "a refused file stayed open");
    if (!opened.ok())
        fuzz::Require(rom.Open(file.Path()), "the memory file cannot be opened");

    const mirelle::HeaderFields read = mirelle::ReadHeader(rom);
    fuzz::Require(mirelle::ReadInternalName(rom) == QString::fromLatin1(read.name),
                  "the internal name and the header's name differ");
    const QStringList checksum =
        mirelle::ChecksumText(read.checksumComplement, read.checksum).split(u' ');
    fuzz::Require(checksum.size() == 2 &&
                      checksum[0].toUInt(nullptr, 16) == read.checksumComplement &&
                      checksum[1].toUInt(nullptr, 16) == read.checksum,
                  "the checksum box does not show the stored pair");
    mirelle::WriteHeader(rom, read);
    rom.Flush();
    fuzz::Require(file.Holds(original), "a header written as read changed the file");

    const auto change = input.subspan(header.size());
    mirelle::HeaderFields fields = read;
    if (change.size() >= 3) {
        fields.sramSize = change[0];
        fields.region = change[1];
        fields.version = change[2];
        fields.name = QByteArray(reinterpret_cast<const char*>(change.data() + 3),
                                 static_cast<qsizetype>(change.size() - 3));
    }
    mirelle::WriteHeader(rom, fields);
    rom.Flush();
    fuzz::Require(file.Holds(WithHeader(original, fields)),
                  "a new header did not land as its fields say");
    return 0;
}
