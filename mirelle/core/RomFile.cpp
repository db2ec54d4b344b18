/*
 * Gives range-checked, little-endian access to a ROM through one device pointer, which leads
 * either to a file on disk or to a buffer in memory. Reads of every width come down to ReadBytes
 * and writes of every width to WriteBytes, so the rules on range, file identity and logging sit in
 * those two. A RomStep lends its own list to the RomFile as changeLog, WriteBytes appends to it,
 * and the outermost step passes the list to the sink when it is destroyed.
 */
#include "RomFile.h"

#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>

namespace mirelle {

QString UndecodableNameReason(const QString& path) {
    // U+FFFD can also be a genuine part of a name, so it counts as a sign of bad encoding only
    // when no file exists at the path.
    if (!path.contains(QChar::ReplacementCharacter) || QFileInfo::exists(path))
        return {};
    return QStringLiteral("the file name is not valid in the system's encoding (the characters "
                          "shown as %1 could not be read), so no file of that name can be found; "
                          "rename the file and open it again")
        .arg(QChar(QChar::ReplacementCharacter));
}

bool RomFile::Open(const QString& path) {
    Close();
    file.setFileName(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        const QString badName = UndecodableNameReason(path);
        error = badName.isEmpty() ? file.errorString() : badName;
        // Path() takes its answer from `file`, so the name is cleared to keep a failed open from
        // reporting a path that is not open.
        file.setFileName(QString());
        return false;
    }
    struct stat status {};
    opened = {};
    // Asked of the open handle, not of the path, so the identity is that of the file really opened
    // even if the path is replaced in between.
    if (::fstat(file.handle(), &status) == 0)
        opened = {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
    device = &file;
    error.clear();
    writeFailed = false;
    ++openSerial;
    return true;
}

void RomFile::OpenBytes(const QByteArray& bytes) {
    Close();
    file.setFileName(QString());
    // QBuffer refuses setData while it is open, so the Close above has to come first.
    memory.setData(bytes);
    memory.open(QIODevice::ReadOnly);
    device = &memory;
    error.clear();
    ++openSerial;
}

void RomFile::Close() {
    if (file.isOpen())
        file.close();
    if (memory.isOpen())
        memory.close();
    device = nullptr;
    writeFailed = false;
}

bool RomFile::Fits(qint64 offset, qint64 length) const {
    // The length is subtracted from the size because offset + length could overflow. In a 16-byte
    // file, offset 14 takes 2 bytes (14 <= 14) but not 3 (14 <= 13).
    return IsOpen() && offset >= 0 && length >= 0 && offset <= Size() - length;
}

QByteArray RomFile::ReadBytes(qint64 offset, qint64 length) {
    QByteArray bytes(qMax<qint64>(length, 0), '\0');
    if (!IsOpen() || length <= 0)
        return bytes;
    // Read only the part that lies inside the file; the rest stays 0.
    const qint64 first = qMax<qint64>(offset, 0);
    // Reading 4 bytes at offset -1 gives first 0 and end 3, so three bytes are read and stored
    // from index 1 on, and index 0 stays 0.
    const qint64 end = qMin(offset + length, Size());
    if (first >= end || !device->seek(first))
        return bytes;
    device->read(bytes.data() + (first - offset), end - first);
    return bytes;
}

quint8 RomFile::ReadByte(qint64 offset) {
    // at(0) needs a byte to be there; ReadBytes returns the full length asked for even when the
    // offset lies outside the file.
    return static_cast<quint8>(ReadBytes(offset, 1).at(0));
}

quint16 RomFile::ReadWord(qint64 offset) {
    return qFromLittleEndian<quint16>(ReadBytes(offset, 2).constData());
}

qint32 RomFile::ReadLong(qint64 offset) {
    return qFromLittleEndian<qint32>(ReadBytes(offset, 4).constData());
}

QString RomFile::ReadFixedText(qint64 offset, int length) {
    return QString::fromLatin1(ReadBytes(offset, length));
}

bool RomFile::FailWrite(const QString& reason) {
    // The flag stays set through later successful writes until Flush, Close or a new Open resets
    // it, while a further failure replaces the reason.
    writeFailed = true;
    error = reason;
    return false;
}

bool RomFile::WriteBytes(qint64 offset, const QByteArray& bytes) {
    if (!IsOpen())
        return FailWrite(QStringLiteral("no ROM file is open"));
    if (device == &memory)
        return FailWrite(QStringLiteral("this ROM is held in memory to be read only"));
    if (!IsStillAtPath())
        return FailWrite(QStringLiteral("the file was moved, replaced or deleted since it was "
                                        "opened, so nothing was written into it; open it again "
                                        "to go on editing"));
    if (!Fits(offset, bytes.size()))
        return FailWrite(QStringLiteral("offset 0x%1 lies beyond the end of the file")
                             .arg(QString::number(offset, 16).toUpper()));
    if (!file.seek(offset))
        return FailWrite(file.errorString());
    // The old bytes must be fetched before the write destroys them, and they are needed only while
    // a step is recording.
    const QByteArray replaced = changeLog ? ReadBytes(offset, bytes.size()) : QByteArray();
    // ReadBytes moves the file position when a step is recording, so it is set back to the offset
    // before writing.
    if (!file.seek(offset))
        return FailWrite(file.errorString());
    const qint64 written = file.write(bytes);
    if (written < 0)
        return FailWrite(file.errorString());
    // A write of the bytes already there changes nothing the user could undo.
    if (changeLog && written > 0 && replaced.left(written) != bytes.left(written))
        changeLog->append({offset, replaced.left(written), bytes.left(written)});
    // A short write has already changed the file, so the part that landed is logged before the
    // failure is reported: with 3 of 5 bytes written, both logged arrays hold 3 bytes.
    if (written != bytes.size())
        return FailWrite(QStringLiteral("only %1 of %2 bytes could be written at offset 0x%3")
                             .arg(written)
                             .arg(bytes.size())
                             .arg(QString::number(offset, 16).toUpper()));
    return true;
}

bool RomFile::IsStillAtPath() const {
    // The path is looked up anew on each call: a deleted file makes stat fail, and another file
    // renamed over the path brings its own inode number.
    struct stat status {};
    return device == &file &&
           ::stat(QFile::encodeName(file.fileName()).constData(), &status) == 0 &&
           Identity{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)} ==
               opened;
}

bool RomFile::WriteByte(qint64 offset, quint8 value) {
    return WriteBytes(offset, QByteArray(1, static_cast<char>(value)));
}

bool RomFile::WriteWord(qint64 offset, quint16 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return WriteBytes(offset, bytes);
}

bool RomFile::WriteText(qint64 offset, const QString& text) {
    return WriteBytes(offset, text.toLatin1());
}

bool RomFile::Flush() {
    // Taking the result also resets it, so a second Flush with no new failure in between returns
    // true.
    const bool ok = !writeFailed;
    writeFailed = false;
    return ok;
}

// A step made while another is recording finds changeLog set and leaves it alone, so its writes
// land in the outer step's list.
RomStep::RomStep(RomFile& rom) : rom(rom), outermost(rom.changeLog == nullptr) {
    if (outermost)
        rom.changeLog = &changes;
}

RomStep::~RomStep() {
    if (!outermost)
        return;
    // Detached before the sink runs, so that writes made by the sink are not logged into the list
    // being handed over.
    rom.changeLog = nullptr;
    if (!changes.isEmpty() && rom.stepSink)
        rom.stepSink(std::move(changes));
}

} // namespace mirelle
