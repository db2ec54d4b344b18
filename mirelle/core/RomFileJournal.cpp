/*
 * Turns saved ROM ranges into one block of little-endian bytes with a closing SHA-256 digest, and
 * keeps that block in a file beside the ROM. Write encodes and syncs the block before the caller
 * touches the ROM, and Remove deletes it afterwards. PlayBack goes the other way: it reads the
 * file, lets Decode check its form, checks the ranges against the open ROM, writes them back, and
 * syncs the ROM before the journal goes. The functions share no state beyond the journal file, so
 * its presence on disk is what tells PlayBack that work is left.
 */
#include "RomFileJournal.h"

#include "RomFileSystem.h"

#include <PatchFileHelpers.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace mirelle::journal {

namespace {

constexpr char kMagic[] = "MIRELLE JOURNAL\n";
// Leaves out the literal's terminating zero, which gives 16 bytes.
constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;
// Must match the length of what Digest returns, because Decode splits this many bytes off the end.
constexpr qsizetype kDigestSize = 32;

QByteArray Digest(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Callers spell T out, since its width is the field's width on disk and has to match the Take call
// that reads it.
template <typename T> void Append(QByteArray& bytes, T value) {
    char buffer[sizeof(T)];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, sizeof(T));
}

template <typename T> bool Take(const QByteArray& bytes, qsizetype& at, qsizetype end, T& value) {
    // Compares with the bytes left before `end`, so the digest is not read as a field; on false,
    // `at` and `value` stay unchanged.
    if (end - at < static_cast<qsizetype>(sizeof(T)))
        return false;
    value = qFromLittleEndian<T>(bytes.constData() + at);
    at += sizeof(T);
    return true;
}

QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

} // namespace

QString JournalPath(const QString& romPath) {
    return romPath + QStringLiteral(".mirelle-journal");
}

// Fixed fields take 16 + 8 + 4 = 28 bytes, a range takes 12 plus its data, and the digest 32: one
// range of 3 bytes gives 28 + 15 + 32 = 75.
QByteArray Encode(const Content& content) {
    QByteArray bytes(kMagic, kMagicSize);
    Append<quint64>(bytes, static_cast<quint64>(content.romSize));
    Append<quint32>(bytes, static_cast<quint32>(content.ranges.size()));
    for (const Range& range : content.ranges) {
        Append<quint64>(bytes, static_cast<quint64>(range.offset));
        Append<quint32>(bytes, static_cast<quint32>(range.bytes.size()));
        bytes.append(range.bytes);
    }
    bytes.append(Digest(bytes));
    return bytes;
}

std::optional<Content> Decode(const QByteArray& bytes) {
    // The size test comes first so that `end` below cannot fall short of the magic.
    if (bytes.size() < kMagicSize + kDigestSize || !bytes.startsWith(QByteArrayView(kMagic)))
        return std::nullopt;
    const qsizetype end = bytes.size() - kDigestSize;
    if (Digest(QByteArrayView(bytes).first(end)) != bytes.mid(end))
        return std::nullopt;
    qsizetype at = kMagicSize;
    quint64 romSize = 0;
    quint32 count = 0;
    if (!Take(bytes, at, end, romSize) || !Take(bytes, at, end, count))
        return std::nullopt;
    Content content;
    content.romSize = static_cast<qint64>(romSize);
    for (quint32 n = 0; n < count; ++n) {
        quint64 offset = 0;
        quint32 length = 0;
        // The length is checked here because mid() would quietly return fewer bytes than asked
        // for.
        if (!Take(bytes, at, end, offset) || !Take(bytes, at, end, length) ||
            end - at < static_cast<qsizetype>(length))
            return std::nullopt;
        content.ranges.append({static_cast<qint64>(offset), bytes.mid(at, length)});
        at += length;
    }
    // Bytes left over before the digest mean the count and the ranges disagree; a size of 2^63 or
    // more turns negative in the cast and is refused too.
    if (at != end || content.romSize < 0)
        return std::nullopt;
    return content;
}

bool Write(const QString& romPath, const Content& content, QString* reason) {
    const QByteArray bytes = Encode(content);
    QFile file(JournalPath(romPath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        *reason = file.errorString();
        return false;
    }
    // A journal that could not be fully written and synced is deleted again, and false tells the
    // caller that it has no rollback copy.
    if (!filesystem::WriteAt(file.handle(), 0, bytes.constData(), bytes.size(), reason) ||
        !filesystem::SyncFile(file.handle(), reason)) {
        file.close();
        file.remove();
        return false;
    }
    file.close();
    return filesystem::SyncFolder(FolderOf(romPath), reason);
}

bool Remove(const QString& romPath, QString* reason) {
    QFile file(JournalPath(romPath));
    if (!file.exists())
        return true;
    if (!file.remove()) {
        *reason = file.errorString();
        return false;
    }
    // Without this sync a crash could bring the deleted journal back, and the next PlayBack would
    // undo a finished step.
    return filesystem::SyncFolder(FolderOf(romPath), reason);
}

Playback PlayBack(const QString& romPath, int romHandle, QString* reason) {
    QFile file(JournalPath(romPath));
    if (!file.exists())
        return Playback::NoJournal;
    // The kind is asked before opening, since opening something like a FIFO could block.
    if (filesystem::StateOfPath(file.fileName()).kind != filesystem::Kind::Regular ||
        !file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("its journal %1 cannot be read: %2")
                      .arg(desktop::QuotedPath(file.fileName()), file.errorString());
        return Playback::Failed;
    }
    const QByteArray bytes = file.read(desktop::kLargestFile + 1);
    file.close();
    const std::optional<Content> content = Decode(bytes);
    const qint64 romSize = filesystem::StateOfHandle(romHandle).size;
    bool fits = content && content->romSize == romSize;
    // Checks the ranges before the first write, so a bad one cannot leave the ROM half restored.
    // In a ROM of 0x400000 bytes, a 16-byte range may start at 0x3FFFF0 at the latest; one longer
    // than the ROM makes the right side negative and fails.
    for (qsizetype n = 0; fits && n < content->ranges.size(); ++n) {
        const Range& range = content->ranges.at(n);
        fits = range.offset >= 0 && range.offset <= romSize - range.bytes.size();
    }
    if (!fits)
        return Remove(romPath, reason) ? Playback::Discarded : Playback::Failed;
    // Later ranges never overlap earlier ones, so the order does not matter.
    for (const Range& range : content->ranges) {
        if (!filesystem::WriteAt(romHandle, range.offset, range.bytes.constData(),
                                 range.bytes.size(), reason))
            return Playback::Failed;
    }
    // The ROM must be durable before its journal goes; in the other order a crash between the two
    // could lose the old bytes.
    if (!filesystem::SyncFile(romHandle, reason) || !Remove(romPath, reason))
        return Playback::Failed;
    return Playback::RolledBack;
}

QString RolledBackNotice(const QString& romPath) {
    return QStringLiteral("A write into %1 was cut off before it ended (the program was stopped "
                          "or the computer went down); the bytes it had changed were put back, "
                          "so the file is as it was before that write.")
        .arg(desktop::QuotedPath(romPath));
}

} // namespace mirelle::journal
