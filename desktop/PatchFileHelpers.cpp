/*
 * Picks patch formats from file names, compares and loads files, and builds the message texts,
 * reporting a failed read through a bool and a finished sentence rather than an exception.
 */
#include "PatchFileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace desktop {

romkit::PatchFormat PatchFormatForPath(const QString& path) {
    // Only the text after the last dot counts: "hack.v2.IPS" gives IPS, "hack.ips.bak" gives BPS.
    return QFileInfo(path).suffix().compare(QLatin1String("ips"), Qt::CaseInsensitive) == 0
               ? romkit::PatchFormat::Ips
               : romkit::PatchFormat::Bps;
}

QString PatchFormatName(romkit::PatchFormat format) {
    return format == romkit::PatchFormat::Ips ? QStringLiteral("IPS") : QStringLiteral("BPS");
}

bool IsSameFile(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // The canonical path is empty for a missing file, so without the first test two missing files
    // would count as the same.
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

QString QuotedPath(const QString& path) {
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

bool ReadWholeFile(const QString& path, const QString& what, QByteArray* bytes, QString* error) {
    QFile file(path);
    const auto unreadable = [&] {
        *error = QStringLiteral("%1 %2 could not be read: %3.")
                     .arg(what, QuotedPath(path), file.errorString());
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable();
    // Checked before reading, so an oversized file is never loaded; exactly 67108864 bytes still
    // passes.
    if (file.size() > kLargestFile) {
        *error = QStringLiteral("%1 %2 is larger than 64 MiB.").arg(what, QuotedPath(path));
        return false;
    }
    *bytes = file.readAll();
    // readAll has no failure result of its own, so a read that broke off shows only here, when
    // `bytes` may already hold part of the file.
    if (file.error() != QFileDevice::NoError)
        return unreadable();
    return true;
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
