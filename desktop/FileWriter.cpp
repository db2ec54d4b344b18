#include "FileWriter.h"

#include "FileSystemSeam.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <optional>

namespace desktop {

namespace {

const QString kTemporaryMark = QStringLiteral(".saving-");
// The set of files is written into a folder of this name, with the eight digits.
const QString kFolderTarget = QStringLiteral("tables");

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString Failure(const QString& path, const QString& reason) {
    return QStringLiteral("%1: %2").arg(Shown(path), reason);
}

QString TemporaryName(const QString& targetName) {
    return u'.' + targetName + kTemporaryMark +
           QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
}

// Removes what interrupted writes for `targetName` left in `folder`; a temporary another
// writer is still filling is claimed and stays.
// The folder's names are read once and tested here; a wildcard filter would be made into a
// pattern and matched besides, at each write, for the same answer.
void RemoveAbandonedTemporaries(const QString& folder, const QString& targetName) {
    const QDir dir(folder);
    QDirIterator entries(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot);
    QStringList abandoned;
    while (entries.hasNext()) {
        entries.next();
        if (IsTemporaryNameFor(entries.fileName(), targetName))
            abandoned.append(entries.fileName());
    }
    for (const QString& name : abandoned)
        filesystem::RemoveUnclaimed(dir.filePath(name));
}

// The file a write to `path` replaces: the one a link leads to, else `path` itself.
QString Target(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// Writes every byte, going on after a write that ended short: the next one then gives the
// reason (a full disk, a file too large) or writes the rest.
QString WriteAll(QFile& file, QByteArrayView bytes) {
    qint64 at = 0;
    while (at < bytes.size()) {
        const qint64 written = file.write(bytes.data() + at, bytes.size() - at);
        if (written < 0)
            return file.errorString();
        if (written == 0)
            return QStringLiteral("only %1 of %2 bytes could be written").arg(at).arg(bytes.size());
        at += written;
    }
    return {};
}

// Writes `bytes` into the new file `path` and syncs it. Empty when done, else the reason. For a
// file of a folder only this writer sees: it needs no temporary of its own, and the folder's
// entries become durable once they are renamed into the folder they are for.
QString WriteNewFile(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return file.errorString();
    QString reason = WriteAll(file, bytes);
    if (reason.isEmpty())
        reason = filesystem::SyncFile(file.handle());
    file.close();
    return reason;
}

// How long a checked replacement waits for another one of the same file to end.
constexpr int kClaimPatience = 10'000; // milliseconds

// Writes `bytes` into a new temporary file beside `target`, renames it over `target` and syncs
// the folder. Empty when done, else the reason; the temporary file is then gone. With a
// `refusal`, the old file is claimed before the rename and the rename happens only when the
// refusal, asked then, is empty.
QString WriteAndRename(const QString& target, QByteArrayView bytes,
                       const std::function<QString()>& refusal = {}) {
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    RemoveAbandonedTemporaries(folder, info.fileName());
    QFile file;
    for (;;) {
        file.setFileName(QDir(folder).filePath(TemporaryName(info.fileName())));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            if (QFileInfo::exists(file.fileName()))
                continue; // the name was taken: draw another
            return file.errorString();
        }
        if (filesystem::ClaimFile(file.handle()))
            break;
        file.close(); // removed as abandoned before it was claimed
    }
    QString reason = WriteAll(file, bytes);
    if (reason.isEmpty())
        reason = filesystem::SyncFile(file.handle());
    if (reason.isEmpty() && info.exists() && !file.setPermissions(info.permissions()))
        reason = file.errorString();
    // Another checked writer of the same file waits from its check to its rename, so the file
    // a check has found as expected is still that file when it is replaced.
    std::optional<filesystem::Claim> old;
    if (reason.isEmpty() && refusal) {
        old.emplace(target, kClaimPatience);
        reason = old->held() ? refusal()
                             : QStringLiteral("another program is writing it; it was left as it "
                                              "was");
    }
    // The claim on the temporary file lasts until it has its new name.
    if (reason.isEmpty() && !filesystem::kRenamesOpenFiles)
        file.close();
    if (reason.isEmpty())
        reason = filesystem::Rename(file.fileName(), target);
    if (!reason.isEmpty()) {
        file.remove();
        return reason;
    }
    file.close();
    return filesystem::SyncFolder(folder);
}

} // namespace

QString NotAFileToReplace(const QString& path) {
    // The kind is asked first: one look at the file answers it and whether the file is there.
    const QFileInfo info(path);
    if (info.isFile() || !info.exists())
        return {};
    return info.isDir()
               ? QStringLiteral("%1 is a folder, not a file; it was left as it was.")
                     .arg(Shown(path))
               : QStringLiteral("%1 is not a regular file (a device, a FIFO or a socket); it was "
                                "left as it was.")
                     .arg(Shown(path));
}

bool IsTemporaryNameFor(const QString& fileName, const QString& targetName) {
    static const QRegularExpression digits(QStringLiteral("^[0-9a-f]{8}$"));
    const QString start = u'.' + targetName + kTemporaryMark;
    return fileName.startsWith(start) && digits.match(fileName.mid(start.size())).hasMatch();
}

bool ReplaceFile(const QString& path, QByteArrayView bytes, QString* error) {
    return ReplaceUnchangedFile(path, bytes, {}, error);
}

bool ReplaceUnchangedFile(const QString& path, QByteArrayView bytes,
                          const std::function<QString()>& refusal, QString* error) {
    if (path.isEmpty()) {
        *error = QStringLiteral("No file name was given.");
        return false;
    }
    if (const QString refused = NotAFileToReplace(path); !refused.isEmpty()) {
        *error = refused;
        return false;
    }
    const QString reason = WriteAndRename(Target(path), bytes, refusal);
    if (!reason.isEmpty()) {
        *error = Failure(path, reason);
        return false;
    }
    return true;
}

bool ReplaceFiles(const QString& folder, const std::vector<FileToWrite>& files, QString* error) {
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("The folder %1 could not be created.").arg(Shown(folder));
        return false;
    }
    const QDir dir(folder);
    for (const FileToWrite& file : files) {
        if (const QString refused = NotAFileToReplace(dir.filePath(file.name));
            !refused.isEmpty()) {
            *error = refused;
            return false;
        }
    }
    RemoveAbandonedTemporaries(folder, kFolderTarget);
    QString scratch;
    do
        scratch = dir.filePath(TemporaryName(kFolderTarget));
    while (QFileInfo::exists(scratch));
    if (!dir.mkdir(QFileInfo(scratch).fileName())) {
        *error = Failure(folder, QStringLiteral("a temporary folder could not be made in it"));
        return false;
    }
    const filesystem::Claim claim(scratch);
    const auto fail = [&](const QString& path, const QString& reason) {
        QDir(scratch).removeRecursively();
        *error = Failure(path, reason);
        return false;
    };
    for (const FileToWrite& file : files) {
        const QString reason = WriteNewFile(QDir(scratch).filePath(file.name), file.bytes);
        if (!reason.isEmpty())
            return fail(dir.filePath(file.name), reason);
    }
    // Every file is whole on the disk: now each takes its place, one rename after the other.
    for (const FileToWrite& file : files) {
        const QString target = Target(dir.filePath(file.name));
        const QString reason = filesystem::Rename(QDir(scratch).filePath(file.name), target);
        if (!reason.isEmpty())
            return fail(target, reason);
    }
    QDir(scratch).removeRecursively();
    const QString reason = filesystem::SyncFolder(folder);
    if (!reason.isEmpty()) {
        *error = Failure(folder, reason);
        return false;
    }
    return true;
}

} // namespace desktop
