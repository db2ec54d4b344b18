/*
 * Finds the program's and the user's folders, each a default that an override can replace, and
 * derives the Data folder from the first. Only the overrides are kept, so each call looks at the
 * disk afresh and follows a changed override at once.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// The installed Data folder relative to the program's folder; the build sets it from the
// install layout.
#ifndef HALVARD_INSTALLED_DATA_FOLDER
#error "HALVARD_INSTALLED_DATA_FOLDER must name the installed Data folder relative to bin/"
#endif

namespace halvard {

namespace {
// Getter and setter share this one string by reference. Being local to the function, it is built
// on first use, whatever the order in which other static objects start.
QString& OverriddenFolder() {
    static QString folder;
    return folder;
}

QString& OverriddenUserFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder() {
    const QString& folder = OverriddenFolder();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetProgramFolder(const QString& folder) {
    OverriddenFolder() = folder;
}

QString FindDataFolder(const QString& programFolder) {
    const QDir program(programFolder);
    const QString beside = program.filePath(QStringLiteral("Data"));
    // cleanPath resolves the ".." steps, so that bin/../share becomes share in messages.
    const QString installed =
        QDir::cleanPath(program.filePath(QStringLiteral(HALVARD_INSTALLED_DATA_FOLDER)));
    // Only a missing Data beside the program together with an existing installed folder selects
    // the latter; a plain file named Data counts as missing.
    const bool useInstalled = !QFileInfo(beside).isDir() && QFileInfo(installed).isDir();
    return QDir::toNativeSeparators(useInstalled ? installed : beside);
}

QString DataFolder() {
    return FindDataFolder(ProgramFolder());
}

QString UserDataFolder() {
    const QString& folder = OverriddenUserFolder();
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                            : folder;
}

void SetUserDataFolder(const QString& folder) {
    OverriddenUserFolder() = folder;
}

DefaultPathFiles ProgramDefaultPathFiles() {
    return {DataFolder(), UserDataFolder()};
}

} // namespace halvard
