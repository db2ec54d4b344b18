#include "RomFile.h"

#include "RomFileJournal.h"
#include "RomLayout.h"

#include <PatchFileHelpers.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QSysInfo>
#include <QThread>
#include <QtEndian>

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

const qint64 RomFile::kLargestRom = layout::kHeaderedRomSize;
const QString RomFile::kHeldElsewhere = QStringLiteral("This ROM is open in another Mirelle");

RomFile::~RomFile() {
    Close();
}

namespace {

QString KindText(filesystem::Kind kind) {
    switch (kind) {
    case filesystem::Kind::Folder:
        return QStringLiteral("it is a folder, not a ROM file");
    case filesystem::Kind::Fifo:
        return QStringLiteral("it is a pipe (FIFO), not a ROM file");
    case filesystem::Kind::Device:
        return QStringLiteral("it is a device, not a ROM file");
    case filesystem::Kind::Socket:
        return QStringLiteral("it is a socket, not a ROM file");
    case filesystem::Kind::Other:
        return QStringLiteral("it is not a plain file, so it cannot be a ROM file");
    default:
        return {};
    }
}

QString TooLargeText(qint64 size) {
    return QStringLiteral("it has %1 bytes, more than the %2 bytes of this game's largest ROM "
                          "(4 MiB and a 512-byte copier header), so it cannot be this game's ROM")
        .arg(size)
        .arg(RomFile::kLargestRom);
}

// A lock file that still names no process a moment after it was found was cut off while it
// was made (its process was killed then): nobody holds it. A live process writes its number
// into the file at once after making it.
bool NamesNoProcess(const QLockFile& lock) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        qint64 pid = 0;
        QString host, application;
        if (lock.getLockInfo(&pid, &host, &application))
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The ROMs this process holds the locks of.
QSet<QString>& RomsHeldHere() {
    static QSet<QString> held;
    return held;
}
QMutex& RomsHeldHereMutex() {
    static QMutex mutex;
    return mutex;
}

// A lock that names this very process for a ROM it does not hold was left by an earlier process
// that had the same number and ended without removing it: Wine gives its processes the same
// small numbers run after run, and every system reuses numbers in time. Qt takes such a lock for
// one of a running program of the same name, and the ROM could never be opened again.
bool LeftByAnEarlierProcess(const QLockFile& lock, const QString& rom) {
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid != QCoreApplication::applicationPid() ||
        host != QSysInfo::machineHostName())
        return false;
    const QMutexLocker locked(&RomsHeldHereMutex());
    return !RomsHeldHere().contains(rom);
}

} // namespace

bool RomFile::CheckInput(const QString& path) {
    QString reason;
    const filesystem::FileState state = filesystem::StateOfPath(path, &reason);
    if (state.kind == filesystem::Kind::Missing || state.kind == filesystem::Kind::Unknown) {
        const QString badName = UndecodableNameReason(path);
        error = badName.isEmpty() ? reason : badName;
        return false;
    }
    error = KindText(state.kind);
    if (error.isEmpty() && state.size > kLargestRom)
        error = TooLargeText(state.size);
    return error.isEmpty();
}

bool RomFile::Claim(const QString& path) {
    CloseFile();
    heldElsewhere = false;
    if (!CheckInput(path)) {
        ReleaseLock();
        return false;
    }
    const QString rom = QFileInfo(path).canonicalFilePath();
    // A file with no name in any folder (a memory file) can be opened by no other program and
    // is gone after a crash: it needs neither lock nor journal.
    if (!filesystem::StateOfPath(rom).SameFile(filesystem::StateOfPath(path))) {
        ReleaseLock();
        return true;
    }
    if (!lock || lockedRom != rom) {
        ReleaseLock();
        auto taken = std::make_unique<QLockFile>(rom + QStringLiteral(".lock"));
        // A lock is stale only when the process holding it is gone, never by its age: a window
        // may hold a ROM open for hours.
        taken->setStaleLockTime(0);
        if (!taken->tryLock(0) && taken->error() == QLockFile::LockFailedError &&
            (NamesNoProcess(*taken) || LeftByAnEarlierProcess(*taken, rom)) &&
            taken->removeStaleLockFile())
            taken->tryLock(0);
        if (!taken->isLocked()) {
            heldElsewhere = taken->error() == QLockFile::LockFailedError;
            error = heldElsewhere ? kHeldElsewhere
                                  : QStringLiteral("its lock file %1 cannot be made in its folder "
                                                   "(%2)")
                                        .arg(desktop::QuotedPath(rom + QStringLiteral(".lock")),
                                             taken->error() == QLockFile::PermissionError
                                                 ? QStringLiteral("permission denied")
                                                 : QStringLiteral("the folder refused it"));
            return false;
        }
        lock = std::move(taken);
        lockedRom = rom;
        const QMutexLocker locked(&RomsHeldHereMutex());
        RomsHeldHere().insert(rom);
    }
    if (!QFileInfo::exists(journal::JournalPath(rom)))
        return true;
    QFile target(path);
    if (!target.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        error = QStringLiteral("an interrupted write could not be rolled back: %1")
                    .arg(target.errorString());
        ReleaseLock();
        return false;
    }
    const bool played = PlayBackJournal(target.handle());
    if (!played)
        ReleaseLock();
    return played;
}

