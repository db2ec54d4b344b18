#include "Startup.h"

#include "Version.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

// The installed data folder relative to the program's folder; the build sets it from the
// install layout.
#ifndef MIRELLE_INSTALLED_DATA_FOLDER
#error "MIRELLE_INSTALLED_DATA_FOLDER must name the installed data folder relative to bin/"
#endif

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

QString ProgramFilePath(const QString& programFolder, const QString& name) {
    const QDir program(programFolder);
    const QString beside = program.filePath(name);
    const QString installed =
        QDir::cleanPath(program.filePath(QStringLiteral(MIRELLE_INSTALLED_DATA_FOLDER "/") + name));
    return !QFileInfo::exists(beside) && QFileInfo(installed).isFile() ? installed : beside;
}

QString TableFilePath(const QString& programFolder) {
    return ProgramFilePath(programFolder, kTableFileName);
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
