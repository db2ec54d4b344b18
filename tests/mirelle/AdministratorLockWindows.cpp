/*
 * Leaves the file alone and returns false, locking or unlocking.
 */
#include "AdministratorLock.h"

namespace mirelle::testing {

bool LockAgainstAdministrator(const QString&, bool) {
    return false;
}

} // namespace mirelle::testing
