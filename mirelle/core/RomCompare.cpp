#include "RomCompare.h"

#include "FieldTables.h"
#include "OpenRom.h"
#include "RomFile.h"

#include <TableFiles.h>

#include <algorithm>

namespace mirelle {

const QString kOtherBytes = QStringLiteral("other bytes");

namespace {

// One ROM of the compare, held in memory, with its tables.
struct Side {
    explicit Side(const QByteArray& bytes) { rom.OpenBytes(bytes); }
    RomFile rom;
    RomTables tables{rom};
};

// The field's bytes; fewer, or none, where the ROM ends before them.
QByteArray FieldBytes(const QByteArray& rom, const Field& field, int record) {
    return rom.mid(FieldOffset(field, record), field.place.width);
}

void MarkField(std::vector<bool>& inField, const Field& field, int record) {
    const qint64 first = FieldOffset(field, record);
    const qint64 end = std::min<qint64>(first + field.place.width, std::ssize(inField));
    for (qint64 offset = first; offset < end; ++offset)
        inField[offset] = true;
}

// What the export writes for the field, in one cell: a decoded value and its stored number
// together, so that two stored values the editors show alike still read apart.
QString ComparedText(const Side& side, const RecordTable& table, const Field& field, int record) {
    const recordkit::FieldTable& fields = side.tables.of(table);
    switch (field.columns) {
    case recordkit::Columns::Value:
        return fields.valueText(field, record);
    case recordkit::Columns::Raw:
        return fields.rawText(field, record);
    case recordkit::Columns::ValueAndRaw:
        break;
    }
    const QString shown = fields.valueText(field, record);
    const QString raw = fields.rawText(field, record);
    return shown.isEmpty() ? QStringLiteral("(%1)").arg(raw)
                           : QStringLiteral("%1 (%2)").arg(shown, raw);
}

std::vector<ByteRange> OtherBytes(const QByteArray& a, const QByteArray& b,
                                  const std::vector<bool>& inField) {
    const qint64 shorter = std::min(a.size(), b.size());
    std::vector<ByteRange> runs;
    for (qint64 offset = 0; offset < std::ssize(inField); ++offset) {
        const bool differs = offset >= shorter || a.constData()[offset] != b.constData()[offset];
        if (!differs || inField[offset])
            continue;
        if (!runs.empty() && runs.back().last == offset - 1)
            runs.back().last = offset;
        else
            runs.push_back({offset, offset});
    }
    return runs;
}

} // namespace

QString ComparedTableName(const RecordTable& table) {
    return table.name;
}

RomDifferences CompareRoms(const QByteArray& a, const QByteArray& b) {
    Side sideA(a);
    Side sideB(b);
    RomDifferences differences;
    std::vector<bool> inField(std::max(a.size(), b.size()), false);
    for (const RecordTable* table : AllRecordTables()) {
        for (int record : RecordNumbers(*table)) {
            for (const Field& field : table->fields) {
                MarkField(inField, field, record);
                if (FieldBytes(a, field, record) == FieldBytes(b, field, record))
                    continue;
                differences.fields.push_back(
                    {table, record,
                     table->recordName ? table->recordName(sideA.tables.context(), record)
                                       : QString(),
                     &field, ComparedText(sideA, *table, field, record),
                     ComparedText(sideB, *table, field, record)});
            }
        }
    }
    differences.otherBytes = OtherBytes(a, b, inField);
    return differences;
}

std::vector<QStringList> DifferenceRows(const RomDifferences& differences) {
    std::vector<QStringList> rows{{QStringLiteral("Table"), QStringLiteral("Record"),
                                   QStringLiteral("Name"), QStringLiteral("Field"),
                                   QStringLiteral("Value in A"), QStringLiteral("Value in B")}};
    for (const FieldDifference& d : differences.fields)
        rows.push_back({ComparedTableName(*d.table), QString::number(d.record), d.recordName,
                        d.field->name, d.a, d.b});
    for (const ByteRange& range : differences.otherBytes)
        rows.push_back({kOtherBytes, HexOffset(range.first) + u'-' + HexOffset(range.last),
                        QString::number(range.Count())});
    return rows;
}

bool CompareRomFiles(const QString& pathA, const QString& pathB, QByteArray* csv, QString* error) {
    QByteArray a;
    QByteArray b;
    if (!ReadRomBytes(pathA, a, error) || !ReadRomBytes(pathB, b, error))
        return false;
    *csv = tablefiles::ExportTableText({QString(), DifferenceRows(CompareRoms(a, b))});
    return true;
}

} // namespace mirelle
