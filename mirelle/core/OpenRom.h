#pragma once

#include <QString>

namespace mirelle {

class RomFile;

// Why a file could not become the open ROM.
enum class OpenFailure {
    None,
    NoPath,     // the dialog was cancelled or gave an empty path
    CannotOpen, // missing, read-only, locked: the reason is in `reason`
    TooShort,   // ends before the last table the editors use
};

struct OpenResult {
    OpenFailure failure = OpenFailure::None;
    QString reason;
    qint64 size = 0; // the file's size, when it could be opened
    bool ok() const { return failure == OpenFailure::None; }
};

// Closes the ROM open so far and opens the file at `path` in its place. A file too short for
// the editors' tables is closed again at once, so that after such a failure no ROM is open.
// Without a path (the dialog was cancelled) nothing is closed or opened.
OpenResult OpenRomFile(RomFile& rom, const QString& path);

// The internal ROM name: the 21 characters at 0xFFC0, trailing spaces included.
QString ReadInternalName(RomFile& rom);

} // namespace mirelle
