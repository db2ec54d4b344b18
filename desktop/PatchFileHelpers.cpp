/*
 * Decides which files a patch command may read or overwrite, and words the refusals. Reading goes
 * in steps: NotReadableAsFile judges the name without opening it, the file is opened, and
 * ReadAtMost then holds the limit against the bytes that really arrive. The checks on an output
 * come down to OutputReplacesInput, which compares files by identity, not spelling, and so has to
 * be asked before the output is written. In these checks an empty string means no objection.
 */
#include "PatchFileHelpers.h"

#include "FileSystemSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace desktop {

romkit::PatchFormat PatchFormatForPath(const QString& path) {
    // Only the part after the last dot counts: "game.ips.bak" has the suffix "bak" and so gives
    // BPS.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("ips"), Qt::CaseInsensitive) == 0)
        return romkit::PatchFormat::Ips;
    if (suffix.compare(QLatin1String("ups"), Qt::CaseInsensitive) == 0)
        return romkit::PatchFormat::Ups;
    return romkit::PatchFormat::Bps;
}

QString PatchFormatName(romkit::PatchFormat format) {
    switch (format) {
    case romkit::PatchFormat::Ips:
        return QStringLiteral("IPS");
    // BPS leaves the switch for the return below it, which also gives a value outside the
    // enumeration a name.
    case romkit::PatchFormat::Bps:
        break;
    case romkit::PatchFormat::Ups:
        return QStringLiteral("UPS");
    }
    return QStringLiteral("BPS");
}

bool IsSameFile(const QString& a, const QString& b) {
    const std::optional<filesystem::FileIdentity> identity = filesystem::IdentityOf(a);
    // A missing `b` has no identity and so differs from `a`: an output that does not exist yet
    // replaces nothing.
    if (identity)
        return identity == filesystem::IdentityOf(b);
    // Where the system cannot tell a file's identity, its one true name has to do.
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // A missing file has an empty canonical path; without the first test two missing files would
    // count as one.
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

QString OutputReplacesInput(const QString& outputWhat, const QString& outputPath,
                            std::initializer_list<InputFile> inputs) {
    for (const InputFile& input : inputs) {
        // One arg call fills all three places, so a "%1" inside a path stays as it is.
        if (IsSameFile(input.path, outputPath))
            return QStringLiteral("%1 may not replace %2 %3: choose another file.")
                .arg(outputWhat, input.what, QuotedPath(input.path));
    }
    return {};
}

QString PatchReplacesInput(const QString& patchPath, const QString& cleanPath,
                           const QString& editedPath) {
    return OutputReplacesInput(QStringLiteral("The patch"), patchPath,
                               {{QStringLiteral("the clean ROM"), cleanPath},
                                {QStringLiteral("the edited ROM"), editedPath}});
}

QString MergeReplacesInput(const QString& outputWhat, const QStringList& files) {
    // `files` must hold at least four names; the indexes are not checked here.
    return OutputReplacesInput(outputWhat, files[3],
                               {{QStringLiteral("BASE"), files[0]},
                                {QStringLiteral("MINE"), files[1]},
                                {QStringLiteral("THEIRS"), files[2]}});
}

QString NotReadableAsFile(const QString& path, qint64 largest) {
    // The kind is asked first: one look at the file answers it and whether the file is there,
    // where asking whether it is there first would look twice.
    const QFileInfo info(path);
    if (info.isFile())
        return info.size() > largest ? QStringLiteral("is larger than %1").arg(SizeText(largest))
                                     : QString();
    if (info.isDir())
        return QStringLiteral("is a folder");
    if (!info.exists())
        return {};
    return QStringLiteral("is not a regular file");
}

ReadAtMostResult ReadAtMost(QFile& file, qint64 largest, QByteArray* bytes) {
    // Room for what the file says it holds and one byte more, which shows that it held more.
    QByteArray read(std::clamp(file.size() - file.pos(), qint64{0}, largest) + 1,
                    Qt::Uninitialized);
    qint64 have = 0;
    for (;;) {
        if (have == read.size()) {
            if (have > largest)
                return ReadAtMostResult::TooLarge;
            // A file of 10 bytes gets a buffer of 11, which it never fills, so nothing grows. One
            // that reports size 0 starts with 1 byte and doubles: 1, 2, 4, up to `largest` + 1.
            // Here `have` is at most `largest`, so each step makes room for at least one more
            // byte.
            read.resize(std::min(2 * have, largest + 1));
        }
        const qint64 got = file.read(read.data() + have, read.size() - have);
        if (got < 0)
            return ReadAtMostResult::Failed;
        if (got == 0)
            break;
        have += got;
    }
    // The buffer was not initialized, so what lies past `have` must go. `bytes` is set only after
    // this; a failed read leaves it alone.
    read.truncate(have);
    *bytes = std::move(read);
    return ReadAtMostResult::Read;
}

QString SizeText(qint64 bytes) {
    constexpr qint64 kMiB = 1024 * 1024;
    // 1048577 gives "1048577 bytes", 0 gives "0 MiB".
    return bytes % kMiB == 0 ? QStringLiteral("%1 MiB").arg(bytes / kMiB)
                             : QStringLiteral("%1 bytes").arg(bytes);
}

QString QuotedPath(const QString& path) {
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

bool ReadWholeFile(const QString& path, const QString& what, QByteArray* bytes, QString* error,
                   qint64 largest) {
    const auto refuse = [&](const QString& reason) {
        *error = QStringLiteral("%1 %2 %3.").arg(what, QuotedPath(path), reason);
        return false;
    };
    // Spares the open for a file already known to be unfit; ReadAtMost checks the size again,
    // since the file may grow in between.
    const QString notAFile = NotReadableAsFile(path, largest);
    if (!notAFile.isEmpty())
        return refuse(notAFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("could not be read: ") + file.errorString());
    switch (ReadAtMost(file, largest, bytes)) {
    case ReadAtMostResult::Read:
        return true;
    case ReadAtMostResult::TooLarge:
        return refuse(QStringLiteral("is larger than %1").arg(SizeText(largest)));
    case ReadAtMostResult::Failed:
        break;
    }
    return refuse(QStringLiteral("could not be read: ") + file.errorString());
}

QString IpsSizeMessage(qint64 openSize, qint64 cleanSize) {
    return QStringLiteral("An IPS patch needs a clean ROM of the open ROM's size (%1 bytes); the "
                          "clean ROM has %2 bytes. Choose BPS for ROMs of different sizes.")
        .arg(openSize)
        .arg(cleanSize);
}

QString NothingWritten(const QString& reason) {
    return reason + QStringLiteral("\nNothing was written.");
}

} // namespace desktop
