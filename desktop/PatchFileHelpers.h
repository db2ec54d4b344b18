#pragma once
// What both programs' patch commands share about files: which kind of patch a name asks for,
// reading a whole ROM or patch, telling two names of one file apart, and the texts for them.

#include <Romkit.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace desktop {

// No ROM or patch of either program comes near this; a larger file is not read at all.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

// ".ips" in any letter case makes an IPS patch; every other name a BPS patch.
romkit::PatchFormat PatchFormatForPath(const QString& path);

// "IPS" or "BPS".
QString PatchFormatName(romkit::PatchFormat format);

// True when both names lead to one existing file (through links, "..", another spelling).
bool IsSameFile(const QString& a, const QString& b);

// The path in quotes, with the platform's separators: "C:\roms\game.bin".
QString QuotedPath(const QString& path);

// Reads the whole file into `bytes`; false with the reason in `error` when it cannot be read or
// is larger than kLargestFile. `what` names the file in the message ("The clean ROM").
bool ReadWholeFile(const QString& path, const QString& what, QByteArray* bytes, QString* error);

// Why an IPS patch cannot be made between ROMs of these sizes: it cannot say reliably that a
// file grows or shrinks.
QString IpsSizeMessage(qint64 openSize, qint64 cleanSize);

// The reason, and that nothing was written.
QString NothingWritten(const QString& reason);

} // namespace desktop
