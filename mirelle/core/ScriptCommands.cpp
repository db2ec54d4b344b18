/*
 * Runs the patch and checksum commands from file to file and reports each result as a
 * PatchOutcome. The two patch commands load and check their input in memory and leave the output
 * file to the last call. The checksum command works on the ROM file itself: it claims the file,
 * removes a copier header, opens it and only then updates the checksum.
 */
#include "ScriptCommands.h"

#include "CopierHeader.h"
#include "OpenRom.h"
#include "RomFile.h"
#include "RomHeader.h"
#include "RomLayout.h"

#include <PatchDetails.h>
#include <PatchFileHelpers.h>

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace mirelle {

namespace {

PatchOutcome NothingWritten(const QString& reason) {
    return {false, reason + QStringLiteral("\nNothing was written.")};
}

QString Quoted(const QString& path) {
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

} // namespace

PatchOutcome ApplyPatchToFile(const QStringList& patchPaths, const QString& cleanPath,
                              const QString& outputPath) {
    // Checked before any patch is applied, so a bad output path is refused without further work.
    const QString replacesPatch = desktop::OutputReplacesPatch(outputPath, patchPaths);
    if (!replacesPatch.isEmpty())
        return NothingWritten(replacesPatch);
    const PatchedRom patched = ApplyPatchFiles(patchPaths, cleanPath);
    // The first failure ends the command before WritePatchedRom is reached.
    if (!patched.ok)
        return {false, patched.message};
    return WritePatchedRom(patched, cleanPath, QString(), outputPath);
}

PatchOutcome CreatePatchFromFile(const QString& cleanPath, const QString& editedPath,
                                 const QString& patchPath, const QString& metadataPath) {
    // Read as the clean ROM is, with the same largest size: a FIFO or a device is refused before
    // it is opened.
    QByteArray metadata;
    QString error;
    if (!metadataPath.isEmpty() && !desktop::ReadMetadataFile(metadataPath, &metadata, &error))
        return NothingWritten(error);
    QByteArray edited;
    if (!desktop::ReadWholeFile(editedPath, QStringLiteral("The edited ROM"), &edited, &error))
        return NothingWritten(error);
    // Skipped before the size is checked, so that the header's bytes do not count towards the
    // smallest ROM size.
    SkipCopierHeader(edited);
    if (edited.size() < layout::kMinimumRomSize)
        return NothingWritten(QStringLiteral("%1 is too short to be this game's ROM: it has %2 "
                                             "bytes, and the editors need at least %3 bytes.")
                                  .arg(QDir::toNativeSeparators(editedPath))
                                  .arg(edited.size())
                                  .arg(layout::kMinimumRomSize));
    return CreatePatchFile(edited, cleanPath, patchPath, editedPath, metadata);
}

// Goes to stderr, which keeps it apart from a command's normal output. Without a notice nothing is
// printed.
void TellNotice(RomFile& rom) {
    const QString notice = rom.TakeNotice();
    if (!notice.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(notice));
}

PatchOutcome UpdateChecksumOfFile(const QString& romPath) {
    QString message;
    // The ROM is held from before the header removal to the end of the write.
    RomFile rom;
    if (const OpenResult claimed = ClaimRomFile(rom, romPath); !claimed.ok())
        return {false, OpenFailureMessage(claimed, romPath)};
    TellNotice(rom);
    // The header is removed through the path, before OpenRomFile reads the ROM, so the offsets
    // used later are those of a ROM without a header.
    if (HasCopierHeader(romPath)) {
        const StripResult stripped = StripRomHeader(romPath);
        if (!stripped.ok)
            return {false, HeaderNotRemovedMessage(romPath, stripped.error)};
        message = kCopierHeaderNotice + u'\n';
    }
    const OpenResult opened = OpenRomFile(rom, romPath);
    if (!opened.ok())
        return {false, OpenFailureMessage(opened, romPath)};
    // An empty text means success; otherwise it is the reason, passed on as it is.
    const QString notUpdated = UpdateChecksum(rom);
    if (!notUpdated.isEmpty())
        return {false, notUpdated};
    // Read again after the update, so the message shows the pair the ROM now holds beside the
    // expected checksum.
    const HeaderFields stored = ReadHeader(rom);
    message +=
        QStringLiteral("The checksum of %1 is now %2.")
            .arg(Quoted(romPath), ChecksumStatusText(stored.checksumComplement, stored.checksum,
                                                     ExpectedChecksum(rom)));
    return {true, message};
}

} // namespace mirelle
