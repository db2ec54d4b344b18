#pragma once
// The patch and checksum commands for scripts: the steps of File > Create Patch, File > Apply
// Patch and the header tab's "Update Checksum", from file to file. Where the window works on the
// open ROM, the command takes the file it is given as the open does. Each writes nothing unless
// it succeeds, and its message is the one the window would show.

#include "PatchFiles.h"

#include <QString>
#include <QStringList>

namespace mirelle {

class RomFile;

// Applies the patches in turn to the clean ROM and writes the patched ROM to `outputPath` once
// all of them applied; it may replace none of the files read.
PatchOutcome ApplyPatchToFile(const QStringList& patchPaths, const QString& cleanPath,
                              const QString& outputPath);

// Writes the patch that turns the clean ROM into the edited one, IPS or BPS by the patch's
// suffix. The edited ROM is only read: a copier header on it is skipped in memory, where the
// open would remove it from the file, so the patch is the same. A BPS patch carries the bytes of
// the file at `metadataPath` (UTF-8 text) as its metadata when one is named.
PatchOutcome CreatePatchFromFile(const QString& cleanPath, const QString& editedPath,
                                 const QString& patchPath, const QString& metadataPath = {});

// Tells the user of a command, on stderr, what taking the ROM rolled back (RomFile::TakeNotice).
void TellNotice(RomFile& rom);

// Opens the ROM as the window does (a copier header is removed from the file first, and said
// so) and writes the correct checksum pair into it in place.
PatchOutcome UpdateChecksumOfFile(const QString& romPath);

} // namespace mirelle
