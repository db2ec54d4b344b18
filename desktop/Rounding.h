#pragma once

namespace desktop {

// The nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4, -0.5 gives
// -0). Always rounds to nearest, whatever rounding mode the caller has set.
double RoundHalfEven(double value);

} // namespace desktop
