#pragma once
// The cartridge image held in memory and the 24-bit pointers stored inside it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace halvard {

// The whole cartridge image, index = 0-based ROM offset. Editors read it directly and change it
// only through WriteImage; nothing reaches the disk until the image is saved.
using RomImage = std::vector<std::uint8_t>;

// True when `length` bytes from `offset` all lie inside the image.
bool BytesFit(const RomImage& image, std::uint64_t offset, std::uint64_t length);

// The one way the image changes after it has been read: `bytes` are copied to `offset`. Every
// editor store, pointer rewrite and stat-block move comes through here, so that an undo history
// or a "modified" mark has one place to hook in. Throws std::out_of_range when the bytes do not
// all lie inside the image; then nothing is written.
void WriteImage(RomImage& image, std::size_t offset, std::span<const std::uint8_t> bytes);
void WriteImageByte(RomImage& image, std::size_t offset, std::uint8_t value);

// One write that changed the image: where, the bytes it replaced and the bytes it wrote.
struct ImageEdit {
    std::size_t offset = 0;
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> after;
};

// While a journal lives, every WriteImage to its image that changes at least one byte is
// appended to it; a write of the bytes already there leaves no entry. Writes to other images
// pass unseen. Journals nest: the one made last sees the writes until it ends, and then the one
// before it sees them again.
class ImageJournal {
public:
    explicit ImageJournal(const RomImage& image);
    ~ImageJournal();
    ImageJournal(const ImageJournal&) = delete;
    ImageJournal& operator=(const ImageJournal&) = delete;

    // Hands over the edits collected so far; the journal goes on collecting from empty.
    std::vector<ImageEdit> takeEdits();

private:
    friend void WriteImage(RomImage&, std::size_t, std::span<const std::uint8_t>);

    const RomImage& image_;
    std::vector<ImageEdit> edits_;
    ImageJournal* previous_;
};

// What the file an image was read from or last written to holds, so that a later save can tell
// whether another program has changed the file since. A copy made at once would cost as much as
// reading the file, so the image's own buffer holds these bytes until the first WriteImage that
// changes one of them: that write copies them first. Copies of a FileBytes share one record.
// The image is known by its buffer, which moving the image to another vector keeps; a change
// made other than through WriteImage is not seen. The editors run on one thread.
class FileBytes {
public:
    // Nothing is known of any file: `of` gives nothing.
    FileBytes() = default;
    // The file holds what `image` holds now.
    explicit FileBytes(const RomImage& image);

    // The bytes the file held, given the image these were taken of. Nothing when none were
    // taken, or when the image has been replaced or resized since, unseen by WriteImage.
    std::optional<std::span<const std::uint8_t>> of(const RomImage& image) const;

private:
    struct Record;
    friend void WriteImage(RomImage&, std::size_t, std::span<const std::uint8_t>);
    std::shared_ptr<Record> record_;
};

// A RomPointer is a 4-byte big-endian long of which only the low 24 bits are used: the three
// bytes at o+1, o+2, o+3. The byte at o is never read or written by the pointer operations.
constexpr std::uint32_t kRomPointerMax = 0xFFFFFF;

// True when the four bytes of a pointer at `offset` lie inside the image.
bool PointerFits(const RomImage& image, std::size_t offset);

// Reads the 24-bit pointer at `offset`. Throws std::out_of_range when the pointer's bytes do not
// lie inside the image (check with PointerFits first where that can happen).
std::uint32_t ReadRomPointer(const RomImage& image, std::size_t offset);

// Stores `value` (0 to 0xFFFFFF) into the three bytes after `offset`; image[offset] is left as
// it was. Throws std::out_of_range when the bytes do not lie inside the image and
// std::invalid_argument when the value does not fit 24 bits.
void WriteRomPointer(RomImage& image, std::size_t offset, std::uint32_t value);

// The fixed pointer locations and constant table offsets of the game.
namespace rom {
constexpr std::uint32_t kItemTablePointer = 0x1008C;
constexpr std::uint32_t kClassTablePointer = 0x1EE00C;
constexpr std::uint32_t kSpellTablePointer = 0x10090;
constexpr std::uint32_t kItemClassNamesPointer = 0x10084;
constexpr std::uint32_t kClassNamesPointer = 0x10088;
constexpr std::uint32_t kSpellHeroMonsterNamesPointer = 0x82C4;
constexpr std::uint32_t kHeroNamesPointer = 0x82C8;
constexpr std::uint32_t kMonsterNamesPointer = 0x82CC;
constexpr std::uint32_t kStartDataPointer = 0x1EE008;
constexpr std::uint32_t kTrailingTablePointer = 0x1EE014;
constexpr std::uint32_t kStatBlockPointerTable = 0x1EE270;
constexpr std::uint32_t kStatBlockSlotCount = 32;
constexpr std::uint32_t kFirstStatBlock = 0x1EE2F0;
// An image must reach past slot 32's pointer bytes, the last fixed location the walk reads.
constexpr std::uint32_t kMinimumImageSize = 0x1EE2F4;

constexpr std::uint32_t kMonsterTableOffset = 0x1B1A66;
constexpr std::uint32_t kMonsterRecordSize = 56;
constexpr std::uint32_t kMonsterCount = 103;
constexpr std::uint32_t kBattleSpriteTableOffset = 0x1F806;
constexpr std::uint32_t kItemRecordSize = 16;
constexpr std::uint32_t kSpellRecordSize = 8;
constexpr std::uint32_t kSpellRecordCount = 89;
constexpr std::uint32_t kClassRecordSize = 5;
constexpr std::uint32_t kClassCount = 32;
constexpr std::uint32_t kStartRecordSize = 6;

// Below this value the pointer at kTrailingTablePointer means the trailing tables were moved
// elsewhere, and the size limits of the name tables and the spell-list area no longer apply.
constexpr std::uint32_t kRelocationThreshold = 0x1CCF00;

constexpr std::uint32_t kSmdImageSize = 0x200000;

// The cartridge's ROM fills at most the processor's first 4 MiB (0x000000 to 0x3FFFFF), as far
// as the game's image is ever expanded; a larger file is no image of the game. An SMD dump of
// such an image has its 512-byte header in front.
constexpr std::uint32_t kLargestImageSize = 0x400000;
constexpr std::uint32_t kSmdHeaderSize = 0x200;
} // namespace rom

} // namespace halvard
