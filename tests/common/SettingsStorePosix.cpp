/*
 * Sends the native and INI per-user settings to the object's temporary folder, which is deleted
 * along with the object.
 */
#include "SettingsStore.h"

#include <QSettings>

namespace testing_common {

FreshSettingsStore::FreshSettingsStore() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder.path());
}

FreshSettingsStore::~FreshSettingsStore() = default;

} // namespace testing_common
