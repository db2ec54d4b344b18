/*
 * Switches standard output to binary mode, flushing first so that text already buffered is written
 * under the old mode.
 */
#include "ConsoleSeam.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace desktop::console {

void PassBytesThroughStandardOutput() {
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

} // namespace desktop::console
