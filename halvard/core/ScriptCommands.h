#pragma once
// The patch and checksum commands for scripts: the steps of File > Create Patch, File > Apply
// Patch and Misc > Update Checksum followed by File > Save Rom, from file to file. Where the menu
// works on the open image, the command opens the file it is given as the open dialog does. Each
// writes nothing unless it succeeds, and its message is the one the window would show.

#include "EditorState.h"
#include "PatchFiles.h"

#include <QString>

namespace halvard {

// Applies the patches in turn to the clean ROM and writes the patched ROM to `outputPath` once
// all of them applied; it may replace none of the files read.
PatchOutcome ApplyPatchToFile(const QStringList& patchPaths, const QString& cleanPath,
                              const QString& outputPath);

// Opens `editedPath` into `state` (which holds the Data lists) and writes the patch that turns
// the clean ROM into it, IPS or BPS by the patch's suffix; a BPS patch carries the bytes of the
// file at `metadataPath` (UTF-8 text) as its metadata when one is named.
PatchOutcome CreatePatchFromFile(EditorState& state, const QString& cleanPath,
                                 const QString& editedPath, const QString& patchPath,
                                 const QString& metadataPath = {});

// Opens `romPath` into `state` (which holds the Data lists), updates the checksum and saves the
// image over the file, unless the file changed since it was read (SaveRomIfUnchanged).
PatchOutcome UpdateChecksumOfFile(EditorState& state, const QString& romPath);

} // namespace halvard
