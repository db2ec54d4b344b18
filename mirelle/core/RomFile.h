#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <functional>

namespace mirelle {

// What one write into the file replaced, and what it put there.
struct ByteChange {
    qint64 offset = 0;
    QByteArray before;
    QByteArray after;
};

// The ROM file the editors work on, held open for reading and writing from one open to the
// next. Offsets are 0-based; words and longs are little-endian. Nothing is cached: every read
// goes to the file and every write goes into it.
//
// Every access is checked against the file's length. A read of bytes that lie outside the file
// (or while no file is open) gives 0 for those bytes; a write that would not fit entirely
// inside the file writes nothing. A refused or failed write is remembered until the next
// Flush, which then reports it, so a saver can write field after field and check once.
//
// The file is opened unbuffered: each write goes to the operating system at its own offset at
// once, so a write that fails leaves no bytes behind that a later write could carry elsewhere.
// A write also refuses when the file at the path is no longer the one opened (moved, replaced
// or deleted), since its bytes would go into a file no one will see again.
class RomFile {
public:
    RomFile() = default;
    RomFile(const RomFile&) = delete;
    RomFile& operator=(const RomFile&) = delete;

    // Opens an existing file for reading and writing (never creates one), closing any file open
    // before. On failure no file is open and ErrorString() says why.
    bool Open(const QString& path);
    // Reads `bytes` in place of a file, for a ROM that was read into memory and must stay
    // untouched on disk (each side of a compare): reads work as on a file, every write is
    // refused, and Path() is empty.
    void OpenBytes(const QByteArray& bytes);
    void Close();
    bool IsOpen() const { return device != nullptr; }
    QString Path() const { return file.fileName(); }
    qint64 Size() const { return IsOpen() ? device->size() : 0; }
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

    // False when a write since the last Flush was refused or failed; ErrorString() then says
    // why. Every write has reached the operating system by then.
    bool Flush();

    // True while the file at Path() is the file that was opened, not one moved, written or
    // renamed over it since, and not deleted.
    bool IsStillAtPath() const;

    // Receives the writes of each finished RomStep that reached the file, in the order made.
    void SetStepSink(std::function<void(QList<ByteChange>)> sink) { stepSink = std::move(sink); }

private:
    friend class RomStep;

    bool Fits(qint64 offset, qint64 length) const;
    bool FailWrite(const QString& reason);

    // What tells one file from another on its file system: device and inode number.
    struct Identity {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const Identity&) const = default;
    };

    QFile file;
    QBuffer memory;
    QIODevice* device = nullptr; // the file or the memory while one is open
    Identity opened;
    QString error;
    bool writeFailed = false;
    quint64 openSerial = 0;
    QList<ByteChange>* changeLog = nullptr; // the open RomStep's writes
    std::function<void(QList<ByteChange>)> stepSink;
};

// One thing the user did to the file (an apply, a checksum update, an import): the writes made
// while it lives that changed bytes go to the file's step sink as one step when it ends, so that
// they can be undone together; a step that changed nothing is not kept. A step made inside
// another joins it; writes outside any step are not kept.
class RomStep {
public:
    explicit RomStep(RomFile& rom);
    ~RomStep();
    RomStep(const RomStep&) = delete;
    RomStep& operator=(const RomStep&) = delete;

private:
    RomFile& rom;
    bool outermost;
    QList<ByteChange> changes;
};

// The reason given when a file's name cannot be opened because it was not valid in the
// system's encoding: such a name reaches the program with its bad bytes replaced, so no file
// of that name exists. Empty when `path` shows no sign of that.
QString UndecodableNameReason(const QString& path);

} // namespace mirelle
