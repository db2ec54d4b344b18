/*
 * Checks the BPS writer byte for byte against patches put together by hand, and the applier
 * against both good and broken ones. Expected patches are built as a header, then actions, then
 * SealBps, which adds the three checksums at the end. Most results also go through the separate
 * applier in the reference namespace, so that a mistake shared by writer and applier does not pass
 * unseen. An action is one number, (length - 1) * 4 plus its kind: 0 SourceRead, 1 TargetRead, 2
 * SourceCopy, 3 TargetCopy.
 */
#include "ReferenceApplier.h"
#include "Romkit.h"

#include <gtest/gtest.h>

namespace {

using reference::Bytes;
using reference::Concat;
using reference::Crc32;
using reference::SealBps;
using reference::Text;

// A failed result is reported with its message and becomes empty bytes, so the test goes on
// without reading a value that is not there.
Bytes Value(const romkit::Result<Bytes>& result) {
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? result.value() : Bytes{};
}

const Bytes kSource = Text("ABCDEFGH");

// Sizes are the format's variable-length numbers: 7 bits a byte, the last marked by 0x80, each
// longer form starting where the shorter ones end.
TEST(BpsWriterTest, WritesSizesAsVariableLengthNumbers) {
    // The sizes sit on both sides of each change in length. For 128 the low seven bits give 0x00,
    // then 128 / 128 - 1 = 0 is the last byte, 0x80. Without that minus one, 16511 would not fit
    // in two bytes.
    const struct {
        std::size_t size;
        Bytes number;
    } cases[] = {
        {0, {0x80}},
        {127, {0xFF}},
        {128, {0x00, 0x80}},
        {16511, {0x7F, 0xFF}},
        {16512, {0x00, 0x00, 0x80}},
    };
    for (const auto& c : cases) {
        const Bytes file(c.size, 0x33);
        // Source and target are the same file, so the same number stands twice in the header,
        // before the 0x80 of an empty metadata text.
        const Bytes patch = Value(romkit::CreateBps(file, file));
        const Bytes header = Concat({Text("BPS1"), c.number, c.number, {0x80}});
        ASSERT_GE(patch.size(), header.size());
        EXPECT_EQ(Bytes(patch.begin(), patch.begin() + header.size()), header) << c.size;
        EXPECT_EQ(reference::ApplyBps(file, patch), file) << c.size;
    }
}

TEST(BpsWriterTest, LinearPatchReadsUnchangedRunsFromTheSourceAndWritesChangedOnesOut) {
    const Bytes target = Text("ABxyEFGHij");
    // 0x84 is SourceRead 2 ("AB"), 0x85 TargetRead 2 with its bytes behind it, and 0x8C SourceRead
    // 4. SourceRead takes the bytes at the output's own position, so "EFGH" needs no offset.
    const Bytes body = Concat(
        {Text("BPS1"), {0x88, 0x8A, 0x80}, {0x84}, {0x85}, Text("xy"), {0x8C}, {0x85}, Text("ij")});
    EXPECT_EQ(Value(romkit::CreateLinearBps(kSource, target)),
              SealBps(body, Crc32(kSource), Crc32(target)));
}

// The same seed gives the same bytes on each run, which the exact patches below rely on. The top
// byte is taken because the low bits of such a generator repeat after a short period.
Bytes Noise(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    return bytes;
}

// Copy offsets are relative to where the last copy of the same kind ended: (distance << 1) | 1
// for a move back.
TEST(BpsWriterTest, CopiesDataThatMovedOrRepeats) {
    const Bytes noise = Noise(64, 5);
    const Bytes halvesSwapped =
        Concat({Bytes(noise.begin() + 32, noise.end()), Bytes(noise.begin(), noise.begin() + 32)});
    // In the first case 0xFE is SourceCopy 32 and 0xC0 is +32. That copy ends at 64, so going back
    // to 0 is 64 * 2 + 1 = 129, written 0x01 0x80. In the second, 0xDB is TargetCopy 23 and 0x90
    // is +8.
    const struct {
        const char* name;
        Bytes source;
        Bytes target;
        Bytes actions;
    } cases[] = {
        // SourceCopy 32 from +32, then SourceCopy 32 from 64 back to 0.
        {"halves swapped", noise, halvesSwapped, {0xFE, 0xC0, 0xFE, 0x01, 0x80}},
        // SourceRead 8, TargetRead "Z", then TargetCopy 23 of the target's byte 8, overlapping.
        {"tail of one byte",
         kSource,
         Concat({kSource, Bytes(24, 'Z')}),
         {0x9C, 0x81, 'Z', 0xDB, 0x90}},
        // SourceRead 24, then SourceCopy 32 from 32: +32, as a SourceRead leaves the copy
        // position where it was.
        {"bytes deleted",
         noise,
         Concat({Bytes(noise.begin(), noise.begin() + 24), Bytes(noise.begin() + 32, noise.end())}),
         {0xDC, 0xFE, 0xC0}},
    };
    for (const auto& c : cases) {
        Bytes header = Concat({Text("BPS1"), {0, 0, 0x80}});
        // Sets the two sizes after the magic. One byte each is enough only below 128, so a larger
        // case would need the longer form.
        header[4] = static_cast<std::uint8_t>(0x80 | c.source.size());
        header[5] = static_cast<std::uint8_t>(0x80 | c.target.size());
        const Bytes patch = Value(romkit::CreateBps(c.source, c.target));
        EXPECT_EQ(patch, SealBps(Concat({header, c.actions}), Crc32(c.source), Crc32(c.target)))
            << c.name;
        EXPECT_EQ(reference::ApplyBps(c.source, patch), c.target) << c.name;
    }
}

// A short match in place can cost a byte more as a copy than as written-out bytes; then the
// linear patch is the one written.
TEST(BpsWriterTest, KeepsTheLinearPatchWhenItIsSmaller) {
    // In place, the two files differ only at offsets 1 and 2.
    const Bytes source{0, 2, 1, 3, 1};
    const Bytes target{0, 0, 2, 3, 1};
    EXPECT_EQ(Value(romkit::CreateBps(source, target)),
              Value(romkit::CreateLinearBps(source, target)));
}

TEST(BpsWriterTest, CarriesMetadata) {
    // The metadata's length, 0x85 for 5, and its text come before the actions; 0x9C is then
    // SourceRead 8, the whole file.
    const Bytes body = Concat({Text("BPS1"), {0x88, 0x88, 0x85}, Text("notes"), {0x9C}});
    EXPECT_EQ(Value(romkit::CreateBps(kSource, kSource, "notes")),
              SealBps(body, Crc32(kSource), Crc32(kSource)));
}

// All four actions on a hand-made patch: "FGH" from the source at +5, an overlapping copy of
// the target's own start, "AB" from the source 8 bytes back.
TEST(BpsApplierTest, AppliesAllFourActions) {
    const Bytes target = Text("FGHFGHFGABz");
    // 0x8A 0x8A copies 3 bytes from +5 and leaves the source position at 8. 0x93 0x80 copies 5
    // bytes from the target's start when only 3 are written, so it must go byte by byte to read
    // what it has just put out. 0x86 0x91 is 2 bytes from 8 - 8 = 0.
    const Bytes body = Concat({Text("BPS1"),
                               {0x88, 0x8B, 0x80},
                               {0x8A, 0x8A},
                               {0x93, 0x80},
                               {0x86, 0x91},
                               {0x81},
                               Text("z")});
    const Bytes patch = SealBps(body, Crc32(kSource), Crc32(target));
    EXPECT_EQ(Value(romkit::ApplyPatch(kSource, patch)), target);
    EXPECT_EQ(reference::ApplyBps(kSource, patch), target);
}

TEST(BpsApplierTest, RefusesBadPatchesWithAMessage) {
    const Bytes target = Text("ABxyEFGH");
    const Bytes good = Value(romkit::CreateBps(kSource, target));
    const Bytes header = Concat({Text("BPS1"), {0x88, 0x88, 0x80}});
    // Seals broken actions with matching checksums, so that the refusal comes from the action and
    // not from the check for damage.
    auto sealed = [&](const Bytes& actions) {
        return SealBps(Concat({header, actions}), Crc32(kSource), Crc32(target));
    };
    Bytes damaged = good;
    // Byte 10 lies behind the 7-byte header, and the patch's last checksum no longer matches it.
    damaged[10] ^= 1;
    // Several cases miss by one byte. 0xA0 is SourceRead 9: too long for a target of 8, and with a
    // target of 9 (0x89) too long for the source. 0x82 0x83 steps back to -1, and 0x86 0x8E copies
    // 2 bytes from 7 of 8. Metadata of 16 bytes (0x90) cannot fit in the 12 bytes of checksums
    // that follow. The last target size comes to about 514 MiB.
    const struct {
        const char* name;
        Bytes source;
        Bytes patch;
        const char* says;
    } cases[] = {
        {"no magic", kSource, Concat({Text("BPS2"), Bytes(good.begin() + 4, good.end())}),
         "not an IPS, BPS or UPS patch"},
        {"cut by one byte", kSource, Bytes(good.begin(), good.end() - 1), "truncated"},
        {"cut to its magic", kSource, Text("BPS1"), "truncated"},
        {"one byte changed", kSource, damaged, "damaged"},
        {"another ROM of the same size", Text("ABCDEFGX"), good, "made for another ROM"},
        {"another ROM of another size", Text("ABCDEFG"), good, "made for another ROM"},
        {"target check fails", kSource,
         SealBps(Bytes(good.begin(), good.end() - 12), Crc32(kSource), Crc32(kSource)),
         "fails the patch's check"},
        {"action past the target", kSource, sealed({0xA0}), "past the end of the patched file"},
        {"source read past the source", kSource,
         SealBps(Concat({Text("BPS1"), {0x88, 0x89, 0x80, 0xA0}}), Crc32(kSource), 0),
         "past the end of the clean file"},
        {"target read cut off", kSource, sealed({0x9D, 'x'}), "cut off"},
        {"source copy before the start", kSource, sealed({0x82, 0x83}), "outside the clean"},
        {"source copy past the end", kSource, sealed({0x86, 0x8E}), "outside the clean"},
        {"target copy of nothing written", kSource, sealed({0x83, 0x80}), "not yet written"},
        {"target copy ahead", kSource, sealed({0x80, 0x83, 0x82}), "not yet written"},
        {"actions end early", kSource, sealed({0x84}), "before the patched file is complete"},
        {"number too large", kSource, sealed(Bytes(11, 0x7F)), "too large"},
        {"copy offset cut off", kSource, sealed({0x82, 0x00}), "cut off"},
        {"metadata longer than the patch", kSource,
         SealBps(Concat({Text("BPS1"), {0x88, 0x88, 0x90}}), Crc32(kSource), 0), "header"},
        {"target over the limit", kSource,
         SealBps(Concat({Text("BPS1"), {0x88, 0x7F, 0x7F, 0x7F, 0x7F, 0x80, 0x80}}), Crc32(kSource),
                 0),
         "64 MiB"},
    };
    for (const auto& c : cases) {
        const auto result = romkit::ApplyPatch(c.source, c.patch);
        ASSERT_FALSE(result.ok()) << c.name;
        // Only a part of the message is compared, enough to show that the patch was refused for
        // the intended reason.
        EXPECT_NE(result.error().find(c.says), std::string::npos)
            << c.name << ": " << result.error();
        EXPECT_FALSE(reference::ApplyBps(c.source, c.patch)) << c.name;
    }
}

} // namespace
