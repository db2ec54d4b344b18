/*
 * Makes and applies patch files and corrects the cartridge checksum, with a text for the user
 * about each result. Creating a patch checks the paths, reads the clean ROM, builds the patch and
 * saves it, stopping at the first failure. Applying gives the patched image in memory only;
 * writing it to disk is a separate call to WritePatchedRom. The checksum word goes into the open
 * image and reaches the disk with a later save, so it is summed over ImageToSave, which has the
 * pending name edits in it.
 */
#include "PatchFiles.h"

#include "NameLists.h"
#include "OpenSave.h"

#include <PatchDetails.h>
#include <PatchFileHelpers.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace halvard {

namespace {

using desktop::QuotedPath;
using romkit::PatchFormat;

// Pads with zeros to four digits, so 0x1AB gives "01AB".
QString Hex4(std::uint16_t value) {
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

romkit::Result<RomImage> Refuse(const QString& message) {
    return romkit::Result<RomImage>::Failure(message.toStdString());
}

// The whole file, or why it cannot be read; `what` names it in the message ("the clean ROM").
romkit::Result<RomImage> ReadWholeFile(const QString& path, const QString& what,
                                       qint64 largest = desktop::kLargestFile) {
    QByteArray bytes;
    QString error;
    if (!desktop::ReadWholeFile(path, what, &bytes, &error, largest))
        return Refuse(error);
    return romkit::Result<RomImage>::Success(RomImage(bytes.begin(), bytes.end()));
}

// For failures that leave the disk as it was, since the text adds that nothing was written.
PatchOutcome Failed(const QString& reason) {
    return {false, desktop::NothingWritten(reason)};
}

} // namespace

// Encoding changes the state it is given, so it runs on a copy and the open image keeps its bytes;
// the finished image is then moved out of that copy.
RomImage ImageToSave(const EditorState& state) {
    EditorState copy = state;
    EncodeNameTables(copy);
    return std::move(copy.image);
}

PatchOutcome CreatePatchFile(const RomImage& target, const QString& cleanPath,
                             const QString& patchPath, const QString& editedPath,
                             const QByteArray& metadata) {
    // Checked before anything is read, so a patch path that names one of the inputs stops the
    // command at once.
    const QString replacesInput = desktop::PatchReplacesInput(patchPath, cleanPath, editedPath);
    if (!replacesInput.isEmpty())
        return Failed(replacesInput);
    const romkit::Result<RomImage> clean =
        ReadWholeFile(cleanPath, QStringLiteral("The clean ROM"), rom::kLargestImageSize);
    if (!clean.ok())
        return Failed(QString::fromStdString(clean.error()));
    const PatchFormat format = desktop::PatchFormatForPath(patchPath);
    if (format == PatchFormat::Ips && clean.value().size() != target.size())
        return Failed(desktop::IpsSizeMessage(static_cast<qint64>(target.size()),
                                              static_cast<qint64>(clean.value().size())));
    const romkit::Result<romkit::Bytes> patch = romkit::CreatePatch(
        format, clean.value(), target, {metadata.constData(), std::size_t(metadata.size())});
    if (!patch.ok())
        return Failed(QString::fromStdString(patch.error()));
    QString error;
    if (!SaveImageFile(patch.value(), patchPath, &error))
        return Failed(QStringLiteral("The patch could not be written: %1.").arg(error));
    return {true, QStringLiteral("The %1 patch was written to %2 (%3 bytes).")
                      .arg(desktop::PatchFormatName(format), QuotedPath(patchPath))
                      .arg(patch.value().size())};
}

romkit::Result<RomImage> ApplyPatchFile(const QString& patchPath, const QString& cleanPath) {
    return ApplyPatchFiles({patchPath}, cleanPath);
}

romkit::Result<RomImage> ApplyPatchFiles(const QStringList& patchPaths, const QString& cleanPath) {
    const romkit::Result<RomImage> clean =
        ReadWholeFile(cleanPath, QStringLiteral("The clean ROM"), rom::kLargestImageSize);
    // A failed read is passed on as the result, so the one check below reports both an unreadable
    // clean ROM and a refused patch.
    const romkit::Result<RomImage> patched =
        clean.ok() ? desktop::ApplyPatchFiles(patchPaths, clean.value(), rom::kLargestImageSize)
                   : clean;
    // Goes through Failed only for its wording; the outcome itself is dropped and the message
    // becomes the error.
    if (!patched.ok())
        return Refuse(Failed(QString::fromStdString(patched.error())).message);
    return patched;
}

PatchOutcome WritePatchedRom(const RomImage& patched, const QString& cleanPath,
                             const QString& outputPath, const QString& patchPath) {
    const QString replacesInput = desktop::OutputReplacesInput(
        QStringLiteral("The patched ROM"), outputPath,
        {{QStringLiteral("the clean ROM"), cleanPath}, {QStringLiteral("the patch"), patchPath}});
    if (!replacesInput.isEmpty())
        return Failed(replacesInput);
    QString error;
    if (!SaveImageFile(patched, outputPath, &error))
        return Failed(QStringLiteral("The patched ROM could not be written: %1.").arg(error));
    return {true, QStringLiteral("The patched ROM was written to %1.").arg(QuotedPath(outputPath))};
}

QString OpenPatchedRomQuestion(const QString& outputPath) {
    return QStringLiteral("The patched ROM was written to %1.\nWould you like to open it now?")
        .arg(QuotedPath(outputPath));
}

// Only the length of `summed` is tested here, so `image` must itself reach past the checksum word:
// at() throws when it does not. Both may be the same image, because the sum is complete before the
// word is written.
std::optional<ChecksumChange> WriteCorrectChecksum(RomImage& image, const RomImage& summed) {
    const romkit::Result<std::uint16_t> sum = romkit::MegaDriveChecksum(summed);
    if (!sum.ok())
        return std::nullopt;
    const std::size_t at = romkit::kMegaDriveChecksumOffset;
    // The old word is read before WriteImage replaces it. It is stored high byte first: bytes 0x12
    // and 0x34 give 0x1234.
    const ChecksumChange change{static_cast<std::uint16_t>(image.at(at) << 8 | image.at(at + 1)),
                                sum.value()};
    WriteImage(image, at, romkit::MegaDriveChecksumBytes(change.after));
    return change;
}

// The encoded names serve the sum alone: the temporary copy is discarded, and the open image gets
// just the new word.
std::optional<ChecksumChange> UpdateChecksum(EditorState& state) {
    // The name tables lie above 0x18E, so encoding them at save leaves the word as written here.
    return WriteCorrectChecksum(state.image, ImageToSave(state));
}

QString ChecksumChangeText(const ChecksumChange& change) {
    return QStringLiteral("The checksum at 0x18E was %1 and is now %2.")
        .arg(Hex4(change.before), Hex4(change.after));
}

QString ChecksumMessage(const ChecksumChange& change) {
    return ChecksumChangeText(change) + QStringLiteral(" It is saved with the next \"Save Rom\".");
}

} // namespace halvard
