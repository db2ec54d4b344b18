#pragma once

#include <QTemporaryDir>

namespace testing_common {

// Moves this process's per-user settings into a fresh, empty store that lives as long as the
// object, so that no test reads or writes the user's own settings or another test's. On Linux
// the store is a folder (QSettings::setPath); on Windows the native store is the registry,
// which setPath does not move, so the current user's registry key is redirected for this
// process to a key of its own, and the previous store is in use again when the object ends.
class FreshSettingsStore {
public:
    FreshSettingsStore();
    ~FreshSettingsStore();
    FreshSettingsStore(const FreshSettingsStore&) = delete;
    FreshSettingsStore& operator=(const FreshSettingsStore&) = delete;

private:
    QTemporaryDir folder;
};

} // namespace testing_common
