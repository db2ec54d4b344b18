#pragma once
// For the calculators' tests: random sources whose every draw is the lowest or the highest value
// allowed (counting the draws), and readable fixed-point values in failure messages.

#include "core/FixedPoint.h"
#include "core/RandomNumbers.h"

#include <ostream>

namespace halvard {

inline void PrintTo(const Fixed4& value, std::ostream* out) {
    *out << value.ToText().toStdString();
}

namespace testing_random {

class AlwaysLowest final : public RandomNumbers {
public:
    int InRange(int lo, int) override {
        ++draws;
        return lo;
    }
    int draws = 0;
};

class AlwaysHighest final : public RandomNumbers {
public:
    int InRange(int, int hi) override {
        ++draws;
        return hi;
    }
    int draws = 0;
};

} // namespace testing_random
} // namespace halvard
