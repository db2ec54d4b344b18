#include "ReferenceApplier.h"
#include "Romkit.h"

#include <gtest/gtest.h>

namespace {

using reference::Bytes;
using reference::Concat;
using reference::Text;

Bytes Written(const romkit::Result<Bytes>& result) {
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? result.value() : Bytes{};
}

TEST(IpsWriterTest, WritesOneRecordPerChangedRun) {
    const Bytes source{0, 1, 2, 3, 4, 5, 6, 7};
    const Bytes target{0, 1, 0xAA, 0xBB, 4, 5, 0xCC, 7};
    EXPECT_EQ(
        Written(romkit::CreateIps(source, target)),
        Concat({Text("PATCH"), {0, 0, 2, 0, 2, 0xAA, 0xBB}, {0, 0, 6, 0, 1, 0xCC}, Text("EOF")}));
}

TEST(IpsWriterTest, ALongerTargetIsWrittenPastTheSourceAndAShorterOneIsCut) {
    const Bytes source{1, 2, 3, 4};
    EXPECT_EQ(Written(romkit::CreateIps(source, Bytes{1, 2, 3, 4, 0, 9})),
              Concat({Text("PATCH"), {0, 0, 4, 0, 2, 0, 9}, Text("EOF")}));
    EXPECT_EQ(Written(romkit::CreateIps(source, Bytes{1, 7})),
              Concat({Text("PATCH"), {0, 0, 1, 0, 1, 7}, Text("EOF"), {0, 0, 2}}));
    EXPECT_EQ(Written(romkit::CreateIps(source, source)), Concat({Text("PATCH"), Text("EOF")}));
}

// A record at 0x454F46 would read as the end marker; it starts one byte earlier with the
// unchanged byte there.
TEST(IpsWriterTest, ARecordAt0x454F46StartsOneByteEarlier) {
    Bytes source(0x454F50, 0x11);
    Bytes target = source;
    target[0x454F46] = 0x22;
    EXPECT_EQ(Written(romkit::CreateIps(source, target)),
              Concat({Text("PATCH"), {0x45, 0x4F, 0x45, 0, 2, 0x11, 0x22}, Text("EOF")}));
}

// A stretch longer than a record holds goes into records of 0xFFFF bytes; one that would start
// at 0x454F46 starts a byte earlier, rewriting that byte. Equal bytes go the same way as runs.
TEST(IpsWriterTest, LongStretchesAreSplitAndNoSplitLandsOn0x454F46) {
    const std::size_t start = 0x454F46 - 0xFFFF;
    const Bytes source(0x454F46 + 0x10, 0);
    auto edited = [&](auto byteAt) {
        Bytes target = source;
        for (std::size_t at = start; at < 0x454F46 + 2; ++at)
            target[at] = byteAt(at);
        return target;
    };
    // Never 9 equal bytes in a row: plain records only.
    const Bytes varied = edited([](std::size_t at) { return std::uint8_t(1 + at % 7); });
    const Bytes plainFirst = Concat(
        {{0x44, 0x4F, 0x47, 0xFF, 0xFF}, Bytes(varied.begin() + start, varied.begin() + 0x454F46)});
    const Bytes plainSecond = Concat(
        {{0x45, 0x4F, 0x45, 0, 3}, Bytes(varied.begin() + 0x454F45, varied.begin() + 0x454F48)});
    const Bytes equal = edited([](std::size_t) { return std::uint8_t(0x5A); });
    const Bytes runFirst = {0x44, 0x4F, 0x47, 0, 0, 0xFF, 0xFF, 0x5A};
    const Bytes runSecond = {0x45, 0x4F, 0x45, 0, 0, 0, 3, 0x5A};
    EXPECT_EQ(Written(romkit::CreateIps(source, varied)),
              Concat({Text("PATCH"), plainFirst, plainSecond, Text("EOF")}));
    EXPECT_EQ(Written(romkit::CreateIps(source, equal)),
              Concat({Text("PATCH"), runFirst, runSecond, Text("EOF")}));
}

// A run record (offset, size 0, count, byte) takes 8 bytes: it pays from 9 equal bytes at
// either end of a changed stretch, from 14 inside one, where the bytes behind it need a record
// of their own.
TEST(IpsWriterTest, WritesRunRecordsWhereTheyAreShorter) {
    const Bytes source(64, 0);
    auto with = [&](std::initializer_list<Bytes> parts) {
        Bytes target = Concat(parts);
        target.resize(source.size(), 0);
        return target;
    };
    auto run = [](std::uint8_t count, std::uint8_t value) { return Bytes{0, 0, 0, count, value}; };
    const struct {
        const char* name;
        Bytes target;
        Bytes records;
    } cases[] = {
        {"9 at the start", with({Bytes(9, 7), {1, 2}}),
         Concat({{0, 0, 0}, run(9, 7), {0, 0, 9, 0, 2, 1, 2}})},
        {"8 at the start", with({Bytes(8, 7), {1, 2}}),
         Concat({{0, 0, 0, 0, 10}, Bytes(8, 7), {1, 2}})},
        {"9 at the end", with({{1, 2}, Bytes(9, 7)}),
         Concat({{0, 0, 0, 0, 2, 1, 2}, {0, 0, 2}, run(9, 7)})},
        {"13 inside", with({{1}, Bytes(13, 7), {2}}),
         Concat({{0, 0, 0, 0, 15, 1}, Bytes(13, 7), {2}})},
        {"14 inside", with({{1}, Bytes(14, 7), {2}}),
         Concat({{0, 0, 0, 0, 1, 1}, {0, 0, 1}, run(14, 7), {0, 0, 15, 0, 1, 2}})},
    };
    for (const auto& c : cases) {
        const Bytes patch = Written(romkit::CreateIps(source, c.target));
        EXPECT_EQ(patch, Concat({Text("PATCH"), c.records, Text("EOF")})) << c.name;
        EXPECT_EQ(reference::ApplyIps(source, patch), c.target) << c.name;
    }
}

// A run that would start at 0x454F46 starts a byte earlier when that byte (here unchanged)
// holds the same value; else a plain record takes that byte and the run's first.
TEST(IpsWriterTest, ARunAt0x454F46StartsOneByteEarlier) {
    Bytes source(0x454F60, 0);
    source[0x454F45] = 0x5A;
    const struct {
        std::uint8_t before;
        Bytes records;
    } cases[] = {
        {0x5A, {0x45, 0x4F, 0x45, 0, 0, 0, 11, 0x5A}},
        {0x11, {0x45, 0x4F, 0x45, 0, 2, 0x11, 0x5A, 0x45, 0x4F, 0x47, 0, 0, 0, 9, 0x5A}},
    };
    for (const auto& c : cases) {
        Bytes target = source;
        target[0x454F45] = c.before;
        std::fill(target.begin() + 0x454F46, target.begin() + 0x454F46 + 10, 0x5A);
        const Bytes patch = Written(romkit::CreateIps(source, target));
        EXPECT_EQ(patch, Concat({Text("PATCH"), c.records, Text("EOF")})) << int(c.before);
        EXPECT_EQ(reference::ApplyIps(source, patch), target) << int(c.before);
    }
}

TEST(IpsWriterTest, RefusesWhatThreeByteOffsetsCannotReach) {
    EXPECT_FALSE(romkit::CreateIps({}, Bytes(0x1000001)).ok());
    EXPECT_FALSE(romkit::CreateIps(Bytes(0x1000001), Bytes(0x1000000)).ok()); // cut to 16 MiB
    EXPECT_TRUE(romkit::CreateIps({}, Bytes(0x1000000)).ok());
}

TEST(IpsApplierTest, AppliesRecordsRunsGrowthAndCut) {
    const Bytes source{1, 2, 3, 4, 5, 6};
    struct Case {
        const char* name;
        Bytes records;
        Bytes expected;
    } cases[] = {
        {"record", {0, 0, 1, 0, 2, 0xA, 0xB}, {1, 0xA, 0xB, 4, 5, 6}},
        {"run", {0, 0, 2, 0, 0, 0, 3, 0xEE}, {1, 2, 0xEE, 0xEE, 0xEE, 6}},
        {"past the end, gap filled with zeros", {0, 0, 8, 0, 1, 9}, {1, 2, 3, 4, 5, 6, 0, 0, 9}},
        {"later records win", {0, 0, 0, 0, 1, 7, 0, 0, 0, 0, 1, 8}, {8, 2, 3, 4, 5, 6}},
        {"cut after the end marker", {}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Bytes patch = Concat({Text("PATCH"), c.records, Text("EOF")});
        if (c.records.empty())
            patch = Concat({patch, {0, 0, 3}});
        const auto result = romkit::ApplyPatch(source, patch);
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.error();
        EXPECT_EQ(result.value(), c.expected) << c.name;
        EXPECT_EQ(reference::ApplyIps(source, patch), c.expected) << c.name;
    }
}

TEST(IpsApplierTest, RefusesBadPatchesWithAMessage) {
    const Bytes source(16, 0);
    struct Case {
        Bytes patch;
        const char* says;
    } cases[] = {
        {Concat({Text("PATCX"), {0, 0, 1, 0, 1, 1}, Text("EOF")}), "not an IPS, BPS or UPS patch"},
        {Text(""), "not an IPS, BPS or UPS patch"},
        {Text("PATCH"), "truncated"},
        {Concat({Text("PATCH"), {0, 0, 1, 0, 1, 9}}), "truncated"},
        {Concat({Text("PATCH"), {0, 0, 1, 0}}), "truncated"},
        {Concat({Text("PATCH"), {0, 0, 1, 0, 3, 9, 9}}), "truncated"},
        {Concat({Text("PATCH"), {0, 0, 1, 0, 0, 0, 5}}), "truncated"},
        // A run of no bytes writes nothing: a damaged patch, refused as the common appliers do.
        {Concat({Text("PATCH"), {0, 0, 1, 0, 0, 0, 0, 9}, Text("EOF")}), "length of 0"},
        {Concat({Text("PATCH"), {0xFF, 0xFF, 0xFF, 0, 2, 1, 2}, Text("EOF")}), "16 MiB"},
        {Concat({Text("PATCH"), {0xFF, 0xFF, 0xF0, 0, 0, 0, 0x11, 1}, Text("EOF")}), "16 MiB"},
        {Concat({Text("PATCH"), Text("EOF"), {0, 0, 17}}), "more than the patched file"},
        {Concat({Text("PATCH"), Text("EOF"), {0, 0}}), "after its end marker"},
    };
    for (const Case& c : cases) {
        const auto result = romkit::ApplyPatch(source, c.patch);
        ASSERT_FALSE(result.ok()) << c.says;
        EXPECT_NE(result.error().find(c.says), std::string::npos) << result.error();
    }
}

// The highest record that fits ends exactly at 16 MiB.
TEST(IpsApplierTest, ARecordMayEndAt16MiB) {
    const Bytes patch = Concat({Text("PATCH"), {0xFF, 0xFF, 0xFF, 0, 1, 0x42}, Text("EOF")});
    const auto result = romkit::ApplyIps({}, patch);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value().size(), 0x1000000u);
    EXPECT_EQ(result.value().back(), 0x42);
}

} // namespace
