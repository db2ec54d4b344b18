// UPS patches written out by hand from the format description: hunks of a distance to skip and
// bytes XORed in up to a closing 0, sizes and CRC-32s around them.
#include "ReferenceApplier.h"
#include "Romkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using reference::Bytes;
using reference::Concat;
using reference::Crc32;
using reference::SealUps;
using reference::Text;

std::string CrcText(std::uint32_t crc) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(crc));
    return text;
}

struct Vector {
    const char* name;
    Bytes source;
    Bytes target;
    Bytes body; // everything before the three CRC-32s
};

// 'C' ^ 'x' = 0x3B, 'A' ^ 'b' = 0x23; past the end of the shorter file the other reads as 0.
const Vector kVectors[] = {
    // Skip 2, XOR one byte, the 0 leaves 'D'; skip 4 more to 8, where "IJ" is new.
    {"grows", Text("ABCDEFGH"), Text("ABxDEFGHIJ"),
     Concat({Text("UPS1"), {0x88, 0x8A}, {0x82, 0x3B, 0x00}, {0x84, 'I', 'J', 0x00}})},
    // Two hunks side by side: each closing 0 stands for one unchanged byte between them.
    {"closing zeros advance", Text("ABCD"), Text("bBcD"),
     Concat({Text("UPS1"), {0x84, 0x84}, {0x80, 0x23, 0x00}, {0x80, 0x20, 0x00}})},
    // The cut-off tail XORs with the zeros the shorter file reads as.
    {"shrinks", Text("ABCDEF"), Text("ABC"),
     Concat({Text("UPS1"), {0x86, 0x83}, {0x83, 'D', 'E', 'F', 0x00}})},
    // A distance of two bytes: 130 is 0x02 0x80 in the format's numbers.
    {"long skip", Bytes(140, 0x11), Concat({Bytes(130, 0x11), {0x12}, Bytes(9, 0x11)}),
     Concat({Text("UPS1"), {0x0C, 0x80}, {0x0C, 0x80}, {0x02, 0x80, 0x03, 0x00}})},
};

TEST(UpsApplierTest, AppliesHandMadePatchesBothWays) {
    for (const Vector& v : kVectors) {
        const Bytes patch = SealUps(v.body, Crc32(v.source), Crc32(v.target));
        const auto forward = romkit::ApplyPatch(v.source, patch);
        ASSERT_TRUE(forward.ok()) << v.name << ": " << forward.error();
        EXPECT_EQ(forward.value(), v.target) << v.name;
        EXPECT_EQ(reference::ApplyUps(v.source, patch), v.target) << v.name;
        EXPECT_EQ(reference::ApplyUps(v.target, patch), v.source) << v.name;
        // The same patch undoes itself: the input matches the target's CRC.
        const auto backward = romkit::ApplyUps(v.target, patch);
        ASSERT_TRUE(backward.ok()) << v.name << ": " << backward.error();
        EXPECT_EQ(backward.value(), v.source) << v.name;
    }
}

// Patches from the tests' own UPS writer, between files with scattered edits that grow, keep or
// shrink them, apply both ways.
TEST(UpsApplierTest, AppliesWrittenPatchesBetweenEditedFiles) {
    std::uint32_t seed = 7;
    const auto next = [&seed] { return (seed = seed * 1664525 + 1013904223) >> 24; };
    Bytes source(5000);
    for (auto& byte : source)
        byte = static_cast<std::uint8_t>(next());
    for (const std::size_t size : {5000u, 5300u, 4100u, 0u}) {
        Bytes target(source.begin(), source.begin() + std::min<std::size_t>(size, source.size()));
        target.resize(size, 0x5A);
        for (std::size_t i = 0; i < target.size(); i += 1 + next() % 200)
            target[i] = static_cast<std::uint8_t>(next());
        const Bytes patch = reference::CreateUps(source, target);
        const auto forward = romkit::ApplyUps(source, patch);
        ASSERT_TRUE(forward.ok()) << size << ": " << forward.error();
        EXPECT_TRUE(forward.value() == target) << size;
        const auto backward = romkit::ApplyUps(target, patch);
        ASSERT_TRUE(backward.ok()) << size << ": " << backward.error();
        EXPECT_TRUE(backward.value() == source) << size;
    }
}

TEST(UpsApplierTest, RefusesBadPatchesWithAMessage) {
    const Vector& v = kVectors[0];
    const Bytes good = SealUps(v.body, Crc32(v.source), Crc32(v.target));
    Bytes damaged = good;
    damaged[7] ^= 1;
    const Bytes header = Concat({Text("UPS1"), {0x88, 0x8A}});
    const auto sealed = [&](const Bytes& hunks, std::uint32_t targetCrc) {
        return SealUps(Concat({header, hunks}), Crc32(v.source), targetCrc);
    };
    const Bytes other = Text("ABCDEFGX");
    const struct {
        const char* name;
        Bytes source;
        Bytes patch;
        std::string says;
    } cases[] = {
        {"another ROM of the same size", other, good,
         "This patch was made for another ROM: it expects CRC32 " + CrcText(Crc32(v.source)) +
             ", this ROM has " + CrcText(Crc32(other)) + "."},
        {"another ROM of another size", Text("ABC"), good,
         "it expects a ROM of 8 bytes with CRC32 " + CrcText(Crc32(v.source)) +
             ", this ROM has 3 bytes and CRC32 " + CrcText(Crc32(Text("ABC"))) + "."},
        {"one byte changed", v.source, damaged, "own checksum does not match"},
        {"cut by one byte", v.source, Bytes(good.begin(), good.end() - 1), "checksum"},
        {"cut to its magic", v.source, Text("UPS1"), "truncated"},
        {"sizes cut off", v.source, SealUps(Concat({Text("UPS1"), {0x08, 0x08}}), 0, 0),
         "header is cut off"},
        {"hunk without its closing 0", v.source, sealed({0x82, 0x3B}, Crc32(v.target)),
         "cut off before its closing 0"},
        {"hunk past both files", v.source, sealed({0x8B, 0x01, 0x00}, Crc32(v.target)),
         "past the end of both files"},
        {"target check fails", v.source, sealed({0x82, 0x3B, 0x00}, Crc32(v.target)),
         "fails the patch's check: its CRC-32 is "},
        {"target over the limit", v.source,
         SealUps(Concat({Text("UPS1"), {0x88, 0x7F, 0x7F, 0x7F, 0x7F, 0x80}}), Crc32(v.source), 0),
         "64 MiB"},
    };
    for (const auto& c : cases) {
        const auto result = romkit::ApplyPatch(c.source, c.patch);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_NE(result.error().find(c.says), std::string::npos)
            << c.name << ": " << result.error();
        EXPECT_FALSE(reference::ApplyUps(c.source, c.patch)) << c.name;
    }
    EXPECT_EQ(romkit::ApplyUps(v.source, Text("BPS1")).error(), "This file is not a UPS patch.");
}

// UPS is read here, never written: asking for one says so rather than writing another format.
TEST(UpsWriterTest, IsRefusedWithAReason) {
    const auto result = romkit::CreatePatch(romkit::PatchFormat::Ups, Text("AB"), Text("AC"));
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("choose BPS"), std::string::npos) << result.error();
}

} // namespace
