#pragma once
// The one writer of every file the programs replace: ROMs, patches, CSV files, the default-folder
// file. A new file is written beside the old one under a temporary name and takes its place only
// once every byte is written and on the disk; whatever fails on the way (a full disk, a file too
// large, a folder that cannot be written) leaves the old file exactly as it was, removes the
// temporary file and says why, in the system's words.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

namespace desktop {

// Empty when `path` may be replaced: nothing is there yet, or a regular file (through links).
// Else why not, naming the path: a folder, a FIFO or a device is never written over.
QString NotAFileToReplace(const QString& path);

// Writes `bytes` as the whole file at `path`: into a temporary file in the same folder, synced
// to the disk, renamed over the old file, and the folder synced. A link is followed, so the file
// it leads to is replaced and the link stays. The old file's permissions carry over. Before
// that, temporary files an interrupted write for the same path left behind are removed. Returns
// false, with `error` naming the path and the reason, when anything fails; the old file is then
// as it was and no temporary file remains.
bool ReplaceFile(const QString& path, QByteArrayView bytes, QString* error);

// ReplaceFile for a writer that read the file before and must not replace another program's
// change: just before the new file takes the old one's place, with the old file claimed so that
// no other writer through here replaces it in between, `refusal` is asked; when it gives a
// reason, nothing is replaced and `error` is the path and that reason. Two such writers of one
// file take turns from check to rename.
bool ReplaceUnchangedFile(const QString& path, QByteArrayView bytes,
                          const std::function<QString()>& refusal, QString* error);

// The temporary file's name for `path`: ".NAME.saving-" and eight hexadecimal digits, in the
// same folder. True when `fileName` is such a name for the file named `targetName`.
bool IsTemporaryNameFor(const QString& fileName, const QString& targetName);

struct FileToWrite {
    QString name; // "items.csv", a name in the folder
    QByteArray bytes;
};

// Writes a set of files into `folder` (created when missing), all or none: every file is first
// written whole into a temporary folder inside `folder`, and only then are they moved to their
// names, so a failure leaves every old file as it was and none of the new ones. Returns false
// with `error` naming the file and the reason on a failure.
bool ReplaceFiles(const QString& folder, const std::vector<FileToWrite>& files, QString* error);

} // namespace desktop
