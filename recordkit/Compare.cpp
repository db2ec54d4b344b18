#include "Compare.h"

#include "Offsets.h"

#include <algorithm>
#include <cstring>

namespace recordkit {

const QString kOtherBytes = QStringLiteral("other bytes");

FieldBytes::FieldBytes(qint64 size)
    : inField(static_cast<std::size_t>(std::max<qint64>(size, 0))) {}

void FieldBytes::mark(qint64 first, qint64 count) {
    const qint64 end = std::min(size(), first + count);
    for (qint64 offset = std::max<qint64>(first, 0); offset < end; ++offset)
        inField[static_cast<std::size_t>(offset)] = true;
}

namespace {

// The first offset from `from` on where the files differ, or `shorter` where none does before
// it. Most of two images is alike, so equal stretches are passed a block at a time.
qint64 NextDifference(QByteArrayView a, QByteArrayView b, qint64 from, qint64 shorter) {
    constexpr qint64 kBlock = 64;
    while (from + kBlock <= shorter && std::memcmp(a.data() + from, b.data() + from, kBlock) == 0)
        from += kBlock;
    while (from < shorter && a[from] == b[from])
        ++from;
    return from;
}

} // namespace

std::vector<ByteRange> OtherByteRuns(QByteArrayView a, QByteArrayView b,
                                     const FieldBytes& inField) {
    const qint64 shorter = std::min(a.size(), b.size());
    std::vector<ByteRange> runs;
    for (qint64 offset = 0; offset < inField.size(); ++offset) {
        // Every byte past the shorter file's end differs.
        if (offset < shorter)
            offset = NextDifference(a, b, offset, shorter);
        if (offset >= inField.size() || inField.marked(offset))
            continue;
        if (!runs.empty() && runs.back().last == offset - 1)
            runs.back().last = offset;
        else
            runs.push_back({offset, offset});
    }
    return runs;
}

std::vector<QStringList> DifferenceRows(const Differences& differences) {
    std::vector<QStringList> rows{{QStringLiteral("Table"), QStringLiteral("Record"),
                                   QStringLiteral("Name"), QStringLiteral("Field"),
                                   QStringLiteral("Value in A"), QStringLiteral("Value in B")}};
    for (const FieldDifference& d : differences.fields)
        rows.push_back({d.table, QString::number(d.record), d.recordName, d.field, d.a, d.b});
    for (const ByteRange& range : differences.otherBytes)
        rows.push_back({kOtherBytes, HexOffset(range.first) + u'-' + HexOffset(range.last),
                        QString::number(range.count())});
    return rows;
}

QString WithRaw(const QString& shown, const QString& raw) {
    return shown.isEmpty() ? QStringLiteral("(%1)").arg(raw)
                           : QStringLiteral("%1 (%2)").arg(shown, raw);
}

QString ComparedTableName(const QString& exportFileName) {
    QString name = exportFileName;
    name.chop(QStringLiteral(".csv").size());
    return name;
}

} // namespace recordkit
