#include "RomFile.h"

#include <QtEndian>

namespace mirelle {

bool RomFile::Open(const QString& path) {
    Close();
    file.setFileName(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        error = file.errorString();
        file.setFileName(QString());
        return false;
    }
    error.clear();
    writeFailed = false;
    ++openSerial;
    return true;
}

void RomFile::Close() {
    if (file.isOpen())
        file.close();
    writeFailed = false;
}

bool RomFile::Fits(qint64 offset, qint64 length) const {
    return IsOpen() && offset >= 0 && length >= 0 && offset <= Size() - length;
}

QByteArray RomFile::ReadBytes(qint64 offset, qint64 length) {
    QByteArray bytes(qMax<qint64>(length, 0), '\0');
    if (!IsOpen() || length <= 0)
        return bytes;
    // Read only the part that lies inside the file; the rest stays 0.
    const qint64 first = qMax<qint64>(offset, 0);
    const qint64 end = qMin(offset + length, Size());
    if (first >= end || !file.seek(first))
        return bytes;
    file.read(bytes.data() + (first - offset), end - first);
    return bytes;
}

quint8 RomFile::ReadByte(qint64 offset) {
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
    writeFailed = true;
    error = reason;
    return false;
}

bool RomFile::WriteBytes(qint64 offset, const QByteArray& bytes) {
    if (!IsOpen())
        return FailWrite(QStringLiteral("no ROM file is open"));
    if (!Fits(offset, bytes.size()))
        return FailWrite(QStringLiteral("offset 0x%1 lies beyond the end of the file")
                             .arg(QString::number(offset, 16).toUpper()));
    if (!file.seek(offset) || file.write(bytes) != bytes.size())
        return FailWrite(file.errorString());
    return true;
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
    bool ok = !writeFailed;
    writeFailed = false;
    if (IsOpen() && !file.flush()) {
        error = file.errorString();
        ok = false;
    }
    return ok;
}

} // namespace mirelle
