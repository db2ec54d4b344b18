/*
 * Turns a path into an open ROM, or into a reason why not. Two ways lead there: ClaimRomFile and
 * OpenRomFile work on the user's file itself and report an OpenResult, which OpenFailureMessage
 * puts into words. ReadRomBytes and OpenRomCopy only read the user's file and give their reason as
 * text, the latter by passing a temporary copy to OpenRomFile. Both OpenRomFile and ReadRomBytes
 * hold the ROM to the same minimum size.
 */
#include "OpenRom.h"

#include "CopierHeader.h"
#include "RomFile.h"
#include "RomLayout.h"

#include <FileWriter.h>
#include <PatchFileHelpers.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace mirelle {

namespace {

// Reads the reason from `rom` itself, so it has to be called straight after the failed Claim or
// Open, before anything else changes that state.
OpenResult Refused(const RomFile& rom) {
    return {rom.HeldElsewhere() ? OpenFailure::HeldElsewhere : OpenFailure::CannotOpen,
            rom.ErrorString(), 0};
}

} // namespace

OpenResult ClaimRomFile(RomFile& rom, const QString& path) {
    if (path.isEmpty())
        return {OpenFailure::NoPath, {}, 0};
    if (!rom.Claim(path))
        return Refused(rom);
    // The size stays 0 on success, because a claim doesn't measure the file or hold it to the
    // minimum size.
    return {};
}

OpenResult OpenRomFile(RomFile& rom, const QString& path) {
    if (path.isEmpty())
        return {OpenFailure::NoPath, {}, 0};
    if (!rom.Open(path))
        return Refused(rom);
    // Taken before the Close below, since the message for a short file quotes it.
    const qint64 size = rom.Size();
    if (size < layout::kMinimumRomSize) {
        rom.Close();
        return {OpenFailure::TooShort, {}, size};
    }
    return {OpenFailure::None, {}, size};
}

const QString kCopierHeaderNotice = QStringLiteral(
    "This ROM has a header, so I'm removing it to make it compatible with my program and "
    "Quillon");

namespace {

QString Quoted(const QString& path) {
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

} // namespace

// `result.reason` appears only in the CannotOpen text; the other failures have fixed wording, and
// TooShort adds the size.
QString OpenFailureMessage(const OpenResult& result, const QString& path) {
    switch (result.failure) {
    case OpenFailure::CannotOpen:
        return QStringLiteral("%1 could not be opened for reading and writing: %2.")
            .arg(Quoted(path), result.reason);
    case OpenFailure::HeldElsewhere:
        return QStringLiteral("%1: %2. Close it there first; it has not been opened here.")
            .arg(Quoted(path), RomFile::kHeldElsewhere);
    case OpenFailure::TooShort:
        return QStringLiteral("%1 is too short to be this game's ROM: it has %2 bytes, and the "
                              "editors need at least %3 bytes (a whole ROM has %4). It has not "
                              "been opened.")
            .arg(Quoted(path))
            .arg(result.size)
            .arg(layout::kMinimumRomSize)
            .arg(layout::kPlainRomSize);
    case OpenFailure::NoPath:
        return QStringLiteral("No file was named.");
    // Leaves the switch for the empty text at the end, which tells the caller that nothing failed.
    case OpenFailure::None:
        break;
    }
    return {};
}

QString HeaderNotRemovedMessage(const QString& path, const QString& reason) {
    return QStringLiteral("The header could not be removed from %1: %2. The file was left as it "
                          "was and has not been opened.")
        .arg(Quoted(path), reason);
}

bool ReadRomBytes(const QString& path, QByteArray& bytes, QString* error) {
    const QString shown = QDir::toNativeSeparators(path);
    // A folder, a FIFO or a device is refused before anything is opened: the open of a FIFO
    // would wait for a writer, and a device never ends.
    if (const QString refusal = desktop::NotReadableAsFile(path, RomFile::kLargestRom);
        !refusal.isEmpty()) {
        *error = QStringLiteral("%1 %2").arg(shown, refusal);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 cannot be read: %2")
                     .arg(shown, QFileInfo::exists(path) ? file.errorString()
                                                         : QStringLiteral("no such file"));
        return false;
    }
    // The limit is given again for the read itself, because the file may have grown since the
    // check above.
    switch (desktop::ReadAtMost(file, RomFile::kLargestRom, &bytes)) {
    case desktop::ReadAtMostResult::Read:
        break;
    case desktop::ReadAtMostResult::TooLarge:
        *error = QStringLiteral("%1 is larger than %2.")
                     .arg(shown, desktop::SizeText(RomFile::kLargestRom));
        return false;
    case desktop::ReadAtMostResult::Failed:
        *error = QStringLiteral("%1 cannot be read: %2").arg(shown, file.errorString());
        return false;
    }
    // Has to come before the length check, or the header's bytes would count towards the minimum
    // size and a ROM slightly too short would pass.
    if (HasCopierHeader(path))
        bytes.remove(0, layout::kCopierHeaderSize);
    if (bytes.size() < layout::kMinimumRomSize) {
        *error = QStringLiteral("%1 is too short to be this game's ROM: it has %2 bytes, and the "
                                "editors need at least %3 bytes.")
                     .arg(shown)
                     .arg(bytes.size())
                     .arg(layout::kMinimumRomSize);
        return false;
    }
    return true;
}

// The caller must keep `scratch` for as long as `rom` is open, because the open file lies in it.
bool OpenRomCopy(const QString& path, const QTemporaryDir& scratch, RomFile& rom, QString* error) {
    QByteArray bytes;
    if (!ReadRomBytes(path, bytes, error))
        return false;
    const QString copyPath = scratch.filePath(QStringLiteral("rom.sfc"));
    QString reason;
    // The folder is tested first, so nothing is written when it could not be made. `reason` is
    // then still empty, and the folder's own error is shown instead.
    if (!scratch.isValid() || !desktop::ReplaceFile(copyPath, bytes, &reason)) {
        *error = QStringLiteral("A temporary copy of the ROM could not be written: %1")
                     .arg(scratch.isValid() ? reason : scratch.errorString());
        return false;
    }
    // The copy is what gets opened for writing, so the user's file is neither locked nor changed.
    // A TooShort result would carry no reason, but ReadRomBytes has already refused such bytes.
    const OpenResult opened = OpenRomFile(rom, copyPath);
    if (!opened.ok()) {
        *error = QStringLiteral("%1 could not be opened: %2")
                     .arg(QDir::toNativeSeparators(path), opened.reason);
        return false;
    }
    return true;
}

// The offset counts from the first ROM byte, which holds because the open ROM carries no copier
// header.
QString ReadInternalName(RomFile& rom) {
    return rom.ReadFixedText(layout::kRomNameOffset, layout::kRomNameLength);
}

} // namespace mirelle
