/*
 * Compares two ROMs by walking every record of every field table and testing the raw bytes of each
 * field. Where they differ, the field's value is turned into text from both ROMs, each held in
 * memory with its own tables. The walk also marks the bytes that fields cover, and that map then
 * decides which remaining differences are reported as plain byte runs. The file variant reads both
 * ROMs first and turns the result into CSV text.
 */
#include "RomCompare.h"

#include "FieldTables.h"
#include "OpenRom.h"
#include "RomFile.h"

#include <TableFiles.h>

#include <algorithm>

namespace mirelle {

namespace {

// One ROM of the compare, held in memory, with its tables.
struct Side {
    explicit Side(const QByteArray& bytes) { rom.OpenBytes(bytes); }
    // Must stay declared before tables, which is constructed from it; the bytes are opened only
    // once both exist.
    RomFile rom;
    RomTables tables{rom};
};

// The field's bytes; fewer, or none, where the ROM ends before them.
QByteArray FieldBytes(const QByteArray& rom, const Field& field, int record) {
    return rom.mid(FieldOffset(field, record), field.place.width);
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
    return recordkit::WithRaw(fields.valueText(field, record), fields.rawText(field, record));
}

} // namespace

QString ComparedTableName(const RecordTable& table) {
    return table.name;
}

const RecordTable* ComparedTable(const QString& name) {
    for (const RecordTable* table : AllRecordTables()) {
        // An exact, case-sensitive match; if two tables shared a name, the first would be found.
        if (ComparedTableName(*table) == name)
            return table;
    }
    return nullptr;
}

void MarkFieldBytes(recordkit::FieldBytes& inField) {
    for (const RecordTable* table : AllRecordTables()) {
        for (int record : RecordNumbers(*table)) {
            for (const Field& field : table->fields)
                inField.mark(FieldOffset(field, record), field.place.width);
        }
    }
}

recordkit::Differences CompareRoms(const QByteArray& a, const QByteArray& b) {
    Side sideA(a);
    Side sideB(b);
    recordkit::Differences differences;
    // Sized by the longer ROM, so fields past the end of the shorter one have room too.
    recordkit::FieldBytes inField(std::max(a.size(), b.size()));
    for (const RecordTable* table : AllRecordTables()) {
        for (int record : RecordNumbers(*table)) {
            for (const Field& field : table->fields) {
                // Marked before the comparison, since equal fields must count as covered too.
                inField.mark(FieldOffset(field, record), field.place.width);
                // A field cut off in one ROM differs by its length; one beyond the end of both
                // compares equal, as two empty arrays.
                if (FieldBytes(a, field, record) == FieldBytes(b, field, record))
                    continue;
                // The record's name is taken from ROM a alone, even if b names it differently.
                differences.fields.push_back(
                    {ComparedTableName(*table), record,
                     table->recordName ? table->recordName(sideA.tables.context(), record)
                                       : QString(),
                     field.name, ComparedText(sideA, *table, field, record),
                     ComparedText(sideB, *table, field, record)});
            }
        }
    }
    // Needs the finished map, so it comes after the loops.
    differences.otherBytes = recordkit::OtherByteRuns(a, b, inField);
    return differences;
}

bool CompareRomFiles(const QString& pathA, const QString& pathB, QByteArray* csv, QString* error) {
    QByteArray a;
    QByteArray b;
    // Stops at the first failure: b is not read when a fails, and csv stays untouched.
    if (!ReadRomBytes(pathA, a, error) || !ReadRomBytes(pathB, b, error))
        return false;
    *csv = tablefiles::ExportTableText({QString(), recordkit::DifferenceRows(CompareRoms(a, b))});
    return true;
}

} // namespace mirelle
