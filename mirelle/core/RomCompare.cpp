#include "RomCompare.h"

#include "FieldTables.h"
#include "ItemRecords.h"
#include "OpenRom.h"
#include "RomFile.h"

#include <TableFiles.h>

#include <algorithm>

namespace mirelle {

namespace {

// One ROM of the compare, held in memory, with the entries of its lists of items.
struct Side {
    explicit Side(const QByteArray& bytes) {
        rom.OpenBytes(bytes);
        itemNames = ReadItemNames(rom);
    }
    RomFile rom;
    QStringList itemNames;
};

// The field's bytes; fewer, or none, where the ROM ends before them.
QByteArray FieldBytes(const QByteArray& rom, const Field& field, int record) {
    return rom.mid(FieldOffset(field, record), FieldSize(field));
}

// What the export writes for the field, in one cell: a decoded value and its stored number
// together, so that two stored values the editors show alike still read apart.
QString ComparedText(Side& side, const Field& field, int record) {
    switch (field.columns) {
    case ExportColumns::Value:
        return FieldValueText(side.rom, field, record, side.itemNames);
    case ExportColumns::RawOnly:
        return FieldRawText(side.rom, field, record);
    case ExportColumns::ValueAndRaw:
        break;
    }
    return recordkit::WithRaw(FieldValueText(side.rom, field, record, side.itemNames),
                              FieldRawText(side.rom, field, record));
}

} // namespace

QString ComparedTableName(const RecordTable& table) {
    return recordkit::ComparedTableName(table.fileName);
}

const RecordTable* ComparedTable(const QString& name) {
    for (const RecordTable* table : AllRecordTables()) {
        if (ComparedTableName(*table) == name)
            return table;
    }
    return nullptr;
}

recordkit::Differences CompareRoms(const QByteArray& a, const QByteArray& b) {
    Side sideA(a);
    Side sideB(b);
    recordkit::Differences differences;
    recordkit::FieldBytes inField(std::max(a.size(), b.size()));
    for (const RecordTable* table : AllRecordTables()) {
        for (int record = table->first; record <= table->last; ++record) {
            for (const Field& field : table->fields) {
                inField.mark(FieldOffset(field, record), FieldSize(field));
                if (FieldBytes(a, field, record) == FieldBytes(b, field, record))
                    continue;
                differences.fields.push_back(
                    {ComparedTableName(*table), record,
                     table->recordName ? table->recordName(sideA.rom, record) : QString(),
                     QLatin1String(field.name), ComparedText(sideA, field, record),
                     ComparedText(sideB, field, record)});
            }
        }
    }
    differences.otherBytes = recordkit::OtherByteRuns(a, b, inField);
    return differences;
}

bool CompareRomFiles(const QString& pathA, const QString& pathB, QByteArray* csv, QString* error) {
    QByteArray a;
    QByteArray b;
    if (!ReadRomBytes(pathA, a, error) || !ReadRomBytes(pathB, b, error))
        return false;
    *csv = tablefiles::ExportTableText({QString(), recordkit::DifferenceRows(CompareRoms(a, b))});
    return true;
}

} // namespace mirelle
