#pragma once
// What both programs' patch commands share about files: which kind of patch a name asks for,
// reading a whole ROM or patch, telling two names of one file apart, and the texts for them.

#include <Romkit.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <initializer_list>

namespace desktop {

// No ROM or patch of either program comes near this; a larger file is not read at all.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

// ".ips" in any letter case makes an IPS patch, ".ups" asks for a UPS patch (which is applied,
// never written); every other name a BPS patch.
romkit::PatchFormat PatchFormatForPath(const QString& path);

// "IPS", "BPS" or "UPS".
QString PatchFormatName(romkit::PatchFormat format);

// True when both names lead to one existing file (through symbolic or hard links, "..",
// another spelling).
bool IsSameFile(const QString& a, const QString& b);

// A file a command reads, and its name in a message ("the clean ROM").
struct InputFile {
    QString what;
    QString path;
};

// Why `outputPath` may not be written: it is one of `inputs`, which the write would destroy
// ("The patch may not replace the clean ROM "c.bin": choose another file."). Empty when it is
// none of them. `outputWhat` names the output ("The patch").
QString OutputReplacesInput(const QString& outputWhat, const QString& outputPath,
                            std::initializer_list<InputFile> inputs);
// The same for a patch made from `cleanPath` to the ROM at `editedPath`.
QString PatchReplacesInput(const QString& patchPath, const QString& cleanPath,
                           const QString& editedPath);
// The same for a merge's OUT, `files[3]`, made from BASE, MINE and THEIRS (`files[0]` to `[2]`);
// `outputWhat` names it ("The merged ROM").
QString MergeReplacesInput(const QString& outputWhat, const QStringList& files);

// What keeps `path` from being read as one whole file of at most `largest` bytes, said of it:
// "is a folder", "is not a regular file" (a FIFO, a device, a socket), "is larger than 64 MiB".
// Empty for a regular file of at most `largest` bytes, and for a name that leads to no file,
// whose open then gives the system's reason. Nothing is opened: the open of a FIFO would wait
// for a writer.
QString NotReadableAsFile(const QString& path, qint64 largest = kLargestFile);

enum class ReadAtMostResult { Read, TooLarge, Failed };

// Reads what `file`, open for reading, holds from where it stands into `bytes`, never more than
// `largest` bytes: a file that grows while it is read, or whose size was not told, is TooLarge
// once it passes `largest`. Failed leaves the reason in file.errorString().
ReadAtMostResult ReadAtMost(QFile& file, qint64 largest, QByteArray* bytes);

// "64 MiB", or the bytes when the size is no whole number of MiB.
QString SizeText(qint64 bytes);

// The path in quotes, with the platform's separators: "C:\roms\game.bin".
QString QuotedPath(const QString& path);

// Reads the whole file into `bytes`; false with the reason in `error` when it cannot be read, is
// no regular file or is larger than `largest`. `what` names the file in the message ("The clean
// ROM").
bool ReadWholeFile(const QString& path, const QString& what, QByteArray* bytes, QString* error,
                   qint64 largest = kLargestFile);

// Why an IPS patch cannot be made between ROMs of these sizes: it cannot say reliably that a
// file grows or shrinks.
QString IpsSizeMessage(qint64 openSize, qint64 cleanSize);

// The reason, and that nothing was written.
QString NothingWritten(const QString& reason);

} // namespace desktop
