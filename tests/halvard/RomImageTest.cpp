#include "core/RomImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace halvard {
namespace {

TEST(RomPointer, ReadsTheLow24BitsAndIgnoresTheFirstByte) {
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
    EXPECT_THROW(WriteImage(image, 4, bytes), std::out_of_range);
    EXPECT_THROW(WriteImageByte(image, 6, 9), std::out_of_range);
    EXPECT_EQ(image, (RomImage{0xAA, 0xAA, 0xAA, 1, 2, 3}));

    EXPECT_TRUE(BytesFit(image, 6, 0));
    EXPECT_FALSE(BytesFit(image, 7, 0));
    EXPECT_FALSE(BytesFit(image, 1, UINT64_MAX)); // a length that would wrap around
    EXPECT_FALSE(BytesFit(image, UINT64_MAX, 1));
}

} // namespace
} // namespace halvard
