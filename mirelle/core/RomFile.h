#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace mirelle {

// The ROM file the editors work on, held open for reading and writing from one open to the
// next. Offsets are 0-based; words and longs are little-endian. Nothing is cached: every read
// goes to the file and every write goes into it.
//
// Every access is checked against the file's length. A read of bytes that lie outside the file
// (or while no file is open) gives 0 for those bytes; a write that would not fit entirely
// inside the file writes nothing. A refused or failed write is remembered until the next
// Flush, which then reports it, so a saver can write field after field and check once.
class RomFile {
public:
    RomFile() = default;
    RomFile(const RomFile&) = delete;
    RomFile& operator=(const RomFile&) = delete;

    // Opens an existing file for reading and writing (never creates one), closing any file open
    // before. On failure no file is open and ErrorString() says why.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return file.isOpen(); }
    QString Path() const { return file.fileName(); }
    qint64 Size() const { return IsOpen() ? file.size() : 0; }
    QString ErrorString() const { return error; }
    // Counts the successful opens: what was read under one number came from that file, so an
    // editor can tell values of an earlier file from values of the open one.
    quint64 OpenSerial() const { return openSerial; }

    quint8 ReadByte(qint64 offset);
    quint16 ReadWord(qint64 offset);
    qint32 ReadLong(qint64 offset);
    QByteArray ReadBytes(qint64 offset, qint64 length);
    // One character per byte (Latin-1), no terminator: exactly `length` characters.
    QString ReadFixedText(qint64 offset, int length);

    bool WriteByte(qint64 offset, quint8 value);
    bool WriteWord(qint64 offset, quint16 value);
    // One byte per character, as many bytes as the text has characters, no terminator.
    bool WriteText(qint64 offset, const QString& text);
    bool WriteBytes(qint64 offset, const QByteArray& bytes);

    // Hands every write to the operating system. False when that fails or when a write since
    // the last Flush was refused or failed; ErrorString() then says why.
    bool Flush();

private:
    bool Fits(qint64 offset, qint64 length) const;
    bool FailWrite(const QString& reason);

    QFile file;
    QString error;
    bool writeFailed = false;
    quint64 openSerial = 0;
};

} // namespace mirelle
