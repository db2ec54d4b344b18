// Writer then applier gives the target byte for byte, for both formats, through the library's
// applier and through the reference one.
#include "ReferenceApplier.h"
#include "Romkit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using reference::Bytes;

// Runs a linear congruential generator whose 32-bit state wraps, so the same seed gives the same
// bytes on each run. Each byte is the top eight bits of the state, because the low bits repeat
// after short cycles.
Bytes Noise(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    return bytes;
}

// `edit` takes its bytes by value, so it can change them in place while `source` stays intact for
// the appliers.
struct Case {
    const char* name;
    Bytes source;
    std::function<Bytes(Bytes)> edit; // source -> target
};

struct Sizes {
    std::size_t ips = 0;
    std::size_t bps = 0;
};

// Both formats round trip through both appliers; the BPS is never larger than the linear one.
Sizes ExpectRoundTrip(const Case& c) {
    const Bytes target = c.edit(c.source);
    // A format whose patch could not be made leaves its size at 0. A caller's size limits then
    // pass, but the failure is already recorded below.
    Sizes sizes;
    for (const auto format : {romkit::PatchFormat::Ips, romkit::PatchFormat::Bps}) {
        const char* formatName = format == romkit::PatchFormat::Ips ? "IPS" : "BPS";
        const auto patch = romkit::CreatePatch(format, c.source, target);
        if (!patch.ok()) {
            ADD_FAILURE() << c.name << " " << formatName << ": " << patch.error();
            continue;
        }
        const auto applied = romkit::ApplyPatch(c.source, patch.value());
        EXPECT_TRUE(applied.ok() && applied.value() == target)
            << c.name << " " << formatName << ": " << applied.error();
        // An empty optional compares unequal to any target, even an empty one, so a patch the
        // reference rejects fails the check.
        const auto independent = format == romkit::PatchFormat::Ips
                                     ? reference::ApplyIps(c.source, patch.value())
                                     : reference::ApplyBps(c.source, patch.value());
        EXPECT_TRUE(independent == target) << c.name << " " << formatName << " (reference)";
        if (format == romkit::PatchFormat::Ips) {
            sizes.ips = patch.value().size();
        } else {
            sizes.bps = patch.value().size();
            EXPECT_LE(sizes.bps, romkit::CreateLinearBps(c.source, target).value().size())
                << c.name;
        }
    }
    return sizes;
}

// `at` must lie inside `bytes`, since the index is not checked.
Bytes Set(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

TEST(RoundTripTest, WriterThenApplierGivesTheTarget) {
    const Bytes small = Noise(300, 1);
    // The edits cover both ends of the file, growth, shrinking and empty sides. The last one sits
    // at 0x454F46, whose three offset bytes are the ASCII letters EOF that end an IPS patch, so a
    // record starting exactly there would read as the end.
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
             // Bytes 300 to 398 stay zero and 399 becomes 1, so the added part is a zero run
             // followed by data.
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
             // The run is 0x25000 - 5 = 151547 bytes. An IPS record's 16-bit length holds at most
             // 65535, so it takes at least three records.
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
                             // The mask is 1 to 255, never 0, so each edit changes its byte. The
                             // size is a power of two, so the offset is the low 22 bits of the
                             // seed, which do not repeat within 1000 steps and so no edit undoes
                             // another.
                             b[seed % b.size()] ^=
                                 static_cast<std::uint8_t>(1 + (seed >> 24) % 255);
                         }
                         return b;
                     }});
}

} // namespace

