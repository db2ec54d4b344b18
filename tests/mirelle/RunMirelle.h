#pragma once
// Mirelle as built, run as a script runs it, for the tests that compare what its commands write
// with what the window writes. The test program's build names the executable (MIRELLE_PROGRAM).

#include "RunProgram.h"

namespace mirelle::testing {

inline testing_common::ProgramRun RunMirelle(const QStringList& arguments) {
    return testing_common::RunProgram(QStringLiteral(MIRELLE_PROGRAM), arguments);
}

} // namespace mirelle::testing
