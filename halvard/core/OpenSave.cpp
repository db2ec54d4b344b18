#include "OpenSave.h"

#include "NameLists.h"
#include "StoreLayout.h"
#include "TableOffsets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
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

// Files are read and compared a piece at a time: a piece still lies in the processor's cache
// when it is copied or compared.
constexpr qint64 kFilePiece = 32 * 1024;

// A file's bytes as read, and the image made of them.
struct ImageFile {
    QByteArray bytes;
    RomImage image;
};

// Reads the file's bytes: all of a raw image, the first 0x200000 bytes of an SMD dump. Each piece
// goes into a buffer that is not cleared first and is copied on into the image at once, so that
// the open costs little more than a plain read.
std::optional<ImageFile> ReadImageFile(const QString& path, bool smd) {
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
    ImageFile read{QByteArray(length, Qt::Uninitialized), {}};
    read.image.reserve(static_cast<std::size_t>(length));
    for (qint64 at = 0; at < length; at += kFilePiece) {
        const qint64 size = std::min(kFilePiece, length - at);
        char* piece = read.bytes.data() + at;
        if (file.read(piece, size) != size)
            return std::nullopt;
        // Filling a new buffer from the file is not an edit of the open image, so it does not
        // go through WriteImage.
        const auto* first = reinterpret_cast<const std::uint8_t*>(piece);
        read.image.insert(read.image.end(), first, first + size);
    }
    return read;
}

// True when the file at `path` holds exactly `bytes`. A differing length or an early difference
// ends the read.
bool FileHolds(const QString& path, const QByteArray& bytes) {
    // A FIFO would make the read wait for a writer; only a regular file holds an image.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    QByteArray piece(kFilePiece, Qt::Uninitialized);
    for (qint64 at = 0; at < bytes.size(); at += kFilePiece) {
        const qint64 length = std::min(kFilePiece, bytes.size() - at);
        if (file.read(piece.data(), length) != length ||
            QByteArrayView(piece.data(), length) != QByteArrayView(bytes.data() + at, length))
            return false;
    }
    // The file may have grown since its size was taken.
    return file.read(piece.data(), 1) == 0;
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
    std::optional<ImageFile> read = ReadImageFile(path, smd);
    if (!read)
        return false;

    if (!smd) {
        std::optional<EditorState> next =
            StateForRawImage(state, std::move(read->image), path, std::move(read->bytes));
        if (!next)
            return false;
        state = std::move(*next);
        return true;
    }

    // An unconverted dump is not resolved and holds no name tables at the offsets the state
    // knows: its tables and names are read once the converter has turned it into a raw image.
    EditorState next = CopyWithoutImage(state);
    next.image = std::move(read->image);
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

std::optional<EditorState> StateForRawImage(EditorState& state, RomImage image, const QString& path,
                                            QByteArray fileBytes) {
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
    state.diskBytes = BytesOf(state.image);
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

QByteArray BytesOf(const RomImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()),
                      static_cast<qsizetype>(image.size()));
}

bool ChangedOnDisk(const EditorState& state) {
    return !state.romPath.isEmpty() && !state.unconvertedSmd &&
           !FileHolds(state.romPath, state.diskBytes);
}

bool NameNotInSystemEncoding(const QString& path) {
    return path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path);
}

} // namespace halvard
