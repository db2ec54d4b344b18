#pragma once
// Two images compared field by field, for seeing what a hack changes: every field whose stored
// value differs, named by its table, record and field, with its value in each image; then the
// differing bytes that lie in no field, as runs of offsets. The tables with a field table are
// compared by their stored values; stat blocks, promotions, shops and names by the texts that
// name each stored value (a spell of a block, an item of a store's slot, one a field).

#include "EditorState.h"
#include "FieldTables.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace halvard {

struct FieldDifference {
    QString table;      // its export file's name without ".csv": "items", "stat-blocks"
    int record;         // a table with a row per field: the field's row
    QString recordName; // as the first image names the record (the second, where only it has
                        // the record); in names, the name table's
    QString field;
    // The field's value in each image as the export shows it, a decoded value with its stored
    // number beside it where the export has both: "Fire (3)". Empty where the image has no such
    // record.
    QString a;
    QString b;
};

// Offsets first to last, each of them a byte that differs.
struct ByteRange {
    std::uint32_t first;
    std::uint32_t last;
    std::uint32_t Count() const { return last - first + 1; }
};

struct RomDifferences {
    // In the export's order: table by table, record by record, field by field.
    std::vector<FieldDifference> fields;
    // Runs of differing bytes outside every field, in offset order. Where one image is longer,
    // its bytes past the other's end differ.
    std::vector<ByteRange> otherBytes;
};

// Compares two opened images (their tables resolved, as the open dialog leaves them).
RomDifferences CompareImages(const EditorState& a, const EditorState& b);

// The compare as CSV rows, the column names first: one row per field (table, record number,
// record name, field, value in A, value in B), then `other bytes,0x01F0A2-0x01F0A5,4` for each
// run of other bytes (its first and last offset and its length).
std::vector<QStringList> DifferenceRows(const RomDifferences& differences);

// The table's name in the compare: its export file's name without ".csv".
QString ComparedTableName(const fields::RecordTable& table);
QString ComparedTableName(const QString& exportFileName);
// The first cell of a row of other bytes.
extern const QString kOtherBytes;

// Opens the files at `pathA` and `pathB`, which are only read, as the open dialog does, each
// into a copy of `lists` (a state holding the Data lists), and gives the CSV text of
// DifferenceRows. False, with `error` naming the file and the reason, when either cannot be
// opened (as the other commands without a window say it).
bool CompareRomFiles(const EditorState& lists, const QString& pathA, const QString& pathB,
                     QByteArray* csv, QString* error);

} // namespace halvard
