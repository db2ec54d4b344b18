#pragma once

#include <QString>

namespace mirelle::testing {

// Locks a file against the one user whom removed write permissions do not stop, or unlocks it
// again; true when the lock was set or removed. On Linux that user is root, stopped only by the
// file system's immutable flag. On Windows the read-only attribute stops administrators too, so
// there is nothing more to lock.
bool LockAgainstAdministrator(const QString& path, bool on);

} // namespace mirelle::testing
