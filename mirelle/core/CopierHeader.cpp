/*
 * Recognises a copier header by size alone and cuts it off, either in the file itself or in bytes
 * already in memory.
 */
#include "CopierHeader.h"

#include "RomLayout.h"

#include <FileWriter.h>

#include <QFile>
#include <QFileInfo>

namespace mirelle {

bool HasCopierHeader(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.size() == layout::kHeaderedRomSize;
}

StripResult StripRomHeader(const QString& path) {
    QFile source(path);
    // Only the plain size is spared: a file of another size loses its first 512 bytes if it has
    // that many, so HasCopierHeader is the test to make beforehand.
    if (source.size() == layout::kPlainRomSize)
        return {};
    if (!source.open(QIODevice::ReadOnly))
        return {false, source.errorString()};
    const QByteArray bytes = source.readAll();
    // A read that stopped at an error would put a truncated ROM in the file's place.
    if (source.error() != QFileDevice::NoError)
        return {false, source.errorString()};
    // Windows does not let a file be replaced while it is still open here.
    source.close();
    if (bytes.size() < layout::kCopierHeaderSize)
        return {false, QStringLiteral("the file is shorter than a copier header")};

    QString error;
    if (!desktop::ReplaceFile(path, QByteArrayView(bytes).sliced(layout::kCopierHeaderSize),
                              &error))
        return {false, error};
    return {};
}

bool SkipCopierHeader(QByteArray& rom) {
    if (rom.size() != layout::kHeaderedRomSize)
        return false;
    rom.remove(0, layout::kCopierHeaderSize);
    return true;
}

} // namespace mirelle
