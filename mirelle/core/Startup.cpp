#include "Startup.h"

#include "Version.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

namespace mirelle {

namespace {

// The platform's own per-user store: the registry on Windows, a property list on macOS, a
// .conf file under the user's configuration folder elsewhere. Tests move it into a temporary
// folder with QSettings::setPath.
class ProgramSettings : public QSettings {
public:
    ProgramSettings() : QSettings(QSettings::UserScope, kSettingsApplication) {
        beginGroup(kSettingsSection);
    }
};

} // namespace

QString TableFilePath(const QString& programFolder) {
    return QDir(programFolder).filePath(kTableFileName);
}

bool CheckDataFile(const QString& path) {
    return QFileInfo(path).isFile();
}

QString LastVersionText() {
    return VersionText() + QStringLiteral("b");
}

bool InitSettings(const QString& programFolder) {
    ProgramSettings settings;
    if (!settings.value(kInstalledKey).toString().isEmpty())
        return false;
    settings.setValue(kInstalledKey,
                      QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    settings.setValue(kInstalledPathKey, QDir::toNativeSeparators(programFolder));
    settings.setValue(kLastVersionKey, LastVersionText());
    return true;
}

void SaveLastVersion() {
    ProgramSettings settings;
    settings.setValue(kLastVersionKey, LastVersionText());
}

} // namespace mirelle