bool RomFile::PlayBackJournal(int handle) {
    QString reason;
    switch (journal::PlayBack(lockedRom, handle, &reason)) {
    case journal::Playback::RolledBack:
        notice = journal::RolledBackNotice(lockedRom);
        return true;
    case journal::Playback::Failed:
        error = QStringLiteral("an interrupted write could not be rolled back: %1").arg(reason);
        return false;
    case journal::Playback::NoJournal:
    case journal::Playback::Discarded:
        break;
    }
    return true;
}

bool RomFile::Open(const QString& path) {
    if (!Claim(path)) {
        romPath.clear();
        return false;
    }
    romPath = path;
    QString reason;
    if (!filesystem::OpenInPlace(file, path, &reason)) {
        const QString badName = UndecodableNameReason(path);
        error = badName.isEmpty() ? reason : badName;
        romPath.clear();
        ReleaseLock();
        return false;
    }
    // What was checked by name is checked again on the file opened, which may differ.
    opened = filesystem::StateOfHandle(file.handle());
    error = opened.kind != filesystem::Kind::Regular ? KindText(opened.kind)
            : opened.size > kLargestRom              ? TooLargeText(opened.size)
                                                     : QString();
    if (!error.isEmpty()) {
        file.close();
        romPath.clear();
        ReleaseLock();
        return false;
    }
    device = &file;
    writeFailed = false;
    ++openSerial;
    return true;
}

void RomFile::OpenBytes(const QByteArray& bytes) {
    Close();
    romPath.clear();
    memory.setData(bytes);
    memory.open(QIODevice::ReadOnly);
    device = &memory;
    error.clear();
    ++openSerial;
}

void RomFile::CloseFile() {
    if (file.isOpen())
        file.close();
    if (memory.isOpen())
        memory.close();
    device = nullptr;
    writeFailed = false;
    held.clear();
    heldChanges.clear();
}

void RomFile::ReleaseLock() {
    if (lock) {
        const QMutexLocker locked(&RomsHeldHereMutex());
        RomsHeldHere().remove(lockedRom);
    }
    lock.reset();
    lockedRom.clear();
}

void RomFile::Close() {
    CloseFile();
    ReleaseLock();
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
    const qint64 end = qMin(offset + length, Size());
    if (first >= end || !device->seek(first))
        return bytes;
    device->read(bytes.data() + (first - offset), end - first);
    // Writes held for the open transaction are read as the file will hold them.
    for (auto at = held.lowerBound(first); at != held.cend() && at.key() < end; ++at)
        bytes[at.key() - offset] = at.value();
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
    if (const QString changed = Changed(); !changed.isEmpty())
        return FailWrite(changed);
    if (!Fits(offset, bytes.size()))
        return FailWrite(QStringLiteral("offset 0x%1 lies beyond the end of the file")
                             .arg(QString::number(offset, 16).toUpper()));
    if (batchDepth == 0) {
        // A write of its own: a failure reported by no Flush yet does not stop it.
        const bool failedBefore = std::exchange(writeFailed, false);
        bool written = false;
        {
            const RomTransaction alone(*this);
            WriteBytes(offset, bytes);
            written = Commit();
        }
        writeFailed = writeFailed || failedBefore;
        return written;
    }
    const QByteArray replaced = ReadBytes(offset, bytes.size());
    for (qsizetype n = 0; n < bytes.size(); ++n)
        held.insert(offset + n, bytes.at(n));
    // A write of the bytes already there changes nothing the user could undo.
    if (changeLog && replaced != bytes)
        heldChanges.append({offset, replaced, bytes});
    return true;
}

QString RomFile::Changed() const {
    if (!IsStillAtPath())
        return QStringLiteral("the file was moved, replaced or deleted since it was opened, so "
                              "nothing was written into it; open it again to go on editing");
    const filesystem::FileState now = filesystem::StateOfHandle(file.handle());
    // A memory file has no link at all; a file on disk with none was deleted.
    if (now.size != opened.size || (now.links == 0 && !lockedRom.isEmpty()))
        return QStringLiteral("the file's length changed since it was opened (another program "
                              "cut it short or added to it), so nothing was written into it; "
                              "open it again to go on editing");
    return {};
}

