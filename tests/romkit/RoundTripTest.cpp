// Writer then applier gives the target byte for byte, for both formats, through the library's
// applier and through the reference one.
#include "ReferenceApplier.h"
#include "Romkit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using reference::Bytes;

Bytes Noise(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    return bytes;
}

struct Case {
    const char* name;
    Bytes source;
    std::function<Bytes(Bytes)> edit; // source -> target
};

void ExpectRoundTrip(const Case& c) {
    const Bytes target = c.edit(c.source);
    for (const auto format : {romkit::PatchFormat::Ips, romkit::PatchFormat::Bps}) {
        const char* formatName = format == romkit::PatchFormat::Ips ? "IPS" : "BPS";
        const auto patch = romkit::CreatePatch(format, c.source, target);
        ASSERT_TRUE(patch.ok()) << c.name << " " << formatName << ": " << patch.error();
        const auto applied = romkit::ApplyPatch(c.source, patch.value());
        ASSERT_TRUE(applied.ok()) << c.name << " " << formatName << ": " << applied.error();
        EXPECT_TRUE(applied.value() == target) << c.name << " " << formatName;
        const auto independent = format == romkit::PatchFormat::Ips
                                     ? reference::ApplyIps(c.source, patch.value())
                                     : reference::ApplyBps(c.source, patch.value());
        EXPECT_TRUE(independent == target) << c.name << " " << formatName << " (reference)";
    }
}

Bytes Set(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

TEST(RoundTripTest, WriterThenApplierGivesTheTarget) {
    const Bytes small = Noise(300, 1);
    const Case cases[] = {
        {"unchanged", small, [](Bytes b) { return b; }},
        {"first byte", small, [](Bytes b) { return Set(b, 0, b[0] ^ 0xFF); }},
        {"last byte", small, [](Bytes b) { return Set(b, 299, b[299] ^ 0xFF); }},
        {"every byte", small,
         [](Bytes b) {
             for (auto& byte : b)
                 byte ^= 0x80;
             return b;
         }},
        {"grown with zeros and data", small,
         [](Bytes b) {
             b.resize(400, 0);
             b.back() = 1;
             return b;
         }},
        {"cut", small,
         [](Bytes b) {
             b.resize(100);
             return b;
         }},
        {"cut to nothing", small, [](Bytes) { return Bytes{}; }},
        {"from nothing", Bytes{}, [](Bytes) { return Noise(50, 2); }},
        {"run longer than a record", Bytes(0x30000, 0),
         [](Bytes b) {
             std::fill(b.begin() + 5, b.begin() + 0x25000, 0x42);
             return b;
         }},
        {"edit at 0x454F46", Bytes(0x460000, 0), [](Bytes b) { return Set(b, 0x454F46, 1); }},
    };
    for (const Case& c : cases)
        ExpectRoundTrip(c);
}

TEST(RoundTripTest, AThousandScatteredEditsOnA4MiBImage) {
    ExpectRoundTrip({"scattered", Noise(4 << 20, 3), [](Bytes b) {
                         std::uint32_t seed = 9;
                         for (int i = 0; i < 1000; ++i) {
                             seed = seed * 1664525 + 1013904223;
                             b[seed % b.size()] ^=
                                 static_cast<std::uint8_t>(1 + (seed >> 24) % 255);
                         }
                         return b;
                     }});
}

} // namespace
