#pragma once
// Patch files and the cartridge checksum for the File and Misc menus: reading the clean ROM and
// the patch from disk, writing the patch or the patched ROM, and the texts the menus show.
// Every file is written through a temporary file that replaces the old one only once complete.

#include "EditorState.h"
#include "RomImage.h"

#include <Romkit.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace halvard {

// What a patch command did: a text for the user either way; nothing written unless ok.
struct PatchOutcome {
    bool ok = false;
    QString message;
};

// The image as "Save Rom" would write it: a copy with the name tables edited in the naming
// windows encoded (those that fit), so that a patch or a checksum covers every unsaved edit.
RomImage ImageToSave(const EditorState& state);

// Reads the clean ROM at `cleanPath`, makes the patch that turns it into `target` (the kind
// chosen by desktop::PatchFormatForPath) and writes it to `patchPath`. An IPS patch needs a clean
// ROM of the target's size: it cannot say that a file grows or shrinks reliably here. The patch
// never replaces the clean ROM nor `editedPath`, the file `target` was read from (empty when
// none); a clean ROM larger than rom::kLargestImageSize is no image of the game. A BPS patch
// carries `metadata` as it is; IPS has no room for it and is refused with any.
PatchOutcome CreatePatchFile(const RomImage& target, const QString& cleanPath,
                             const QString& patchPath, const QString& editedPath = {},
                             const QByteArray& metadata = {});

// Reads the patch and the clean ROM and applies one to the other: the patched ROM, or the
// message saying why there is none (and that nothing was written). Neither the clean ROM nor the
// patched ROM may be larger than rom::kLargestImageSize.
romkit::Result<RomImage> ApplyPatchFile(const QString& patchPath, const QString& cleanPath);
// The same for several patches applied in turn, each to what the one before made (all or
// nothing: the first refusal is the answer).
romkit::Result<RomImage> ApplyPatchFiles(const QStringList& patchPaths, const QString& cleanPath);

// Writes the patched ROM to `outputPath`, which may be neither the clean ROM's file nor the
// patch's (`patchPath`).
PatchOutcome WritePatchedRom(const RomImage& patched, const QString& cleanPath,
                             const QString& outputPath, const QString& patchPath = {});

// The question after a patched ROM was written.
QString OpenPatchedRomQuestion(const QString& outputPath);

struct ChecksumChange {
    std::uint16_t before = 0;
    std::uint16_t after = 0;
};

// Writes into `image` through WriteImage the word at 0x18E that `summed` should carry (the same
// image, or the image as it will be saved); nothing when it is too short to hold its header.
std::optional<ChecksumChange> WriteCorrectChecksum(RomImage& image, const RomImage& summed);

// Recomputes the word at 0x18E over the image as it will be saved (ImageToSave) and writes it
// into the image through WriteImage; nothing when the image is too short to hold its header.
std::optional<ChecksumChange> UpdateChecksum(EditorState& state);

// "The checksum at 0x18E was 1234 and is now ABCD."
QString ChecksumChangeText(const ChecksumChange& change);
// The Misc menu's message: the change, and that it is saved with the next "Save Rom".
QString ChecksumMessage(const ChecksumChange& change);

} // namespace halvard
