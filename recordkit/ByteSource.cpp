/*
 * Reads and writes an image held in memory, checking the range first, so that a write never
 * changes its length.
 */
#include "ByteSource.h"

namespace recordkit {

QByteArray MemorySource::read(qint64 offset, qint64 length) const {
    if (!fits(offset, length))
        return {};
    return data.mid(offset, length);
}

bool MemorySource::write(qint64 offset, const QByteArray& bytes) {
    if (!fits(offset, bytes.size()))
        return false;
    data.replace(offset, bytes.size(), bytes);
    return true;
}

} // namespace recordkit
