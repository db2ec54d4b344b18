#pragma once
// Decimal fixed-point numbers with four fractional digits, as the calculators count: every value
// is a whole number of ten-thousandths in a 64-bit integer, so sums over millions of runs stay
// exact and roundings happen only where the maths asks for them.

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace halvard {

// `numerator` / `denominator` rounded to the nearest whole number, halves to the even neighbour.
// The denominator must be positive. Inline, so that a constant denominator costs no division.
constexpr std::int64_t DivideHalfEven(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    const std::int64_t remainder = numerator % denominator;
    const std::int64_t twiceRest = 2 * (remainder < 0 ? -remainder : remainder);
    const bool awayFromZero =
        twiceRest > denominator || (twiceRest == denominator && quotient % 2 != 0);
    if (awayFromZero)
        quotient += remainder < 0 ? -1 : 1;
    return quotient;
}

class Fixed4 {
public:
    static constexpr std::int64_t kScale = 10000;
    // Largest magnitude a value read from the user may have. It keeps every product and every
    // sum of ten million runs of forty levels inside 64 bits.
    static constexpr double kLargestInput = 10'000'000;

    constexpr Fixed4() = default;
    static constexpr Fixed4 FromUnits(std::int64_t tenThousandths) {
        return Fixed4(tenThousandths);
    }
    static constexpr Fixed4 FromWhole(std::int64_t whole) { return Fixed4(whole * kScale); }
    // The nearest ten-thousandth, halves to even; nothing when the magnitude exceeds
    // kLargestInput or the value is not finite.
    static std::optional<Fixed4> FromDouble(double value);

    constexpr std::int64_t Units() const { return units_; }
    // The whole part, the fraction cut toward zero.
    constexpr std::int64_t Truncated() const { return units_ / kScale; }
    double ToDouble() const { return static_cast<double>(units_) / kScale; }

    // Plain decimal text without trailing zeros: "12", "12.5", "-0.0001".
    QString ToText() const;
    // Rounded to two decimals (halves to even) and shown with exactly two: "12.50", "-3.00".
    QString ToTextTwoDecimals() const;

    constexpr Fixed4 operator+(Fixed4 other) const { return Fixed4(units_ + other.units_); }
    constexpr Fixed4 operator-(Fixed4 other) const { return Fixed4(units_ - other.units_); }
    constexpr Fixed4& operator+=(Fixed4 other) {
        units_ += other.units_;
        return *this;
    }
    constexpr auto operator<=>(const Fixed4&) const = default;

private:
    constexpr explicit Fixed4(std::int64_t units) : units_(units) {}
    std::int64_t units_ = 0;
};

} // namespace halvard
