#pragma once
// The folder the program runs from and the folders found from it: the Data folder (beside the
// program in a build tree, in the installed data folder after `cmake --install`) and the
// user's own folder for what the program writes. Tests point them elsewhere.

#include "DataFiles.h"

#include <QString>

namespace halvard {

// The program's folder: QCoreApplication::applicationDirPath() unless overridden.
QString ProgramFolder();

// Overrides the program's folder; an empty text restores the default.
void SetProgramFolder(const QString& folder);

// The Data folder of a program in `programFolder`: `programFolder`/Data when it exists, else
// the installed one relative to the program (bin/../share/halvardedit/Data) when that exists,
// else `programFolder`/Data, so that a message about missing files names the usual place. In
// the platform's notation.
QString FindDataFolder(const QString& programFolder);

// FindDataFolder(ProgramFolder()).
QString DataFolder();

// The user's own data folder (QStandardPaths::AppDataLocation) unless overridden.
QString UserDataFolder();

// Overrides the user's data folder; an empty text restores the default.
void SetUserDataFolder(const QString& folder);

// Where this program keeps Defaultpath.txt: DataFolder() and UserDataFolder().
DefaultPathFiles ProgramDefaultPathFiles();

} // namespace halvard