namespace {

// A 2 MiB image that looks a little like a cartridge: code-like noise, a zero-filled area and
// a table repeated from elsewhere.
Bytes CartridgeLike() {
    Bytes image = Noise(2 << 20, 5);
    std::fill(image.begin() + 0x100000, image.begin() + 0x130000, 0);
    // Fills 64 KiB with sixteen copies of the 4 KiB at 0x20000: for i = 0x1234, 0x51234 takes the
    // byte at 0x20234.
    for (std::size_t i = 0; i < 0x10000; ++i)
        image[0x50000 + i] = image[0x20000 + i % 0x1000];
    return image;
}

// `b` is a copy, so the inserted range cannot point into the vector being grown. `at` may be at
// most its size.
Bytes Inserted(Bytes b, std::size_t at, const Bytes& bytes) {
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
    return b;
}

// The edits hacks make, each with the BPS size the best public delta creators reach on such a
// pair; the BPS made here stays within 1.2 times of it, case by case loosely and in total.
TEST(RoundTripTest, EditsThatMoveOrRepeatDataGiveSmallPatches) {
    const Bytes image = CartridgeLike();
    const struct {
        Case edit;
        std::size_t publicBps;
        std::size_t ipsBelow; // 0: IPS cannot say that data moved
    } cases[] = {
        {{"expanded to 4 MiB with 0xFF", image,
          [](Bytes b) {
              b.resize(4 << 20, 0xFF);
              return b;
          }},
         385,
         400},
        {{"40 bytes inserted", image,
          [](Bytes b) {
              b = Inserted(b, 0x123456, Noise(40, 9));
              // Drops the last 40 bytes to restore the 2 MiB size, leaving everything after the
              // insertion shifted by 40.
              b.resize(2 << 20);
              return b;
          }},
         75,
         0},
        {{"40 bytes deleted", image,
          [](Bytes b) {
              // The offset falls in the zero-filled area, so the edit shortens that run by 40 and
              // moves what follows, adding no new data.
              b.erase(b.begin() + 0x123456, b.begin() + 0x123456 + 40);
              return b;
          }},
         42,
         0},
        {{"two 8 KiB blocks swapped", image,
          [](Bytes b) {
              std::swap_ranges(b.begin() + 0x40000, b.begin() + 0x42000, b.begin() + 0x180000);
              return b;
          }},
         47,
         0},
        {{"200 scattered edits", image,
          [](Bytes b) {
              std::uint32_t seed = 9;
              for (int i = 0; i < 200; ++i) {
                  seed = seed * 1664525 + 1013904223;
                  b[seed % b.size()] ^= static_cast<std::uint8_t>(1 + (seed >> 24) % 255);
              }
              return b;
          }},
         966,
         1400},
    };
    std::size_t total = 0;
    std::size_t publicTotal = 0;
    for (const auto& c : cases) {
        const Sizes sizes = ExpectRoundTrip(c.edit);
        // The floor of 200 keeps small cases from failing over a few bytes: 42 allows 200, while
        // 385 allows 770.
        EXPECT_LE(sizes.bps, std::max<std::size_t>(c.publicBps * 2, 200)) << c.edit.name;
        if (c.ipsBelow != 0) {
            EXPECT_LT(sizes.ips, c.ipsBelow) << c.edit.name;
        }
        total += sizes.bps;
        publicTotal += c.publicBps;
    }
    // The factor 1.2 in whole numbers: the public sizes add up to 1515, so the total may reach
    // 1818.
    EXPECT_LE(total * 5, publicTotal * 6);
}

TEST(VerifyPatchTest, PassesOnlyAPatchThatGivesTheTarget) {
    const Bytes source = Noise(100, 4);
    Bytes target = source;
    target[10] ^= 1;
    Bytes other = source;
    other[20] ^= 1;
    const Bytes good = romkit::CreateBps(source, target).value();
    // A well-formed patch for the wrong target. IPS carries no checksum, so only comparing the
    // result with `target` can expose it.
    const Bytes forOther = romkit::CreateIps(source, other).value();
    Bytes damaged = good;
    // Byte 8 lies before the patch's closing CRC-32, which covers it, so one flipped bit makes
    // that checksum wrong.
    damaged[8] ^= 1;

    const auto passed = romkit::VerifyPatch(source, target, romkit::Result<Bytes>::Success(good));
    ASSERT_TRUE(passed.ok()) << passed.error();
    EXPECT_EQ(passed.value(), good);
    for (const Bytes& bad : {forOther, damaged}) {
        const auto refused =
            romkit::VerifyPatch(source, target, romkit::Result<Bytes>::Success(bad));
        // Ends the test here if a bad patch passes, so `error()` is not read from a success.
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.error().find("could not be verified"), std::string::npos)
            << refused.error();
    }
    // A creator's own refusal comes through as it is.
    const auto failed =
        romkit::VerifyPatch(source, target, romkit::Result<Bytes>::Failure("too large"));
    EXPECT_EQ(failed.error(), "too large");
}

} // namespace
