/*
 * Checks typed numbers, draws random ones and pads text. The draws share one generator, so seeding
 * it affects every later draw.
 */
#include "InputHelpers.h"

#include <NumberText.h>

#include <QDateTime>
#include <QRandomGenerator>

#include <cmath>

namespace halvard {

namespace {

QRandomGenerator& RandomSource() {
    // Until it is seeded, the generator starts from Qt's fixed default seed and gives the same
    // sequence in each run.
    static QRandomGenerator source;
    return source;
}

} // namespace

std::optional<double> AcceptableFieldValue(const QString& text, bool wordWidth, int reserve) {
    const std::optional<double> value = recordkit::ParseDecimal(text);
    const int limit = (wordWidth ? kWordLimit : kByteLimit) - reserve;
    if (!value || *value < 0 || *value > limit)
        return std::nullopt;
    return value;
}

int RandomInRange(int lo, int hi) {
    const double r = RandomSource().generateDouble();
    // The draw is at least 0 and below 1, so `hi` is the largest result: for 1 to 6, a draw of 0.5
    // gives floor(0.5 * 6 + 1) = 4.
    return static_cast<int>(std::floor(r * (static_cast<double>(hi) - lo + 1) + lo));
}

void SeedRandom(std::uint32_t seed) {
    RandomSource().seed(seed);
}

void SeedRandomFromClock() {
    SeedRandom(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
}

QString PadLeft(const QString& text, int width) {
    return text.size() >= width ? text : text.rightJustified(width, u' ');
}

QString PadRight(const QString& text, int width) {
    return text.size() >= width ? text : text.leftJustified(width, u' ');
}

} // namespace halvard
