#pragma once

#include <QByteArray>
#include <QString>

namespace mirelle {

// A copier dump of the 4 MiB ROM carries 512 extra bytes in front. The editors work on ROM
// offsets, so such a header is removed from the file before it is opened.

// True when the file at `path` has the size of a ROM with a copier header. A file that cannot
// be measured has none.
bool HasCopierHeader(const QString& path);

struct StripResult {
    bool ok = true;
    QString error; // why the file could not be rewritten
};

// Replaces the file by its bytes from offset 512 on. The new file is written beside the old one
// and only then takes its place, so a failure leaves the original file whole. A file that
// already has the plain ROM size is left alone.
StripResult StripRomHeader(const QString& path);

// For a ROM read into memory (a clean ROM for a patch): removes the first 512 bytes when the
// size is that of a ROM with a copier header, and tells whether it did.
bool SkipCopierHeader(QByteArray& rom);

} // namespace mirelle
