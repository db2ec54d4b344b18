#pragma once

#include <QString>

namespace mirelle {

// The character table file that must come with the program.
inline const QString kTableFileName = QStringLiteral("mirelle.tbl");

// The user guide that comes with the program, shown by Help > Contents.
inline const QString kHelpFileName = QStringLiteral("mirelle-help.txt");

// The file `name` that comes with a program in `programFolder`: the one beside the program (a
// build tree) when it exists, else the installed one relative to the program
// (bin/../share/mirelle/) when that exists, else the path beside the program.
QString ProgramFilePath(const QString& programFolder, const QString& name);
// ProgramFilePath of the table file.
QString TableFilePath(const QString& programFolder);

// True when a regular file exists at `path`. Its contents are never read.
bool CheckDataFile(const QString& path);

// The per-user settings: application "Corvane", section "Mirelle".
inline const QString kSettingsApplication = QStringLiteral("Corvane");
inline const QString kSettingsSection = QStringLiteral("Mirelle");
inline const QString kInstalledKey = QStringLiteral("Installed");
inline const QString kInstalledPathKey = QStringLiteral("Installed Path");
inline const QString kLastVersionKey = QStringLiteral("Last Version Used");

// The value "Last Version Used" gets: the version followed by "b" (1.0b).
QString LastVersionText();

// Detects the first run by a missing or empty "Installed". On the first run writes the date
// (the user's short date format), the program folder and the last version, and returns true;
// on every later run writes nothing and returns false.
bool InitSettings(const QString& programFolder);

// Writes "Last Version Used".
void SaveLastVersion();

} // namespace mirelle
