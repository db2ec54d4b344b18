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

// A run longer than a record holds goes into records of 0xFFFF bytes; one that would start at
// 0x454F46 starts a byte earlier, rewriting that byte.
TEST(IpsWriterTest, LongRunsAreSplitAndNoSplitLandsOn0x454F46) {
    const std::size_t start = 0x454F46 - 0xFFFF;
    Bytes source(0x454F46 + 0x10, 0);
    Bytes target = source;
    std::fill(target.begin() + start, target.begin() + 0x454F46 + 2, 0x5A);
    const Bytes patch = Written(romkit::CreateIps(source, target));
    const Bytes first = Concat({{0x44, 0x4F, 0x47, 0xFF, 0xFF}, Bytes(0xFFFF, 0x5A)});
    const Bytes second = {0x45, 0x4F, 0x45, 0, 3, 0x5A, 0x5A, 0x5A};
    EXPECT_EQ(patch, Concat({Text("PATCH"), first, second, Text("EOF")}));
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
        {Concat({Text("PATCX"), {0, 0, 1, 0, 1, 1}, Text("EOF")}), "neither an IPS nor a BPS"},
        {Text(""), "neither an IPS nor a BPS"},
        {Text("PATCH"), "truncated"},
        {Concat({Text("PATCH"), {0, 0, 1, 0, 1, 9}}), "truncated"},
        {Concat({Text("PATCH"), {0, 0, 1, 0}}), "truncated"},
        {Concat({Text("PATCH"), {0, 0, 1, 0, 3, 9, 9}}), "truncated"},
        {Concat({Text("PATCH"), {0, 0, 1, 0, 0, 0, 5}}), "truncated"},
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
