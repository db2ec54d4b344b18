#pragma once
// Turning an SMD copier dump into a raw cartridge image and making that the open image.
//
// A dump is a 512-byte header followed by 128 blocks of 16 KiB. Block b holds raw image bytes
// 16384·b to 16384·b + 16383: first the 8192 odd-addressed bytes, then the 8192 even-addressed
// ones.

#include "EditorState.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace halvard {

namespace smd {
constexpr std::size_t kHeaderSize = 0x200;
constexpr std::size_t kBlockSize = 0x4000;
constexpr std::size_t kBlockCount = 128;
constexpr std::size_t kImageSize = kBlockSize * kBlockCount; // 0x200000
constexpr std::size_t kDumpSize = kHeaderSize + kImageSize;  // 0x200200
} // namespace smd

// The dump's bytes as the converter reads them: the first 0x200200 bytes of the file at `path`
// (fewer when the file is shorter). Nothing, with `error` naming the file and the reason, when
// it is not a readable regular file.
std::optional<std::vector<std::uint8_t>> ReadSmdDump(const QString& path, QString* error);

// The 0x200000-byte raw image of a dump. Only the first 0x200200 bytes of `dump` are read; a
// shorter dump reads as if filled with zeros up to that length.
RomImage DeinterleaveSmd(std::span<const std::uint8_t> dump);
// The same into `image`, which is made 0x200000 bytes long: a caller converting many dumps keeps
// one buffer.
void DeinterleaveSmd(std::span<const std::uint8_t> dump, RomImage& image);

// Where the converted image goes unless the user says otherwise: `romPath` with its last four
// characters replaced by ".bin" when it is longer than four characters, else `romPath` itself.
QString ConvertedImagePath(const QString& romPath);

enum class ConversionOutcome {
    Converted,    // written to the target and now the open image
    Incompatible, // the converted image's tables cannot be resolved: nothing written or changed
    WriteFailed,  // the target is empty or cannot be written: nothing written or changed
};

struct ConversionResult {
    ConversionOutcome outcome = ConversionOutcome::Converted;
    QString error; // for WriteFailed: the target path and the reason
};

// Converts `dump` and makes the result the open image at `targetPath`, as opening that raw image
// would: the converted bytes are copied over the open image, offset for offset, as far as both
// reach (the whole image after an SMD open); the tables are resolved, the store layout read and
// the name tables decoded into the name lists; the image is written to `targetPath` through a
// temporary file that replaces any file there only once complete; then romPath is the target.
// On any failure the state, romPath and every file stay as they were.
ConversionResult ConvertSmdDump(EditorState& state, std::span<const std::uint8_t> dump,
                                const QString& targetPath);

} // namespace halvard
