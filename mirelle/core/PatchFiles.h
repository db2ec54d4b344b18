#pragma once

#include <Romkit.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

// Patch files for the File menu: reading the clean ROM and the patch, skipping a clean ROM's
// copier header, writing the patch or the patched ROM, and the texts the menu shows. Every file
// is written through a temporary file that replaces the old one only once complete.
namespace mirelle {

// What a patch command did: a text for the user either way; nothing written unless ok.
struct PatchOutcome {
    bool ok = false;
    QString message;
};

// Reads the clean ROM at `cleanPath` (without its copier header, if it has one), makes the
// patch that turns it into `target` (the kind chosen by desktop::PatchFormatForPath) and writes it
// to `patchPath`. An IPS patch needs a clean ROM of the target's size. The patch never replaces
// the clean ROM nor `editedPath`, the file `target` was read from (empty when none). A BPS patch
// carries `metadata` as it is; IPS has no room for it and is refused with any.
PatchOutcome CreatePatchFile(const QByteArray& target, const QString& cleanPath,
                             const QString& patchPath, const QString& editedPath = {},
                             const QByteArray& metadata = {});

// A patch applied to a clean ROM: the patched ROM, or in `message` why there is none.
struct PatchedRom {
    bool ok = false;
    QByteArray rom;
    bool headerSkipped = false; // the clean ROM's copier header was left out
    QString message;
};
PatchedRom ApplyPatchFile(const QString& patchPath, const QString& cleanPath);
// The same for several patches applied in turn, each to what the one before made (all or
// nothing: the first refusal is the answer).
PatchedRom ApplyPatchFiles(const QStringList& patchPaths, const QString& cleanPath);

// Writes the patched ROM to `outputPath`, which may be neither the clean ROM's file, nor the
// patch's (`patchPath`), nor the file open in the editor (`openPath`, empty when none is open).
// The message when done says when a copier header was skipped.
PatchOutcome WritePatchedRom(const PatchedRom& patched, const QString& cleanPath,
                             const QString& openPath, const QString& outputPath,
                             const QString& patchPath = {});

// The question after a patched ROM was written, saying when a copier header was skipped.
QString OpenPatchedRomQuestion(const PatchedRom& patched, const QString& outputPath);

} // namespace mirelle