bool RomFile::Commit() {
    const QMap<qint64, char> bytes = std::exchange(held, {});
    QList<ByteChange> changes = std::exchange(heldChanges, {});
    if (bytes.isEmpty() || writeFailed || !IsOpen())
        return !writeFailed;
    // The held bytes as runs of neighbouring offsets, each written once.
    journal::Content before{opened.size, {}};
    QList<QByteArray> after;
    for (auto at = bytes.cbegin(); at != bytes.cend(); ++at) {
        if (before.ranges.isEmpty() ||
            before.ranges.last().offset + after.last().size() != at.key()) {
            before.ranges.append(journal::Range{at.key(), {}});
            after.append(QByteArray());
        }
        after.last().append(at.value());
    }
    const int handle = file.handle();
    QString reason;
    if (const QString changed = Changed(); !changed.isEmpty())
        return FailWrite(changed);
    // A file without lock and journal (a memory file) is written as it is.
    if (lockedRom.isEmpty()) {
        QString failure = Changed();
        for (qsizetype n = 0; failure.isEmpty() && n < before.ranges.size(); ++n) {
            if (!filesystem::WriteAt(handle, before.ranges.at(n).offset, after.at(n).constData(),
                                     after.at(n).size(), &reason))
                failure = reason;
        }
        if (!failure.isEmpty())
            return FailWrite(failure);
        if (changeLog)
            changeLog->append(changes);
        return true;
    }
    // A journal left by a write of this program that could not be rolled back goes first.
    if (!PlayBackJournal(handle))
        return FailWrite(error + QStringLiteral("; nothing was written"));
    for (qsizetype n = 0; n < before.ranges.size(); ++n) {
        journal::Range& range = before.ranges[n];
        range.bytes.resize(after.at(n).size());
        if (!filesystem::ReadAt(handle, range.offset, range.bytes.data(), range.bytes.size(),
                                &reason))
            return FailWrite(reason + QStringLiteral("; nothing was written"));
    }
    if (!journal::Write(lockedRom, before, &reason))
        return FailWrite(QStringLiteral("its rollback journal %1 could not be written (%2), so "
                                        "nothing was written")
                             .arg(desktop::QuotedPath(journal::JournalPath(lockedRom)), reason));
    if (beforeWrite)
        beforeWrite();
    QString failure;
    qsizetype attempted = 0;
    qint64 lastWritten = 0; // bytes of the last range attempted that reached the file
    for (; failure.isEmpty() && attempted < before.ranges.size(); ++attempted) {
        failure = Changed();
        lastWritten = 0;
        if (failure.isEmpty() &&
            !filesystem::WriteAt(handle, before.ranges.at(attempted).offset,
                                 after.at(attempted).constData(), after.at(attempted).size(),
                                 &reason, &lastWritten))
            failure = reason;
    }
    if (failure.isEmpty() && !filesystem::SyncFile(handle, &reason))
        failure = reason;
    if (failure.isEmpty())
        failure = Changed();
    if (!failure.isEmpty()) {
        // The file at the path is still the one written: the old bytes of what reached it go
        // back, and only then is the journal dropped (else it stays, for the next open to play
        // back). A file no longer at the path was not written by this step, nor will it be.
        bool restored = true;
        if (Changed().isEmpty()) {
            for (qsizetype n = 0; restored && n < attempted; ++n) {
                const journal::Range& range = before.ranges.at(n);
                const qint64 length = n + 1 == attempted ? lastWritten : range.bytes.size();
                restored = filesystem::WriteAt(handle, range.offset, range.bytes.constData(),
                                               length, &reason);
            }
            restored = restored && filesystem::SyncFile(handle, &reason);
        }
        if (restored)
            journal::Remove(lockedRom, &reason);
        return FailWrite(failure);
    }
    if (!journal::Remove(lockedRom, &reason))
        return FailWrite(QStringLiteral("the bytes were written, but the rollback journal %1 "
                                        "could not be removed (%2); the write will be undone "
                                        "when the file is opened again")
                             .arg(desktop::QuotedPath(journal::JournalPath(lockedRom)), reason));
    if (changeLog)
        changeLog->append(changes);
    return true;
}

bool RomFile::IsStillAtPath() const {
    return device == &file && filesystem::StateOfPath(romPath).SameFile(opened);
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
    Commit();
    const bool ok = !writeFailed;
    writeFailed = false;
    return ok;
}

void RomFile::EndBatch() {
    if (--batchDepth == 0 && !held.isEmpty())
        Commit();
}

RomTransaction::RomTransaction(RomFile& rom) : rom(rom) {
    ++rom.batchDepth;
}

RomTransaction::~RomTransaction() {
    rom.EndBatch();
}

RomStep::RomStep(RomFile& rom) : rom(rom), outermost(rom.changeLog == nullptr) {
    if (outermost)
        rom.changeLog = &changes;
    ++rom.batchDepth;
}

RomStep::~RomStep() {
    rom.EndBatch();
    if (!outermost)
        return;
    rom.changeLog = nullptr;
    if (!changes.isEmpty() && rom.stepSink)
        rom.stepSink(std::move(changes));
}

} // namespace mirelle
