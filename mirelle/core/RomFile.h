#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QLockFile>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

#include "RomFileSystem.h"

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
// Writes are all or nothing per step: inside a RomStep or RomTransaction they are held (reads
// see them) until Flush or the end of the outermost one, and then written as one transaction;
// a write outside any is a transaction of its own. A transaction first keeps the old bytes of
// every range in a rollback journal beside the file (RomFileJournal.h), then writes the ROM,
// makes it durable and removes the journal, so an end at any moment leaves the old bytes or the
// new ones once the journal is played back. A refused write in a transaction writes none of it.
//
// While a file is open (and from Claim on) this RomFile holds its lock, "<rom>.lock", so that no
// other Mirelle writes into it at the same time. Nothing is written into a file no longer at its
// path (moved, replaced or deleted) or whose length changed since it was opened: the file is
// checked again right before each range is written.
class RomFile {
public:
    RomFile() = default;
    RomFile(const RomFile&) = delete;
    RomFile& operator=(const RomFile&) = delete;
    ~RomFile();

    // The largest file taken as a ROM: the whole ROM with a copier header.
    static const qint64 kLargestRom;
    // The reason given when another Mirelle holds the ROM.
    static const QString kHeldElsewhere;

    // Takes the ROM at `path` for this program before anything reads or writes it: closes any
    // file open before, refuses what is not a ROM file (a folder, FIFO, device or socket is never
    // opened; a file larger than kLargestRom), takes its lock (kept when this RomFile holds it
    // already) and plays back a journal a cut-off write left there. On failure nothing is held
    // and ErrorString() says why (HeldElsewhere() when another Mirelle holds it).
    bool Claim(const QString& path);
    // Claims and opens an existing file for reading and writing (never creates one). On failure
    // no file is open or held and ErrorString() says why.
    bool Open(const QString& path);
    bool HeldElsewhere() const { return heldElsewhere; }
    // What the user is to be told once about the last claim (a cut-off write rolled back), then
    // empty.
    QString TakeNotice() { return std::exchange(notice, QString()); }
    // Reads `bytes` in place of a file, for a ROM that was read into memory and must stay
    // untouched on disk (each side of a compare): reads work as on a file, every write is
    // refused, and Path() is empty.
    void OpenBytes(const QByteArray& bytes);
    // Closes the file and lets its lock go; writes held and not yet flushed are dropped.
    void Close();
    bool IsOpen() const { return device != nullptr; }
    QString Path() const { return romPath; }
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

    // For tests: runs once the journal of a transaction is durable, right before the first byte
    // of the ROM is written.
    void SetBeforeWriteHook(std::function<void()> hook) { beforeWrite = std::move(hook); }

private:
    friend class RomStep;
    friend class RomTransaction;

    bool Fits(qint64 offset, qint64 length) const;
    bool FailWrite(const QString& reason);
    void CloseFile();
    void ReleaseLock();
    bool CheckInput(const QString& path);
    bool PlayBackJournal(int handle);
    // Why the file may no longer be written into, if it may not.
    QString Changed() const;
    // Writes the held writes as one transaction.
    bool Commit();
    void EndBatch();

    QFile file;
    QString romPath; // the name the file was opened by, empty for memory
    QBuffer memory;
    QIODevice* device = nullptr; // the file or the memory while one is open
    filesystem::FileState opened;
    QString error;
    QString notice;
    bool writeFailed = false;
    bool heldElsewhere = false;
    quint64 openSerial = 0;
    std::unique_ptr<QLockFile> lock;
    QString lockedRom; // the ROM's full path the lock is for; journal beside it
    int batchDepth = 0;
    QMap<qint64, char> held; // bytes written in the open transaction, by offset
    QList<ByteChange> heldChanges;
    QList<ByteChange>* changeLog = nullptr; // the open RomStep's writes
    std::function<void(QList<ByteChange>)> stepSink;
    std::function<void()> beforeWrite;
};

// Holds the writes made while it lives and writes them as one transaction at Flush or when the
// outermost one ends (a failure is then reported by the next Flush). Kept by no undo history.
class RomTransaction {
public:
    explicit RomTransaction(RomFile& rom);
    ~RomTransaction();
    RomTransaction(const RomTransaction&) = delete;
    RomTransaction& operator=(const RomTransaction&) = delete;

private:
    RomFile& rom;
};

// One thing the user did to the file (an apply, a checksum update, an import): the writes made
// while it lives that changed bytes go to the file's step sink as one step when it ends, so that
// they can be undone together; a step that changed nothing is not kept. A step made inside
// another joins it; writes outside any step are not kept. Its writes are one transaction.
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
