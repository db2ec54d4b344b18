#pragma once
// What both programs' compares of two files share once each has walked its own fields: the
// differing fields as rows, the differing bytes that lie in no field as runs of offsets, and the
// CSV rows `--compare` prints and the compare window lists.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace recordkit {

// A field whose stored value differs between the files.
struct FieldDifference {
    QString table;      // its export file's name without ".csv": "items", "stat-blocks"
    int record = 0;     // a table with a row per field: the field's row
    QString recordName; // as the first file names the record (the second, where only it has it)
    QString field;
    // The field's value in each file as the export shows it, a decoded value with its stored
    // number beside it where the export has both: "Fire (3)". Empty where the file has no such
    // record.
    QString a;
    QString b;
    // Whether the first file has the record at all (a block only the second has does not), so
    // that a window over the first file shows only records it holds.
    bool inA = true;
};

// Offsets first to last, each of them a byte that differs.
struct ByteRange {
    qint64 first = 0;
    qint64 last = 0;
    // Where the first file holds exactly these bytes of the second at another offset: a table
    // moved, not bytes changed.
    std::optional<qint64> movedFrom;
    qint64 count() const { return last - first + 1; }
};

struct Differences {
    // In the export's order: table by table, record by record, field by field.
    std::vector<FieldDifference> fields;
    // Runs of differing bytes outside every field, in offset order. Where one file is longer,
    // its bytes past the other's end differ.
    std::vector<ByteRange> otherBytes;
};

// Which bytes of the two files lie in some field, over the length of the longer file. A
// program's compare marks each field's bytes in either file as it walks its fields.
class FieldBytes {
public:
    explicit FieldBytes(qint64 size);
    // Marks `count` bytes from `first` on; any past the end are left out.
    void mark(qint64 first, qint64 count);
    bool marked(qint64 offset) const { return inField[static_cast<std::size_t>(offset)]; }
    qint64 size() const { return static_cast<qint64>(inField.size()); }

private:
    std::vector<bool> inField;
};

// A run is looked for elsewhere with the bytes behind it, this many together, and taken for
// moved only where at least kFewestMovedBytes of them differ: a few bytes recur all over an
// image, so finding them elsewhere says nothing about a move.
constexpr qint64 kShortestMovedRun = 32;
constexpr qint64 kFewestMovedBytes = 8;

// The bytes that differ between `a` and `b` and lie in no field, as runs in offset order. Where
// `a` holds a run of `b` at another offset, with the bytes behind it up to kShortestMovedRun in
// all, that offset is its movedFrom; the runs close behind it moved by the same distance, with
// only equal bytes and no field between them, join it (a moved table in which some bytes happen to
// match what lay there).
std::vector<ByteRange> OtherByteRuns(QByteArrayView a, QByteArrayView b, const FieldBytes& inField);

// The first cell of a row of other bytes.
extern const QString kOtherBytes;

// The compare as CSV rows, the column names first: one row per field (table, record number,
// record name, field, value in A, value in B), then `other bytes,0x01F0A2-0x01F0A5,4` for each
// run of other bytes (its first and last offset and its length), a moved run with
// `moved from 0x012300` behind.
std::vector<QStringList> DifferenceRows(const Differences& differences);

// What a moved run's row says of where the first file holds its bytes: "moved from 0x012300".
QString MovedFromText(qint64 offset);

// A decoded value with its stored number beside it, so that two stored values shown alike still
// read apart: "Fire (3)", or "(3)" where the number names nothing.
QString WithRaw(const QString& shown, const QString& raw);

// A table's name in the compare: its export file's name without ".csv".
QString ComparedTableName(const QString& exportFileName);

} // namespace recordkit
