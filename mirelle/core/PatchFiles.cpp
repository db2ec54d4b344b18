/*
 * Creates patches from a clean ROM and an edited one, and applies patches to a clean ROM. Creating
 * goes from reading to writing in one call. Applying is split: ApplyPatchFiles builds the patched
 * ROM in memory, and WritePatchedRom stores it once an output path is known. In both directions
 * the clean ROM's copier header is dropped in memory only, and the message to the user says so.
 * Output paths are compared with the input files before anything is written.
 */
#include "PatchFiles.h"

#include "CopierHeader.h"

#include <FileWriter.h>
#include <PatchDetails.h>
#include <PatchFileHelpers.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mirelle {

namespace {

using desktop::IsSameFile;
using desktop::NothingWritten;
using desktop::PatchFormatForPath;
using desktop::QuotedPath;
using desktop::ReadWholeFile;
using romkit::PatchFormat;

const QString kHeaderSkipped =
    QStringLiteral("The clean ROM's 512-byte copier header was skipped for the comparison.");

// Only a view: `bytes` must stay alive and unchanged while the span is in use.
romkit::ByteSpan Span(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// A real copy, so the result may outlive `bytes`.
QByteArray ToByteArray(const romkit::Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    return desktop::ReplaceFile(path, bytes, error);
}

// Where the patched ROM went, and whether the clean ROM's copier header was skipped.
QString PatchedRomWritten(const PatchedRom& patched, const QString& outputPath) {
    QString text = QStringLiteral("The patched ROM was written to %1.").arg(QuotedPath(outputPath));
    if (patched.headerSkipped)
        text += u'\n' + kHeaderSkipped;
    return text;
}

} // namespace

PatchOutcome CreatePatchFile(const QByteArray& target, const QString& cleanPath,
                             const QString& patchPath, const QString& editedPath,
                             const QByteArray& metadata) {
    // Checked before any reading, so a bad choice of path is refused without work and no input is
    // overwritten.
    const QString replacesInput = desktop::PatchReplacesInput(patchPath, cleanPath, editedPath);
    if (!replacesInput.isEmpty())
        return {false, NothingWritten(replacesInput)};
    QByteArray clean;
    QString error;
    if (!ReadWholeFile(cleanPath, QStringLiteral("The clean ROM"), &clean, &error))
        return {false, NothingWritten(error)};
    // Only the clean ROM is looked at for a header. `target` is compared as given, so it must come
    // without one, or every byte would be compared with one 512 places away.
    const bool headerSkipped = SkipCopierHeader(clean);
    const PatchFormat format = PatchFormatForPath(patchPath);
    // Must follow the header skip: a clean file of 4,194,816 bytes with a header counts as
    // 4,194,304 here and so matches a target of that size. Only IPS demands equal sizes.
    if (format == PatchFormat::Ips && clean.size() != target.size())
        return {false, NothingWritten(desktop::IpsSizeMessage(target.size(), clean.size()))};
    const romkit::Result<romkit::Bytes> patch = romkit::CreatePatch(
        format, Span(clean), Span(target), {metadata.constData(), std::size_t(metadata.size())});
    // Nothing has been written up to here, so a failure leaves an existing file at `patchPath` as
    // it was.
    if (!patch.ok())
        return {false, NothingWritten(QString::fromStdString(patch.error()))};
    if (!WriteWholeFile(patchPath, ToByteArray(patch.value()), &error))
        return {false,
                NothingWritten(QStringLiteral("The patch could not be written: %1.").arg(error))};
    QString message = QStringLiteral("The %1 patch was written to %2 (%3 bytes).")
                          .arg(desktop::PatchFormatName(format), QuotedPath(patchPath))
                          .arg(patch.value().size());
    if (headerSkipped)
        message += u'\n' + kHeaderSkipped;
    return {true, message};
}

PatchedRom ApplyPatchFile(const QString& patchPath, const QString& cleanPath) {
    return ApplyPatchFiles({patchPath}, cleanPath);
}

// On failure `message` holds the reason and `rom` is left unfilled, so callers have to look at
// `ok` before using the bytes.
PatchedRom ApplyPatchFiles(const QStringList& patchPaths, const QString& cleanPath) {
    PatchedRom result;
    QByteArray clean;
    QString error;
    if (!ReadWholeFile(cleanPath, QStringLiteral("The clean ROM"), &clean, &error)) {
        result.message = NothingWritten(error);
        return result;
    }
    // Patches made by CreatePatchFile count their offsets from the first ROM byte, so the header
    // has to go before they are applied.
    result.headerSkipped = SkipCopierHeader(clean);
    const romkit::ByteSpan span = Span(clean);
    // The patches work on a copy of the clean bytes. The `desktop::` prefix matters, as the plain
    // name would mean this function.
    const romkit::Result<romkit::Bytes> patched = desktop::ApplyPatchFiles(
        patchPaths, romkit::Bytes(span.begin(), span.end()), desktop::kLargestFile);
    if (!patched.ok()) {
        result.message = NothingWritten(QString::fromStdString(patched.error()));
        return result;
    }
    // Set only after every step that can fail has passed.
    result.ok = true;
    result.rom = ToByteArray(patched.value());
    return result;
}

// Expects a successful result from ApplyPatchFiles, because `patched.ok` isn't looked at here.
PatchOutcome WritePatchedRom(const PatchedRom& patched, const QString& cleanPath,
                             const QString& openPath, const QString& outputPath,
                             const QString& patchPath) {
    const QString replacesInput = desktop::OutputReplacesInput(
        QStringLiteral("The patched ROM"), outputPath,
        {{QStringLiteral("the clean ROM"), cleanPath}, {QStringLiteral("the patch"), patchPath}});
    if (!replacesInput.isEmpty())
        return {false, NothingWritten(replacesInput)};
    // Kept apart from the check above because the ROM open in the editor is no input of the patch,
    // yet writing over it would change the file under the editor.
    if (IsSameFile(openPath, outputPath))
        return {false, NothingWritten(QStringLiteral("The patched ROM may not replace the ROM "
                                                     "open in the editor %1: choose another "
                                                     "file.")
                                          .arg(QuotedPath(openPath)))};
    QString error;
    if (!WriteWholeFile(outputPath, patched.rom, &error))
        return {false, NothingWritten(
                           QStringLiteral("The patched ROM could not be written: %1.").arg(error))};
    return {true, PatchedRomWritten(patched, outputPath)};
}

// Starts with the same sentences as WritePatchedRom's success message, so a caller can show this
// question in place of that message.
QString OpenPatchedRomQuestion(const PatchedRom& patched, const QString& outputPath) {
    return PatchedRomWritten(patched, outputPath) +
           QStringLiteral("\nWould you like to open it now?");
}

} // namespace mirelle
