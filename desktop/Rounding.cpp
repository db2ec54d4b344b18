#include "Rounding.h"

#include <cfenv>
#include <cmath>

namespace desktop {

double RoundHalfEven(double value) {
    // nearbyint rounds in the current mode, which a library or a caller may have changed; in
    // round-to-nearest it gives halves to the even neighbour without raising FE_INEXACT.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return rounded;
}

} // namespace desktop
