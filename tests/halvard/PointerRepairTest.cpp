/*
 * Checks how FixPointers derives a table of pointers, and three single pointers, from the
 * 0xFE-terminated records that start at kBase. One test lays out records of equal length so that
 * each expected address can be worked out by hand, one starts from pointers that already agree,
 * and one removes the terminators and expects a refusal with no byte changed. Each test builds its
 * own image.
 */
#include "core/PointerRepair.h"
#include "core/StatBlocks.h"
#include "core/TableOffsets.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

namespace halvard {
namespace {

constexpr std::uint32_t kBase = 0x1EE2F0;

std::uint32_t Slot(std::uint32_t i) {
    return rom::kStatBlockPointerTable + 4 * i;
}

TEST(FixPointers, RecordsOfTenBytesGiveTheFixedSlotValues) {
    RomImage image = fixture::BuildImage();
    // 70 records of nine bytes below 0xFE and a 0xFE terminator.
    for (std::uint32_t r = 0; r < 70; ++r) {
        // The largest value is 69 + 8 = 77, so no data byte can pass for a terminator.
        for (std::uint32_t k = 0; k < 9; ++k)
            image[kBase + 10 * r + k] = static_cast<std::uint8_t>(r + k);
        image[kBase + 10 * r + 9] = 0xFE;
    }
    // A marker value: slot 0 must come through the repair untouched.
    WriteRomPointer(image, Slot(0), 0x123456);
    ASSERT_TRUE(FixPointers(image));

    // Slots 1 to 18 get records 3, 6, ..., 46; slots 19 to 29 records 49 to 59 (from 1).
    const std::uint32_t records[] = {3,  6,  9,  12, 15, 17, 19, 21, 23, 25, 27, 28, 31, 34, 37,
                                     40, 43, 46, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
    // Record numbers count from 1, so slot 19 with record 49 points to kBase + 10 * 48, which is
    // kBase + 480.
    for (std::uint32_t i = 1; i <= 29; ++i)
        EXPECT_EQ(ReadRomPointer(image, Slot(i)), kBase + 10 * (records[i - 1] - 1)) << i;
    EXPECT_EQ(ReadRomPointer(image, Slot(1)), kBase + 20);
    EXPECT_EQ(ReadRomPointer(image, Slot(19)), kBase + 480);
    EXPECT_EQ(ReadRomPointer(image, Slot(0)), 0x123456u);
    EXPECT_EQ(ReadRomPointer(image, rom::kStartDataPointer), kBase + 591);
    EXPECT_EQ(ReadRomPointer(image, rom::kClassTablePointer), kBase + 590 + 193);
    EXPECT_EQ(ReadRomPointer(image, rom::kTrailingTablePointer), kBase + 590 + 348);
}

TEST(FixPointers, LeavesAConsistentImageAsItIs) {
    const RomImage original = fixture::BuildImage();
    RomImage image = original;
    ASSERT_TRUE(FixPointers(image));
    EXPECT_TRUE(image == original);
}

TEST(FixPointers, ChangesNothingWhenTheRecordsRunOffTheImage) {
    for (const std::size_t size : std::initializer_list<std::size_t>{0, 0x1EE2F3, 0x1EE400}) {
        RomImage image = fixture::BuildImage();
        image.resize(size);
        // The two larger sizes leave 3 and 272 bytes from kBase on, all set to 1, so the search
        // meets no 0xFE. The empty image has nothing to fill.
        if (size > kBase)
            std::fill(image.begin() + kBase, image.end(), std::uint8_t{1});
        const RomImage before = image;
        EXPECT_FALSE(FixPointers(image)) << size;
        EXPECT_TRUE(image == before) << size;
    }
}

} // namespace
} // namespace halvard
