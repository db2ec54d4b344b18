#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace halvard {

// Largest value of a byte field and of a word field.
constexpr int kByteLimit = 255;
constexpr int kWordLimit = 65535;

// The typed number (recordkit's typed-number rule, whatever the system's locale) when it lies in 0
// to limit - reserve (limit 65535 for a word, else 255). The value need not be whole: callers round
// it with desktop::RoundHalfEven.
std::optional<double> AcceptableFieldValue(const QString& text, bool wordWidth, int reserve);

// A whole number drawn uniformly from lo to hi; the source is seeded from the clock at start-up.
int RandomInRange(int lo, int hi);
void SeedRandom(std::uint32_t seed);
void SeedRandomFromClock();

// Spaces put in front of (or after) the text until it is at least `width` characters long.
QString PadLeft(const QString& text, int width);
QString PadRight(const QString& text, int width);

} // namespace halvard
