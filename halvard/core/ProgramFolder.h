#pragma once
// The folder the program runs from, where the Data folder lies. Tests point it elsewhere.

#include <QString>

namespace halvard {

// The program's folder: QCoreApplication::applicationDirPath() unless overridden.
QString ProgramFolder();

// Overrides the program's folder; an empty text restores the default.
void SetProgramFolder(const QString& folder);

// ProgramFolder()/Data, in the platform's notation.
QString DataFolder();

} // namespace halvard
