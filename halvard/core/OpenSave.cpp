#include "OpenSave.h"

#include "NameLists.h"
#include "StoreLayout.h"
#include "TableOffsets.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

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

// Reads the file's bytes: all of a raw image, the first 0x200000 bytes of an SMD dump.
std::optional<RomImage> ReadImageFile(const QString& path, bool smd) {
    // Only a regular file can be an image. Opening a FIFO would wait for a writer and freeze
    // the program; folders, devices and links to nothing are no images either.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 fileSize = file.size();
    const qint64 length = smd ? qint64{rom::kSmdImageSize} : fileSize;
    // 24-bit pointers address at most 16 MiB; a larger file is not an image of the game, and
    // reading it whole could exhaust memory.
    if (fileSize <= 0 || fileSize < length || length > qint64{kRomPointerMax} + 1)
        return std::nullopt;
    // Filling a new buffer from the file is not an edit of the open image, so it does not go
    // through WriteImage.
    RomImage image(static_cast<std::size_t>(length));
    if (file.read(reinterpret_cast<char*>(image.data()), length) != length)
        return std::nullopt;
    return image;
}

// Writes the image into the save file and commits it. Empty when done, else the reason: the
// system's, or the byte counts when the write was cut short without one. A save file that is
// not committed is discarded, leaving whatever lay at its path as it was.
QString WriteWholeFile(QSaveFile& file, const RomImage& image) {
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const auto size = static_cast<qint64>(image.size());
    const qint64 written = file.write(reinterpret_cast<const char*>(image.data()), size);
    if (written < 0)
        return file.errorString();
    // The system ends a write early without an error when the disk fills up.
    if (written != size)
        return QStringLiteral("only %1 of %2 bytes could be written: the disk is full")
            .arg(written)
            .arg(size);
    if (!file.commit())
        return file.errorString();
    return {};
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
    std::optional<RomImage> image = ReadImageFile(path, smd);
    if (!image)
        return false;

    if (!smd) {
        std::optional<EditorState> next = StateForRawImage(state, std::move(*image), path);
        if (!next)
            return false;
        state = std::move(*next);
        return true;
    }

    // An unconverted dump is not resolved and holds no name tables at the offsets the state
    // knows: its tables and names are read once the converter has turned it into a raw image.
    EditorState next = CopyWithoutImage(state);
    next.image = std::move(*image);
    if (!ReadStoreLayout(next.image, next.lists.storeTableOffset, next.stores))
        return false;
    next.romPath = path;
    next.unconvertedSmd = true;
    state = std::move(next);
    return true;
}

QString OpenEditableRom(EditorState& state, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read: %2")
            .arg(shown,
                 QFileInfo::exists(path) ? file.errorString() : QStringLiteral("no such file"));
    file.close();
    if (!OpenRom(state, path))
        return QStringLiteral("%1: the file is incompatible with this program.").arg(shown);
    if (state.unconvertedSmd)
        return QStringLiteral("%1 is an SMD dump; convert it to a BIN image first.").arg(shown);
    return {};
}

std::optional<EditorState> StateForRawImage(EditorState& state, RomImage image,
                                            const QString& path) {
    EditorState next = CopyWithoutImage(state);
    next.image = std::move(image);
    if (!ResolveTableOffsets(next) ||
        !ReadStoreLayout(next.image, next.lists.storeTableOffset, next.stores) ||
        !DecodeNameTablesAtOpen(next))
        return std::nullopt;
    next.romPath = path;
    next.unconvertedSmd = false;
    // Both callers hand over the whole file's bytes: read at open, written by the converter.
    next.diskFingerprint = Fingerprint(next.image);
    return next;
}

SaveResult SaveRom(EditorState& state) {
    if (state.romPath.isEmpty())
        return {SaveOutcome::NothingOpen, {}};
    if (state.unconvertedSmd)
        return {SaveOutcome::UnconvertedSmd, {}};

    // Save re-encodes the name tables that pass their size checks, rewriting the pointers at
    // 0x82C8, 0x82CC and 0x10088.
    QStringList namesNotSaved = EncodeNameTables(state);

    QString error;
    if (!SaveImageFile(state.image, state.romPath, &error))
        return {SaveOutcome::WriteFailed, error};
    state.diskFingerprint = Fingerprint(state.image);
    return {SaveOutcome::Saved, {}, std::move(namesNotSaved)};
}

bool SaveImageFile(const RomImage& image, const QString& path, QString* error) {
    if (path.isEmpty()) {
        *error = QStringLiteral("No file name was given.");
        return false;
    }
    QSaveFile file(path);
    const QString reason = WriteWholeFile(file, image);
    if (!reason.isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return true;
}

QString SaveFailedMessage(const QString& error) {
    return QStringLiteral("The image could not be saved; the file was left as it was.\n") + error;
}

QString NamesNotSavedMessage(const QString& names) {
    return QStringLiteral("The %1 were not saved: the table would run past the end of the image.")
        .arg(names);
}

QByteArray Fingerprint(const RomImage& image) {
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(image.data()),
                                                   static_cast<qsizetype>(image.size())),
                                    QCryptographicHash::Sha256);
}

QByteArray FileFingerprint(const QString& path) {
    // A FIFO would make the read wait for a writer; only a regular file holds an image.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

bool ChangedOnDisk(const EditorState& state) {
    return !state.romPath.isEmpty() && !state.unconvertedSmd &&
           FileFingerprint(state.romPath) != state.diskFingerprint;
}

bool NameNotInSystemEncoding(const QString& path) {
    return path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path);
}

} // namespace halvard
