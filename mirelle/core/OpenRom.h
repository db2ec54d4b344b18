#pragma once

#include <QByteArray>
#include <QString>

class QTemporaryDir;

namespace mirelle {

class RomFile;

// Why a file could not become the open ROM.
enum class OpenFailure {
    None,
    NoPath,        // the dialog was cancelled or gave an empty path
    CannotOpen,    // missing, read-only, not a file, too large: the reason is in `reason`
    HeldElsewhere, // another Mirelle holds it
    TooShort,      // ends before the last table the editors use
};

struct OpenResult {
    OpenFailure failure = OpenFailure::None;
    QString reason;
    qint64 size = 0; // the file's size, when it could be opened
    bool ok() const { return failure == OpenFailure::None; }
};

// Closes the ROM open so far and takes the file at `path` for writing (RomFile::Claim): checked
// as a ROM file, locked, an interrupted write rolled back. Without a path nothing is done.
OpenResult ClaimRomFile(RomFile& rom, const QString& path);

// Closes the ROM open so far and opens the file at `path` in its place. A file too short for
// the editors' tables is closed again at once, so that after such a failure no ROM is open.
// Without a path (the dialog was cancelled) nothing is closed or opened.
OpenResult OpenRomFile(RomFile& rom, const QString& path);

// Why the open failed, for the user: no file was named, the file could not be opened for
// reading and writing, another Mirelle holds it, or it is too short. Empty when it did not fail.
QString OpenFailureMessage(const OpenResult& result, const QString& path);

// Said before a copier header is removed from the file at open.
extern const QString kCopierHeaderNotice;
// The header could not be removed (`reason` as StripResult::error): the file was not opened.
QString HeaderNotRemovedMessage(const QString& path, const QString& reason);

// Reads the ROM at `path` without opening it for writing, as the editors see it: without its
// copier header, if it has one. False, with `error` naming the file and the reason, when it
// cannot be read or is too short for the editors' tables.
bool ReadRomBytes(const QString& path, QByteArray& bytes, QString* error);

// Opens a copy of the ROM at `path` as ReadRomBytes reads it, written into `scratch`, so that
// the user's file is only read (a read-only file too, and a copier header is skipped, never
// removed). False, with `error` saying why, when it cannot be read, copied or opened.
bool OpenRomCopy(const QString& path, const QTemporaryDir& scratch, RomFile& rom, QString* error);

// The internal ROM name: the 21 characters at 0xFFC0, trailing spaces included.
QString ReadInternalName(RomFile& rom);

} // namespace mirelle
