#include "SmdConversion.h"

#include "OpenSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace halvard {

namespace {

// Interleaves the odd half and the even half of each of `count` blocks back into address order.
// `blocks` holds the blocks, `image` receives count · 0x4000 bytes.
void DeinterleaveBlocks(const std::uint8_t* blocks, std::size_t count, std::uint8_t* image) {
    constexpr std::size_t half = smd::kBlockSize / 2;
    for (std::size_t b = 0; b < count; ++b) {
        const std::uint8_t* odd = blocks + b * smd::kBlockSize;
        const std::uint8_t* even = odd + half;
        std::uint8_t* out = image + b * smd::kBlockSize;
        for (std::size_t i = 0; i < half; ++i) {
            out[2 * i] = even[i];
            out[2 * i + 1] = odd[i];
        }
    }
}

QString FileError(const QString& path, const QString& reason) {
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadSmdDump(const QString& path, QString* error) {
    // Only a regular file can be a dump; opening a FIFO would wait for a writer.
    if (!QFileInfo(path).isFile()) {
        *error = FileError(path, QStringLiteral("not a readable file"));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = FileError(path, file.errorString());
        return std::nullopt;
    }
    const qint64 length = std::min<qint64>(file.size(), qint64{smd::kDumpSize});
    std::vector<std::uint8_t> dump(static_cast<std::size_t>(std::max<qint64>(length, 0)));
    if (file.read(reinterpret_cast<char*>(dump.data()), length) != length) {
        *error = FileError(path, file.errorString());
        return std::nullopt;
    }
    return dump;
}

RomImage DeinterleaveSmd(std::span<const std::uint8_t> dump) {
    RomImage image;
    DeinterleaveSmd(dump, image);
    return image;
}

void DeinterleaveSmd(std::span<const std::uint8_t> dump, RomImage& image) {
    // The blocks a short dump does not reach stay zero, and only its last block is padded: the
    // converter does not work through megabytes of zeros.
    image.assign(smd::kImageSize, 0);
    const std::span<const std::uint8_t> blocks =
        dump.size() > smd::kHeaderSize
            ? dump.subspan(smd::kHeaderSize,
                           std::min(dump.size(), smd::kDumpSize) - smd::kHeaderSize)
            : std::span<const std::uint8_t>();
    const std::size_t whole = blocks.size() / smd::kBlockSize;
    DeinterleaveBlocks(blocks.data(), whole, image.data());
    const std::span<const std::uint8_t> rest = blocks.subspan(whole * smd::kBlockSize);
    if (!rest.empty()) {
        std::vector<std::uint8_t> last(smd::kBlockSize, 0);
        std::copy(rest.begin(), rest.end(), last.begin());
        DeinterleaveBlocks(last.data(), 1, image.data() + whole * smd::kBlockSize);
    }
}

QString ConvertedImagePath(const QString& romPath) {
    if (romPath.size() <= 4)
        return romPath;
    return romPath.chopped(4) + QStringLiteral(".bin");
}

ConversionResult ConvertSmdDump(EditorState& state, std::span<const std::uint8_t> dump,
                                const QString& targetPath) {
    const RomImage converted = DeinterleaveSmd(dump);
    RomImage image = state.image;
    WriteImage(image, 0, std::span(converted).first(std::min(image.size(), converted.size())));
    // The file is written only once the image opens; what it then holds is the converted image.
    std::optional<EditorState> next = StateForRawImage(state, std::move(image), targetPath, {});
    if (!next)
        return {ConversionOutcome::Incompatible, {}};
    QString error;
    if (!SaveImageFile(next->image, targetPath, &error))
        return {ConversionOutcome::WriteFailed, error};
    next->diskBytes = FileBytes(next->image);
    state = std::move(*next);
    return {ConversionOutcome::Converted, {}};
}

} // namespace halvard
