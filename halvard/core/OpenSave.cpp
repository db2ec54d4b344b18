#include "OpenSave.h"

#include "NameLists.h"
#include "StoreLayout.h"
#include "TableOffsets.h"

#include <FileWriter.h>
#include <PatchFileHelpers.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <span>

namespace halvard {

namespace {

// Open decodes both name tables into the new state and refreshes itemNames, classNames,
// heroNames and monsterNames from them; a table running past the image fails the open.
bool DecodeNameTablesAtOpen(EditorState& state) {
    if (!DecodeNameTables(state))
        return false;
    RefreshNameLists(state);
    return true;
}

// The largest file that opens as an image: a raw image of the largest size, or an SMD dump of
// one.
qint64 LargestFileToOpen(bool smd) {
    return qint64{rom::kLargestImageSize} + (smd ? qint64{rom::kSmdHeaderSize} : 0);
}

// Reads the file's bytes into a new image: all of a raw image, the first 0x200000 bytes of an SMD
// dump. The image is read straight from the file, with no buffer between.
std::optional<RomImage> ReadImageFile(const QString& path, bool smd) {
    // Only a regular file can be an image. Opening a FIFO would wait for a writer and freeze
    // the program; folders, devices and links to nothing are no images either.
    // A name that leads to nothing passes this check and then fails to open.
    if (!desktop::NotReadableAsFile(path, LargestFileToOpen(smd)).isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    const qint64 fileSize = file.size();
    const qint64 length = smd ? qint64{rom::kSmdImageSize} : fileSize;
    if (fileSize <= 0 || fileSize < length)
        return std::nullopt;
    // Filling a new image from the file is not an edit of the open image, so it does not go
    // through WriteImage.
    RomImage image(static_cast<std::size_t>(length));
    if (file.read(reinterpret_cast<char*>(image.data()), length) != length)
        return std::nullopt;
    // A raw image that grew while it was read is not the image whose size was checked.
    char more = 0;
    if (!smd && file.read(&more, 1) != 0)
        return std::nullopt;
    return image;
}

// The file is compared a piece at a time: a piece still lies in the processor's cache when it is
// compared.
constexpr qint64 kFilePiece = 32 * 1024;

// True when the file at `path` holds exactly `bytes`. A differing length or an early difference
// ends the read.
bool FileHolds(const QString& path, std::span<const std::uint8_t> bytes) {
    // A FIFO would make the read wait for a writer; only a regular file holds an image.
    QFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() != size)
        return false;
    QByteArray piece(kFilePiece, Qt::Uninitialized);
    for (qint64 at = 0; at < size; at += kFilePiece) {
        const qint64 length = std::min(kFilePiece, size - at);
        const auto* expected = reinterpret_cast<const char*>(bytes.data()) + at;
        if (file.read(piece.data(), length) != length ||
            QByteArrayView(piece.data(), length) != QByteArrayView(expected, length))
            return false;
    }
    // The file may have grown since its size was taken.
    return file.read(piece.data(), 1) == 0;
}

QByteArrayView Bytes(const RomImage& image) {
    return {reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())};
}

// A copy of the state with the image left out, so that an open does not copy 2 MiB it is about
// to replace.
EditorState CopyWithoutImage(EditorState& state) {
    RomImage image = std::move(state.image);
    EditorState copy = state;
    state.image = std::move(image);
    return copy;
}

} // namespace

bool IsSmdFileName(const QString& fileName) {
    return fileName.endsWith(QLatin1String("smd"), Qt::CaseInsensitive);
}

bool OpenRom(EditorState& state, const QString& path) {
    const bool smd = IsSmdFileName(QFileInfo(path).fileName());
    std::optional<RomImage> read = ReadImageFile(path, smd);
    if (!read)
        return false;

    if (!smd) {
        // Taken before the open resolves the tables, which may repair pointers in memory.
        FileBytes asRead(*read);
        std::optional<EditorState> next =
            StateForRawImage(state, std::move(*read), path, std::move(asRead));
        if (!next)
            return false;
        state = std::move(*next);
        return true;
    }

    // An unconverted dump is not resolved and holds no name tables at the offsets the state
    // knows: its tables and names are read once the converter has turned it into a raw image.
    EditorState next = CopyWithoutImage(state);
    next.image = std::move(*read);
    if (!ReadStoreLayout(next.image, next.lists.storeTableOffset, next.stores))
        return false;
    next.romPath = path;
    next.diskBytes = {}; // never compared: a dump is not saved over
    next.unconvertedSmd = true;
    state = std::move(next);
    return true;
}

