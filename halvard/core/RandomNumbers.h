#pragma once
// Where the calculators draw their random whole numbers from. The program uses its own
// clock-seeded source (RandomInRange); tests hand in a seeded or a scripted one.

namespace halvard {

class RandomNumbers {
public:
    virtual ~RandomNumbers() = default;
    // A whole number from lo to hi, both included.
    virtual int InRange(int lo, int hi) = 0;
};

// The program's random source, seeded from the clock at start-up (SeedRandom for a fixed seed).
class ProgramRandom final : public RandomNumbers {
public:
    int InRange(int lo, int hi) override;
};

} // namespace halvard
