#include "CopierHeader.h"

#include "RomLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mirelle {

bool HasCopierHeader(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.size() == layout::kHeaderedRomSize;
}

StripResult StripRomHeader(const QString& path) {
    QFile source(path);
    if (source.size() == layout::kPlainRomSize)
        return {};
    if (!source.open(QIODevice::ReadOnly))
        return {false, source.errorString()};
    const QByteArray bytes = source.readAll();
    // A read that stopped at an error would put a truncated ROM in the file's place.
    if (source.error() != QFileDevice::NoError)
        return {false, source.errorString()};
    source.close();
    if (bytes.size() < layout::kCopierHeaderSize)
        return {false, QStringLiteral("the file is shorter than a copier header")};

    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        return {false, target.errorString()};
    const QByteArray rom = bytes.mid(layout::kCopierHeaderSize);
    const qint64 written = target.write(rom);
    // The system ends a write early without an error when the disk fills up.
    if (written >= 0 && written != rom.size())
        return {false, QStringLiteral("only %1 of %2 bytes could be written: the disk is full")
                           .arg(written)
                           .arg(rom.size())};
    if (written < 0 || !target.commit())
        return {false, target.errorString()};
    return {};
}

bool SkipCopierHeader(QByteArray& rom) {
    if (rom.size() != layout::kHeaderedRomSize)
        return false;
    rom.remove(0, layout::kCopierHeaderSize);
    return true;
}

} // namespace mirelle