QString OpenEditableRom(EditorState& state, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path))
        return QStringLiteral("%1 cannot be read: no such file").arg(shown);
    const QString notAFile = desktop::NotReadableAsFile(
        path, LargestFileToOpen(IsSmdFileName(QFileInfo(path).fileName())));
    if (!notAFile.isEmpty())
        return QStringLiteral("%1 %2").arg(shown, notAFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read: %2").arg(shown, file.errorString());
    file.close();
    if (!OpenRom(state, path))
        return QStringLiteral("%1: the file is incompatible with this program.").arg(shown);
    if (state.unconvertedSmd)
        return QStringLiteral("%1 is an SMD dump; convert it to a BIN image first.").arg(shown);
    return {};
}

std::optional<EditorState> StateForRawImage(EditorState& state, RomImage image, const QString& path,
                                            FileBytes fileBytes) {
    EditorState next = CopyWithoutImage(state);
    next.image = std::move(image);
    if (!ResolveTableOffsets(next) ||
        !ReadStoreLayout(next.image, next.lists.storeTableOffset, next.stores) ||
        !DecodeNameTablesAtOpen(next))
        return std::nullopt;
    next.romPath = path;
    next.unconvertedSmd = false;
    next.diskBytes = std::move(fileBytes);
    return next;
}

namespace {

// Why a command may not save over romPath, when the file is not what it read.
QString ChangedSinceRead(const EditorState& state) {
    return ChangedOnDisk(state)
               ? QStringLiteral("the file was changed, replaced or deleted by another program "
                                "since it was read; it was left as it was")
               : QString();
}

SaveResult SaveRomWith(EditorState& state, bool checkDisk) {
    if (state.romPath.isEmpty())
        return {SaveOutcome::NothingOpen, {}};
    if (state.unconvertedSmd)
        return {SaveOutcome::UnconvertedSmd, {}};

    // Save re-encodes the name tables that pass their size checks, rewriting the pointers at
    // 0x82C8, 0x82CC and 0x10088.
    QStringList namesNotSaved = EncodeNameTables(state);

    QString error;
    const bool saved = checkDisk ? desktop::ReplaceUnchangedFile(
                                       state.romPath, Bytes(state.image),
                                       [&] { return ChangedSinceRead(state); }, &error)
                                 : SaveImageFile(state.image, state.romPath, &error);
    if (!saved)
        return {SaveOutcome::WriteFailed, error};
    state.diskBytes = FileBytes(state.image);
    return {SaveOutcome::Saved, {}, std::move(namesNotSaved)};
}

} // namespace

SaveResult SaveRom(EditorState& state) {
    return SaveRomWith(state, false);
}

SaveResult SaveRomIfUnchanged(EditorState& state) {
    return SaveRomWith(state, true);
}

bool SaveImageFile(const RomImage& image, const QString& path, QString* error) {
    return desktop::ReplaceFile(path, Bytes(image), error);
}

QString SaveFailedMessage(const QString& error) {
    return QStringLiteral("The image could not be saved; the file was left as it was.\n") + error;
}

QString NamesNotSavedMessage(const QString& names) {
    return QStringLiteral("The %1 were not saved: the table would run past the end of the image.")
        .arg(names);
}

bool ChangedOnDisk(const EditorState& state) {
    if (state.romPath.isEmpty() || state.unconvertedSmd)
        return false;
    const std::optional<std::span<const std::uint8_t>> held = state.diskBytes.of(state.image);
    return !held || !FileHolds(state.romPath, *held);
}

bool NameNotInSystemEncoding(const QString& path) {
    return path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path);
}

} // namespace halvard
