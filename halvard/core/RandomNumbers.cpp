/*
 * Passes draws on to RandomInRange; ProgramRandom objects hold no state themselves.
 */
#include "RandomNumbers.h"

#include "InputHelpers.h"

namespace halvard {

int ProgramRandom::InRange(int lo, int hi) {
    return RandomInRange(lo, hi);
}

} // namespace halvard
