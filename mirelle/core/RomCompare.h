#pragma once
// Two ROMs compared field by field, for seeing what a hack changes: every field of the field
// tables whose bytes differ, named by its table, record and field, with its value in each ROM;
// then the differing bytes that lie in no field, as runs of offsets.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "FieldTables.h"

#include <vector>

namespace mirelle {

struct FieldDifference {
    const RecordTable* table;
    int record;
    QString recordName; // as the first ROM names the record; empty for the header
    const Field* field;
    // The field's value in each ROM as the export shows it, a decoded value with its stored
    // number beside it: "Fire 50% (3)".
    QString a;
    QString b;
};

// Offsets first to last, each of them a byte that differs.
struct ByteRange {
    qint64 first;
    qint64 last;
    qint64 Count() const { return last - first + 1; }
};

struct RomDifferences {
    // In the export's order: table by table, record by record, field by field.
    std::vector<FieldDifference> fields;
    // Runs of differing bytes outside every field, in offset order. Where one ROM is longer,
    // its bytes past the other's end differ.
    std::vector<ByteRange> otherBytes;
};

// Compares two ROMs as the editors see them (without a copier header).
RomDifferences CompareRoms(const QByteArray& a, const QByteArray& b);

// The compare as CSV rows, the column names first: one row per field (table, record number,
// record name, field, value in A, value in B), then `other bytes,0x01F0A2-0x01F0A5,4` for each
// run of other bytes (its first and last offset and its length).
std::vector<QStringList> DifferenceRows(const RomDifferences& differences);

// The table's name in the compare: its export file's name without ".csv".
QString ComparedTableName(const RecordTable& table);
// The first cell of a row of other bytes.
extern const QString kOtherBytes;

// Compares the ROM files at `pathA` and `pathB`, which are only read, and gives the CSV text of
// DifferenceRows. False, with `error` naming the file and the reason, when either cannot be
// read or is too short to be the game's ROM.
bool CompareRomFiles(const QString& pathA, const QString& pathB, QByteArray* csv, QString* error);

} // namespace mirelle
