#include "PatchFiles.h"

#include "NameLists.h"
#include "OpenSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace halvard {

namespace {

using romkit::PatchFormat;

// No ROM or patch of this program comes near this; a larger file is not read at all.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

QString Quoted(const QString& path) {
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

QString FormatName(PatchFormat format) {
    return format == PatchFormat::Ips ? QStringLiteral("IPS") : QStringLiteral("BPS");
}

QString Hex4(std::uint16_t value) {
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

romkit::Result<RomImage> Refuse(const QString& message) {
    return romkit::Result<RomImage>::Failure(message.toStdString());
}

// The whole file, or why it cannot be read; `what` names it in the message ("the clean ROM").
romkit::Result<RomImage> ReadWholeFile(const QString& path, const QString& what) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(QStringLiteral("%1 %2 could not be read: %3.")
                          .arg(what, Quoted(path), file.errorString()));
    if (file.size() > kLargestFile)
        return Refuse(QStringLiteral("%1 %2 is larger than 64 MiB.").arg(what, Quoted(path)));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Refuse(QStringLiteral("%1 %2 could not be read: %3.")
                          .arg(what, Quoted(path), file.errorString()));
    return romkit::Result<RomImage>::Success(RomImage(bytes.begin(), bytes.end()));
}

PatchOutcome Failed(const QString& reason) {
    return {false, reason + QStringLiteral("\nNothing was written.")};
}

bool IsSameFile(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

PatchFormat PatchFormatForPath(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("ips"), Qt::CaseInsensitive) == 0
               ? PatchFormat::Ips
               : PatchFormat::Bps;
}

RomImage ImageToSave(const EditorState& state) {
    EditorState copy = state;
    EncodeNameTables(copy);
    return std::move(copy.image);
}

PatchOutcome CreatePatchFile(const RomImage& target, const QString& cleanPath,
                             const QString& patchPath) {
    const romkit::Result<RomImage> clean =
        ReadWholeFile(cleanPath, QStringLiteral("The clean ROM"));
    if (!clean.ok())
        return Failed(QString::fromStdString(clean.error()));
    const PatchFormat format = PatchFormatForPath(patchPath);
    if (format == PatchFormat::Ips && clean.value().size() != target.size())
        return Failed(QStringLiteral("An IPS patch needs a clean ROM of the open ROM's size "
                                     "(%1 bytes); the clean ROM has %2 bytes. Choose BPS for "
                                     "ROMs of different sizes.")
                          .arg(target.size())
                          .arg(clean.value().size()));
    const romkit::Result<romkit::Bytes> patch = romkit::CreatePatch(format, clean.value(), target);
    if (!patch.ok())
        return Failed(QString::fromStdString(patch.error()));
    QString error;
    if (!SaveImageFile(patch.value(), patchPath, &error))
        return Failed(QStringLiteral("The patch could not be written: %1.").arg(error));
    return {true, QStringLiteral("The %1 patch was written to %2 (%3 bytes).")
                      .arg(FormatName(format), Quoted(patchPath))
                      .arg(patch.value().size())};
}

romkit::Result<RomImage> ApplyPatchFile(const QString& patchPath, const QString& cleanPath) {
    const romkit::Result<RomImage> patch = ReadWholeFile(patchPath, QStringLiteral("The patch"));
    const romkit::Result<RomImage> clean =
        patch.ok() ? ReadWholeFile(cleanPath, QStringLiteral("The clean ROM")) : patch;
    romkit::Result<RomImage> patched =
        clean.ok() ? romkit::ApplyPatch(clean.value(), patch.value()) : clean;
    if (!patched.ok())
        return Refuse(Failed(QString::fromStdString(patched.error())).message);
    return patched;
}

PatchOutcome WritePatchedRom(const RomImage& patched, const QString& cleanPath,
                             const QString& outputPath) {
    if (IsSameFile(cleanPath, outputPath))
        return Failed(QStringLiteral("The patched ROM may not replace the clean ROM %1: choose "
                                     "another file.")
                          .arg(Quoted(cleanPath)));
    QString error;
    if (!SaveImageFile(patched, outputPath, &error))
        return Failed(QStringLiteral("The patched ROM could not be written: %1.").arg(error));
    return {true, QStringLiteral("The patched ROM was written to %1.").arg(Quoted(outputPath))};
}

QString OpenPatchedRomQuestion(const QString& outputPath) {
    return QStringLiteral("The patched ROM was written to %1.\nWould you like to open it now?")
        .arg(Quoted(outputPath));
}

std::optional<ChecksumChange> UpdateChecksum(EditorState& state) {
    // The name tables lie above 0x18E, so encoding them at save leaves the word as written here.
    const romkit::Result<std::uint16_t> sum = romkit::MegaDriveChecksum(ImageToSave(state));
    RomImage& image = state.image;
    if (!sum.ok())
        return std::nullopt;
    const std::size_t at = romkit::kMegaDriveChecksumOffset;
    const ChecksumChange change{static_cast<std::uint16_t>(image.at(at) << 8 | image.at(at + 1)),
                                sum.value()};
    WriteImage(image, at, romkit::MegaDriveChecksumBytes(change.after));
    return change;
}

QString ChecksumChangeText(const ChecksumChange& change) {
    return QStringLiteral("The checksum at 0x18E was %1 and is now %2.")
        .arg(Hex4(change.before), Hex4(change.after));
}

QString ChecksumMessage(const ChecksumChange& change) {
    return ChecksumChangeText(change) + QStringLiteral(" It is saved with the next \"Save Rom\".");
}

} // namespace halvard
