#include "ReferenceApplier.h"
#include "Romkit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using reference::Bytes;

TEST(Crc32Test, GivesTheCommonCheckValues) {
    EXPECT_EQ(romkit::Crc32(reference::Text("123456789")), 0xCBF43926u);
    EXPECT_EQ(romkit::Crc32({}), 0u);
    Bytes large(100000);
    std::iota(large.begin(), large.end(), 0);
    EXPECT_EQ(romkit::Crc32(large), reference::Crc32(large));
}

TEST(MegaDriveChecksumTest, SumsBigEndianWordsFrom0x200AndWraps) {
    Bytes image(0x204, 0x77); // the header bytes are left out of the sum
    image[0x200] = 0x12, image[0x201] = 0x34, image[0x202] = 0xF0, image[0x203] = 0x0F;
    const auto sum = romkit::MegaDriveChecksum(image);
    ASSERT_TRUE(sum.ok()) << sum.error();
    EXPECT_EQ(sum.value(), 0x0243); // 0x1234 + 0xF00F = 0x10243

    image.pop_back(); // a last odd byte is no whole word: left out
    EXPECT_EQ(romkit::MegaDriveChecksum(image).value(), 0x1234);

    image.resize(0x200);
    EXPECT_EQ(romkit::MegaDriveChecksum(image).value(), 0);
    image.pop_back();
    EXPECT_FALSE(romkit::MegaDriveChecksum(image).ok());
}

TEST(MegaDriveChecksumTest, BytesAreBigEndian) {
    EXPECT_EQ(romkit::MegaDriveChecksumBytes(0xBD34), (std::array<std::uint8_t, 2>{0xBD, 0x34}));
}

// A 64 KiB file with the pair set to 12 34 56 78 and one other byte: the sum counts the pair
// as FF FF 00 00 whatever it holds.
TEST(SuperFamicomChecksumTest, CountsThePairAsFFFF0000) {
    Bytes file(0x10000, 0);
    file[0] = 0x10;
    file[0xFFDC] = 0x12, file[0xFFDD] = 0x34, file[0xFFDE] = 0x56, file[0xFFDF] = 0x78;
    const auto sum = romkit::SuperFamicomChecksum(file);
    ASSERT_TRUE(sum.ok()) << sum.error();
    EXPECT_EQ(sum.value(), 0x10 + 0x1FE);
    EXPECT_EQ(romkit::SuperFamicomChecksumBytes(0x020E),
              (std::array<std::uint8_t, 4>{0xF1, 0xFD, 0x0E, 0x02}));
}

// Stored as the library says, the pair makes the plain byte sum of the whole file equal the
// checksum, and the complement its XOR with 0xFFFF.
TEST(SuperFamicomChecksumTest, StoredPairMatchesAPlainSumOfTheFile) {
    Bytes file(0x40000);
    std::uint32_t seed = 7;
    for (auto& byte : file)
        byte = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    const auto sum = romkit::SuperFamicomChecksum(file);
    ASSERT_TRUE(sum.ok()) << sum.error();
    const auto pair = romkit::SuperFamicomChecksumBytes(sum.value());
    std::copy(pair.begin(), pair.end(), file.begin() + 0xFFDC);

    const std::uint16_t plain =
        static_cast<std::uint16_t>(std::accumulate(file.begin(), file.end(), 0u));
    EXPECT_EQ(file[0xFFDE] | file[0xFFDF] << 8, plain);
    EXPECT_EQ(file[0xFFDC] | file[0xFFDD] << 8, plain ^ 0xFFFF);
    EXPECT_EQ(romkit::SuperFamicomChecksum(file).value(), plain);
}

TEST(SuperFamicomChecksumTest, RefusesFilesItCannotSum) {
    for (std::size_t size : {std::size_t{0xFFFF}, std::size_t{0x18000}, std::size_t{0x300000}}) {
        const auto sum = romkit::SuperFamicomChecksum(Bytes(size));
        EXPECT_FALSE(sum.ok()) << size;
        EXPECT_NE(sum.error().find(std::to_string(size)), std::string::npos) << sum.error();
    }
}

} // namespace
