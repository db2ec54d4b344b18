/*
 * Checks byte-level access to a RomImage: 24-bit pointers held in four-byte fields, bounds-checked
 * block and byte writes, and FileBytes records of what an image held when they were made. Small
 * literal images let whole-image comparisons catch a write that strays into neighbouring bytes.
 * The FileBytes part takes a record first, then changes the image, and asks the record for the old
 * bytes afterwards, so the order of those steps is what it tests.
 */
#include "core/RomImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace halvard {
namespace {

TEST(RomPointer, ReadsTheLow24BitsAndIgnoresTheFirstByte) {
    // The field at offset 1 is FF 01 23 45. Its first byte is skipped and the other three are read
    // high byte first, giving 0x012345. The 00 bytes around the field show an offset that is off
    // by one.
    RomImage image{0x00, 0xFF, 0x01, 0x23, 0x45, 0x00};
    EXPECT_EQ(ReadRomPointer(image, 1), 0x012345u);
}

TEST(RomPointer, WriteStoresThreeBytesAndLeavesTheFirstByte) {
    RomImage image{0xFF, 0x11, 0x22, 0x33, 0x44};
    WriteRomPointer(image, 0, 0x01FFFE);
    EXPECT_EQ(image, (RomImage{0xFF, 0x01, 0xFF, 0xFE, 0x44}));
    WriteRomPointer(image, 0, 0xFFFFFF);
    EXPECT_EQ(ReadRomPointer(image, 0), 0xFFFFFFu);
    WriteRomPointer(image, 0, 0);
    EXPECT_EQ(image, (RomImage{0xFF, 0x00, 0x00, 0x00, 0x44}));
}

TEST(RomPointer, RefusesPointersOutsideTheImageAndValuesOver24Bits) {
    RomImage image(8, 0);
    EXPECT_TRUE(PointerFits(image, 4));
    // The field takes four bytes although only three carry the value: 4 + 4 = 8 just fits the
    // eight bytes, 5 + 4 = 9 does not.
    EXPECT_FALSE(PointerFits(image, 5));
    EXPECT_FALSE(PointerFits(image, 100));
    EXPECT_THROW(ReadRomPointer(image, 5), std::out_of_range);
    EXPECT_THROW(WriteRomPointer(image, 5, 1), std::out_of_range);
    EXPECT_THROW(WriteRomPointer(image, 0, 0x1000000), std::invalid_argument);
    EXPECT_EQ(image, RomImage(8, 0));
}

TEST(WriteImage, CopiesTheBytesOrRefusesThemWholeOutsideTheImage) {
    RomImage image(6, 0xAA);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    WriteImage(image, 3, bytes);
    EXPECT_EQ(image, (RomImage{0xAA, 0xAA, 0xAA, 1, 2, 3}));
    // Three bytes from offset 4 would end at 7 in an image of 6. The comparison below also shows
    // that the two bytes which would have fitted were not written.
    EXPECT_THROW(WriteImage(image, 4, bytes), std::out_of_range);
    EXPECT_THROW(WriteImageByte(image, 6, 9), std::out_of_range);
    EXPECT_EQ(image, (RomImage{0xAA, 0xAA, 0xAA, 1, 2, 3}));

    // An empty range may start at the image's end but not beyond it, so 6 passes and 7 fails even
    // with length 0.
    EXPECT_TRUE(BytesFit(image, 6, 0));
    EXPECT_FALSE(BytesFit(image, 7, 0));
    EXPECT_FALSE(BytesFit(image, 1, UINT64_MAX)); // a length that would wrap around
    EXPECT_FALSE(BytesFit(image, UINT64_MAX, 1));
}

// The bytes a file held stay known through the image's first writes, however the image is
// handed around, and are not claimed for an image that replaced it unseen.
TEST(FileBytes, KeepTheBytesAsTakenThroughLaterWrites) {
    const RomImage taken{1, 2, 3, 4};
    const struct {
        const char* name;
        std::function<void(RomImage& image)> steps;
        bool known;
    } cases[] = {
        {"no write", [](RomImage&) {}, true},
        {"a write of the bytes already there", [](RomImage& image) { WriteImageByte(image, 1, 2); },
         true},
        {"two writes",
         [](RomImage& image) {
             WriteImageByte(image, 0, 9);
             WriteImageByte(image, 3, 9);
         },
         true},
        {"a write through the vector the image was moved to and back",
         [](RomImage& image) {
             RomImage moved = std::move(image);
             WriteImageByte(moved, 2, 9);
             image = std::move(moved);
         },
         true},
        {"a copy of the image written first",
         [](RomImage& image) {
             RomImage copy = image;
             WriteImageByte(copy, 0, 7);
             WriteImageByte(image, 0, 9);
         },
         true},
        {"another image put in its place",
         [](RomImage& image) {
             // Only the last byte differs, and no write function saw the change, so the record has
             // to notice it from the contents and give no answer.
             image = RomImage{1, 2, 3, 5};
         },
         false},
        {"resized unseen", [](RomImage& image) { image.pop_back(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RomImage image = taken;
        // The record must exist before the steps run, because it can only answer for bytes it knew
        // before the first write. Its copy is also made beforehand and must give the same answer.
        const FileBytes kept(image);
        const FileBytes shared = kept;
        c.steps(image);
        for (const FileBytes* bytes : {&kept, &shared}) {
            const auto held = bytes->of(image);
            ASSERT_EQ(held.has_value(), c.known);
            if (c.known) {
                EXPECT_EQ(RomImage(held->begin(), held->end()), taken);
            }
        }
    }
    EXPECT_FALSE(FileBytes().of(taken));

    // A record that is gone is not written to; the image's later writes go on as before.
    RomImage image = taken;
    { const FileBytes gone(image); }
    WriteImageByte(image, 0, 9);
    EXPECT_EQ(image, (RomImage{9, 2, 3, 4}));
}

} // namespace
} // namespace halvard
