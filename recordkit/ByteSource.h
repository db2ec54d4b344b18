#pragma once
// Where a table's bytes live: an image in memory, a file written in place, a copy for a compare.
// The engine reads and writes through this and nothing else, so each program keeps its own
// rules for a write (HalvardEdit's undo journal, Mirelle's in-place transaction and identity
// checks) in one place.

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <span>

namespace recordkit {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual qint64 size() const = 0;
    // The `length` bytes at `offset`; empty when any of them lies outside the source.
    virtual QByteArray read(qint64 offset, qint64 length) const = 0;
    // Writes every byte or none: false, writing nothing, when any lies outside the source or
    // the source refuses the write.
    virtual bool write(qint64 offset, const QByteArray& bytes) = 0;

    bool fits(qint64 offset, qint64 length) const {
        return offset >= 0 && length >= 0 && offset <= size() - length;
    }
};

// Bytes held in memory: a compare's sides, the tests. Writes change the copy only.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(QByteArray bytes = {}) : data(std::move(bytes)) {}
    qint64 size() const override { return data.size(); }
    QByteArray read(qint64 offset, qint64 length) const override;
    bool write(qint64 offset, const QByteArray& bytes) override;
    const QByteArray& bytes() const { return data; }

private:
    QByteArray data;
};

} // namespace recordkit
