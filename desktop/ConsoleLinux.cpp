/*
 * Does nothing, since standard output here has no text mode.
 */
#include "ConsoleSeam.h"

namespace desktop::console {

void PassBytesThroughStandardOutput() {}

} // namespace desktop::console
