#pragma once
// What both programs show of a patch before it is applied, the metadata the create dialog
// writes into a BPS patch, and applying several patches in a row.

#include <Romkit.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace desktop {

// The patch at `path` read and described, or why it cannot be: the file's own reason, or the
// patch's damage.
romkit::Result<romkit::PatchInfo> ReadPatchFileInfo(const QString& path);

// One "Key: value" line for each detail the format has: "Format: BPS", "Source size: 524288
// bytes", "Source CRC32: 1A2B3C4D", "Target size", "Target CRC32", "Patch CRC32" for BPS and UPS,
// "Records: 12" and "Cuts the file to: 1024 bytes" for IPS, "Metadata: ..." for BPS ("none" when
// empty; the lines of metadata after its first are indented by two spaces).
QStringList PatchDetailLines(const romkit::PatchInfo& info);

// The create dialog's fields for a BPS patch, stored as its metadata.
struct PatchCredits {
    QString title;
    QString author;
    QString description;
};

// The metadata for the credits: a small XML document in UTF-8, as BPS patches carry it by
// custom, `<patch>` holding `<title>`, `<author>` and `<description>` for the fields that are
// not empty. Empty when every field is.
QByteArray PatchMetadata(const PatchCredits& credits);

// Reads the metadata file `--create-patch --metadata` names: its bytes, which must be UTF-8
// text; false with the reason in `error` when it cannot be read or is not.
bool ReadMetadataFile(const QString& path, QByteArray* bytes, QString* error);

// Why the patched ROM may not be written to `outputPath`: it is one of the patches. Empty when
// it is none of them.
QString OutputReplacesPatch(const QString& outputPath, const QStringList& patchPaths);

// Applies the patches at `patchPaths` in turn to `rom`, each to what the one before made: the
// last result, or the reason the first that could not be read or applied gives (named with its
// place when there are several). Nothing is written here.
romkit::Result<romkit::Bytes> ApplyPatchFiles(const QStringList& patchPaths, romkit::Bytes rom,
                                              qint64 largest);

} // namespace desktop
