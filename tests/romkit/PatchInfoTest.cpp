// What a patch says of itself, read from hand-made patches of each format; and BPS metadata
// written by the library, read back by the tests' own reader.
#include "ReferenceApplier.h"
#include "Romkit.h"

#include <gtest/gtest.h>

namespace {

using reference::Bytes;
using reference::Concat;
using reference::Crc32;
using reference::SealBps;
using reference::SealUps;
using reference::Text;

// The failure is recorded with EXPECT because gtest's ASSERT macros need a function returning
// void. The empty PatchInfo lets the test go on without asking a failed result for its value.
romkit::PatchInfo Info(const Bytes& patch) {
    const auto result = romkit::ReadPatchInfo(patch);
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? result.value() : romkit::PatchInfo{};
}

TEST(PatchInfoTest, CountsTheRecordsOfAnIpsPatchAndReadsItsLength) {
    // A plain record of two bytes at 0x000010, a run of 0x100 bytes at 0x012345.
    const Bytes records =
        Concat({{0x00, 0x00, 0x10, 0x00, 0x02, 'x', 'y'}, {0x01, 0x23, 0x45, 0, 0, 0x01, 0x00, 7}});
    const romkit::PatchInfo plain = Info(Concat({Text("PATCH"), records, Text("EOF")}));
    EXPECT_EQ(plain.format, romkit::PatchFormat::Ips);
    EXPECT_EQ(plain.records, 2u);
    // The length is present only when three bytes follow the end marker, so its absence differs
    // from a cut to 0.
    EXPECT_FALSE(plain.truncatedTo);

    const romkit::PatchInfo cut =
        Info(Concat({Text("PATCH"), records, Text("EOF"), {0x02, 0x00, 0x01}}));
    EXPECT_EQ(cut.records, 2u);
    // The three bytes 02 00 01 are read with the highest first.
    EXPECT_EQ(cut.truncatedTo, 0x020001u);

    EXPECT_EQ(Info(Text("PATCHEOF")).records, 0u);
}

TEST(PatchInfoTest, ReadsTheSizesCrcsAndMetadataOfBpsAndUps) {
    const Bytes source = Text("ABCDEFGH");
    const Bytes target = Text("ABxDEFGHIJ");
    // After the sizes 8 and 10 and five bytes of metadata come four actions: 0x84 takes AB from
    // the source, 0x81 brings x, 0x90 takes the five bytes DEFGH and 0x85 brings IJ.
    const Bytes bps = SealBps(Concat({Text("BPS1"),
                                      {0x88, 0x8A, 0x85},
                                      Text("notes"),
                                      {0x84},
                                      {0x81},
                                      Text("x"),
                                      {0x90},
                                      {0x85},
                                      Text("IJ")}),
                              Crc32(source), Crc32(target));
    ASSERT_EQ(reference::ApplyBps(source, bps), target); // the vector itself is right
    // 0x82 skips AB and 0x3B is 'C' XOR 'x'. The zero ends the hunk and also stands for the
    // unchanged D, so 0x84 skips only EFGH. IJ lies past the source and is XORed with zeros, so it
    // appears as itself.
    const Bytes ups =
        SealUps(Concat({Text("UPS1"), {0x88, 0x8A}, {0x82, 0x3B, 0x00}, {0x84, 'I', 'J', 0x00}}),
                Crc32(source), Crc32(target));
    const struct {
        romkit::PatchFormat format;
        Bytes patch;
        std::string metadata;
    } cases[] = {{romkit::PatchFormat::Bps, bps, "notes"}, {romkit::PatchFormat::Ups, ups, ""}};
    for (const auto& c : cases) {
        const romkit::PatchInfo info = Info(c.patch);
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.sourceSize, 8u);
        EXPECT_EQ(info.targetSize, 10u);
        EXPECT_EQ(info.sourceCrc, Crc32(source));
        EXPECT_EQ(info.targetCrc, Crc32(target));
        // A patch's own CRC32 covers everything before its last four bytes, including the two file
        // CRC32s.
        EXPECT_EQ(info.patchCrc, Crc32(Bytes(c.patch.begin(), c.patch.end() - 4)));
        EXPECT_EQ(info.metadata, c.metadata);
    }
    // The leading zero stays: the text has eight digits.
    EXPECT_EQ(romkit::Crc32Text(0x0A0B0C0D), "0A0B0C0D");
}

TEST(PatchInfoTest, RefusesWhatNoApplierWouldTake) {
    Bytes damaged = romkit::CreateBps(Text("AB"), Text("AC")).value();
    // Byte 5 follows the four-byte magic and the one-byte source size. Flipping a bit there leaves
    // the stored checksum stale.
    damaged[5] ^= 1;
    const struct {
        const char* name;
        Bytes patch;
        const char* says;
    } cases[] = {
        {"no patch", Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "not an IPS, BPS or UPS patch"},
        {"IPS without its end", Concat({Text("PATCH"), {0, 0, 1, 0, 1, 'x'}}), "\"EOF\""},
        {"IPS record cut off", Concat({Text("PATCH"), {0, 0, 1, 0, 9, 'x'}, Text("EOF")}),
         "truncated"},
        {"BPS damaged", damaged, "own checksum"},
        {"BPS metadata past its end", SealBps(Concat({Text("BPS1"), {0x80, 0x80, 0x90}}), 0, 0),
         "header"},
        {"UPS cut", Text("UPS1\x80\x80"), "truncated"},
    };
    for (const auto& c : cases) {
        const auto result = romkit::ReadPatchInfo(c.patch);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_NE(result.error().find(c.says), std::string::npos)
            << c.name << ": " << result.error();
    }
}

// The metadata goes in as given, any UTF-8 text; another reader finds it unchanged.
TEST(BpsMetadataTest, IsWrittenAsGivenAndReadBackByAnotherReader) {
    const Bytes source = Text("ABCDEFGH");
    const Bytes target = Text("ABCDxFGH");
    // The accented letters take two bytes each in UTF-8, so a length counted in characters would
    // cut the text short.
    const std::string metadata = "title: Tinfoil Crown\nauthor: Sæmund Ørn\ndescription: one line";
    const auto patch = romkit::CreatePatch(romkit::PatchFormat::Bps, source, target, metadata);
    ASSERT_TRUE(patch.ok()) << patch.error();
    EXPECT_EQ(reference::BpsMetadata(patch.value()), metadata);
    EXPECT_EQ(reference::ApplyBps(source, patch.value()), target);
    EXPECT_EQ(Info(patch.value()).metadata, metadata);

    // Metadata for a format that cannot hold it is an error; it is not dropped silently.
    const auto ips = romkit::CreatePatch(romkit::PatchFormat::Ips, source, target, metadata);
    ASSERT_FALSE(ips.ok());
    EXPECT_NE(ips.error().find("no room for metadata"), std::string::npos) << ips.error();
}

} // namespace
