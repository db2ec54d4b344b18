/*
 * All changes to an image funnel through one function, which lets two observers see the old bytes
 * before they are overwritten: the current journal, which logs the edit, and the records behind
 * FileBytes, which take a copy of the whole image. Both are found through shared state, the
 * activeJournal pointer and the list that sharing() returns, so callers pass neither in. The order
 * within a write matters: bounds check, journal, records, and only then the copy into the image.
 * Single-byte and pointer writes take the same path, so they are observed too.
 */
#include "RomImage.h"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <utility>

namespace halvard {

namespace {

// The journal that sees the writes now, if any (the editors run on one thread).
ImageJournal* activeJournal = nullptr;

} // namespace

struct FileBytes::Record {
    explicit Record(const RomImage& image) : buffer(image.data()), size(image.size()) {
        sharing().push_back(this);
    }
    // A record that has already taken its copy is no longer in the list; the erase then finds
    // nothing.
    ~Record() { std::erase(sharing(), this); }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // The records whose bytes still lie in an image's buffer. Never destroyed, so that a record
    // in a static object can still leave it at the program's end.
    static std::vector<Record*>& sharing() {
        static auto* records = new std::vector<Record*>;
        return *records;
    }

    // Before `bytes` are written at `at`: every record still sharing the image's buffer takes
    // its own copy of the image, unless the write changes nothing.
    static void copyBeforeChange(const RomImage& image, RomImage::const_iterator at,
                                 std::span<const std::uint8_t> bytes) {
        const auto shares = [&image](const Record* record) {
            return record->buffer == image.data();
        };
        // The caller has checked the bounds, so the comparison from `at` stays inside the image.
        // An empty write compares equal and triggers no copy.
        if (std::none_of(sharing().begin(), sharing().end(), shares) ||
            std::equal(bytes.begin(), bytes.end(), at))
            return;
        // Gathers the sharing records at the tail, so that one range serves both the copying and
        // the erase.
        const auto copying =
            std::partition(sharing().begin(), sharing().end(), std::not_fn(shares));
        for (auto record = copying; record != sharing().end(); ++record) {
            (*record)->copy.assign(image.begin(), image.end());
            (*record)->buffer = nullptr;
        }
        sharing().erase(copying, sharing().end());
    }

    // The image's buffer while it holds the bytes; null once `copy` holds them.
    const std::uint8_t* buffer;
    std::size_t size;
    std::vector<std::uint8_t> copy;
};

FileBytes::FileBytes(const RomImage& image) : record_(std::make_shared<Record>(image)) {}

std::optional<std::span<const std::uint8_t>> FileBytes::of(const RomImage& image) const {
    if (!record_)
        return std::nullopt;
    // Once the record has its own copy, the answer no longer depends on which image is passed.
    if (!record_->buffer)
        return std::span<const std::uint8_t>(record_->copy);
    // The size is checked as well because a vector shrunk in place keeps its buffer address.
    if (record_->buffer != image.data() || record_->size != image.size())
        return std::nullopt;
    return std::span<const std::uint8_t>(image);
}

ImageJournal::ImageJournal(const RomImage& image) : image_(image), previous_(activeJournal) {
    activeJournal = this;
}

ImageJournal::~ImageJournal() {
    // Journals must therefore end in the reverse order of their creation.
    activeJournal = previous_;
}

std::vector<ImageEdit> ImageJournal::takeEdits() {
    return std::exchange(edits_, {});
}

bool BytesFit(const RomImage& image, std::uint64_t offset, std::uint64_t length) {
    // Subtracting after the first test cannot wrap, whereas offset + length could. With 100 bytes,
    // offset 98 and length 4, the 2 bytes left are too few.
    return offset <= image.size() && image.size() - offset >= length;
}

void WriteImage(RomImage& image, std::size_t offset, std::span<const std::uint8_t> bytes) {
    if (!BytesFit(image, offset, bytes.size()))
        throw std::out_of_range("WriteImage: bytes outside the image");
    const auto at = image.begin() + static_cast<std::ptrdiff_t>(offset);
    if (activeJournal && &activeJournal->image_ == &image &&
        !std::equal(bytes.begin(), bytes.end(), at))
        activeJournal->edits_.push_back({offset,
                                         {at, at + static_cast<std::ptrdiff_t>(bytes.size())},
                                         {bytes.begin(), bytes.end()}});
    FileBytes::Record::copyBeforeChange(image, at, bytes);
    std::copy(bytes.begin(), bytes.end(), at);
}

void WriteImageByte(RomImage& image, std::size_t offset, std::uint8_t value) {
    WriteImage(image, offset, std::span<const std::uint8_t>(&value, 1));
}

bool PointerFits(const RomImage& image, std::size_t offset) {
    return BytesFit(image, offset, 4);
}

std::uint32_t ReadRomPointer(const RomImage& image, std::size_t offset) {
    if (!PointerFits(image, offset))
        throw std::out_of_range("ReadRomPointer: pointer outside the image");
    // The bytes 00 1E E2 F0 read as 0x1EE2F0.
    return std::uint32_t{image[offset + 1]} << 16 | std::uint32_t{image[offset + 2]} << 8 |
           std::uint32_t{image[offset + 3]};
}

void WriteRomPointer(RomImage& image, std::size_t offset, std::uint32_t value) {
    if (!PointerFits(image, offset))
        throw std::out_of_range("WriteRomPointer: pointer outside the image");
    // Must precede the casts below, which drop the high bits: 0x1000000 would be stored as 0.
    if (value > kRomPointerMax)
        throw std::invalid_argument("WriteRomPointer: value does not fit 24 bits");
    const std::array<std::uint8_t, 3> bytes{static_cast<std::uint8_t>(value >> 16),
                                            static_cast<std::uint8_t>(value >> 8),
                                            static_cast<std::uint8_t>(value)};
    WriteImage(image, offset + 1, bytes);
}

} // namespace halvard
