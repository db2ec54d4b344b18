/*
 * Chains the steps behind the menu entries into commands that go from file to file, ending at the
 * first step that fails. Refusals made before the final step mostly pass through one helper, which
 * adds that nothing was written. Two commands open their image into the caller's state, replacing
 * what it had open.
 */
#include "ScriptCommands.h"

#include "OpenSave.h"

#include <PatchDetails.h>

#include <QDir>

namespace halvard {

namespace {

PatchOutcome NothingWritten(const QString& reason) {
    return {false, reason + QStringLiteral("\nNothing was written.")};
}

} // namespace

PatchOutcome ApplyPatchToFile(const QStringList& patchPaths, const QString& cleanPath,
                              const QString& outputPath) {
    // An empty text means no clash. This runs before the patches are applied, so a refused output
    // costs no work.
    const QString replacesPatch = desktop::OutputReplacesPatch(outputPath, patchPaths);
    if (!replacesPatch.isEmpty())
        return NothingWritten(replacesPatch);
    const romkit::Result<RomImage> patched = ApplyPatchFiles(patchPaths, cleanPath);
    if (!patched.ok())
        return {false, QString::fromStdString(patched.error())};
    return WritePatchedRom(patched.value(), cleanPath, outputPath);
}

PatchOutcome CreatePatchFromFile(EditorState& state, const QString& cleanPath,
                                 const QString& editedPath, const QString& patchPath,
                                 const QString& metadataPath) {
    // Metadata is read before the ROM is opened, so an unreadable metadata file leaves `state` as
    // it was.
    QByteArray metadata;
    QString error;
    if (!metadataPath.isEmpty() && !desktop::ReadMetadataFile(metadataPath, &metadata, &error))
        return NothingWritten(error);
    const QString notOpened = OpenEditableRom(state, editedPath);
    if (!notOpened.isEmpty())
        return NothingWritten(notOpened);
    return CreatePatchFile(ImageToSave(state), cleanPath, patchPath, editedPath, metadata);
}

PatchOutcome UpdateChecksumOfFile(EditorState& state, const QString& romPath) {
    const QString notOpened = OpenEditableRom(state, romPath);
    if (!notOpened.isEmpty())
        return NothingWritten(notOpened);
    const std::optional<ChecksumChange> change = UpdateChecksum(state);
    if (!change)
        return NothingWritten(QStringLiteral("The image is too short to hold its checksum."));
    const SaveResult saved = SaveRomIfUnchanged(state);
    if (saved.outcome != SaveOutcome::Saved)
        return {false, SaveFailedMessage(saved.error)};
    QString message = ChecksumChangeText(*change) +
                      QStringLiteral(" \"%1\" was saved.").arg(QDir::toNativeSeparators(romPath));
    // By now the image is saved, so names that could not be saved only add a line each and the
    // command still succeeds.
    for (const QString& names : saved.namesNotSaved)
        message += u'\n' + NamesNotSavedMessage(names);
    return {true, message};
}

} // namespace halvard
