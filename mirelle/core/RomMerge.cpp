/*
 * Merges three ROMs held in memory and, for the command, writes the result to a new file. Each ROM
 * is wrapped in a Side; for every record table, the rows whose field bytes differ between BASE and
 * THEIRS become text rows for all three sides, which recordkit::Merge receives with the raw bytes
 * and a map of the bytes that belong to fields. Once the conflicts are settled, PlanMerge turns
 * the cells taken into writes on MINE. The command makes these writes in its copy of MINE and then
 * replaces OUT, the last step, so earlier failures leave OUT untouched.
 */
#include "RomMerge.h"

#include "FieldTables.h"
#include "OpenRom.h"
#include "RomCompare.h"
#include "RomFile.h"
#include "TableExport.h"

#include <FileWriter.h>
#include <PatchFileHelpers.h>
#include <TableFiles.h>

#include <algorithm>
#include <map>

namespace mirelle {

namespace {

// One ROM of the merge, held in memory, with its tables.
struct Side {
    explicit Side(const QByteArray& bytes) : bytes(bytes) { rom.OpenBytes(bytes); }
    // A reference, not a copy: the caller's bytes must outlive the Side.
    const QByteArray& bytes;
    RomFile rom;
    // Declared after `rom` because it is built from it. It is set up before the constructor body
    // runs, so at that moment the ROM is not open yet.
    RomTables tables{rom};
};

// Whether the field's bytes in record `record` differ between the two ROMs.
bool FieldDiffers(const Field& field, int record, const QByteArray& a, const QByteArray& b) {
    const qint64 offset = FieldOffset(field, record);
    // The bytes there are: fewer, or none, where a ROM ends before the field does.
    const auto bytesOf = [&](const QByteArray& rom) {
        // Both ends are cut to the ROM, since sliced() must not reach past the end. In a ROM of
        // 100 bytes, a field of 2 bytes at 99 gives one byte, and a field at 120 gives none.
        const qint64 from = std::clamp<qint64>(offset, 0, rom.size());
        return QByteArrayView(rom).sliced(from,
                                          std::min<qint64>(field.place.width, rom.size() - from));
    };
    // Views of different lengths are unequal, so a field that only one ROM holds whole counts as
    // changed.
    return bytesOf(a) != bytesOf(b);
}

// A column of a field: its value, or its stored number.
struct FieldColumn {
    int column;
    bool raw;
};

// The columns of each field of a table of a record a row.
std::vector<std::vector<FieldColumn>> ColumnsOfFields(const RecordTable& table,
                                                      const QStringList& columns) {
    std::vector<std::vector<FieldColumn>> of;
    for (const Field& field : table.fields) {
        std::vector<FieldColumn> own;
        for (const bool raw : {false, true}) {
            const QString name = raw ? field.name + QStringLiteral(" (raw)") : field.name;
            // Above 0 and not just found: indexOf gives -1 for a name that is no column, and
            // column 0 holds the record number, which no field may overwrite.
            if (const qsizetype column = columns.indexOf(name); column > 0)
                own.push_back({static_cast<int>(column), raw});
        }
        // Added even when the field has no column, so that index f here stays the index f of
        // table.fields.
        of.push_back(own);
    }
    return of;
}

// The cells of a record's fields THEIRS changed on one side; the others stay empty on every
// side, so that the merge formats only what a hack touched.
QStringList ChangedCells(Side& side, const RecordTable& table, int number,
                         const std::vector<bool>& changed,
                         const std::vector<std::vector<FieldColumn>>& columnsOf, qsizetype width) {
    const recordkit::FieldTable& fields = side.tables.of(table);
    // As wide as the export's header, so that the column indexes found by ColumnsOfFields can be
    // used directly.
    QStringList cells(width);
    cells[0] = tablefiles::NumberText(number);
    if (table.recordName)
        cells[1] = table.recordName(side.tables.context(), number); // for a conflict's row
    for (std::size_t f = 0; f < table.fields.size(); ++f) {
        if (!changed[f])
            continue;
        const Field& field = table.fields[f];
        // A decoded field fills two cells, its value and its "(raw)" number; a field without a
        // column fills none.
        for (const FieldColumn& column : columnsOf[f])
            cells[column.column] =
                column.raw ? fields.rawText(field, number) : fields.valueText(field, number);
    }
    return cells;
}

// The rows of each side that THEIRS may have changed, under the export's columns.
recordkit::TableSides SidesOf(const RecordTable& declaration, Side& base, Side& mine,
                              Side& theirs) {
    const recordkit::FieldTable& inMine = mine.tables.of(declaration);
    const QStringList columns = inMine.columns();
    // The first row of every side is the header. It comes from MINE's table and serves all three,
    // so one column index means the same on each side.
    recordkit::TableSides sides{
        declaration.name + QStringLiteral(".csv"), {columns}, {columns}, {columns}, {}};
    const bool perRecord = declaration.rows == recordkit::Rows::PerRecord;
    const std::vector<std::vector<FieldColumn>> columnsOf = ColumnsOfFields(declaration, columns);
    std::vector<int> mineRows; // the table's row of each row taken
    const std::vector<int> numbers = inMine.rowRecords();
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        // With a row per record this is the record's number; otherwise it is an index into the
        // declaration's fields, and the bytes compared are those of record 0.
        const int number = numbers[row];
        if (!perRecord) {
            // A row per field: the field's one row, whole.
            if (!FieldDiffers(declaration.fields[static_cast<std::size_t>(number)], 0, base.bytes,
                              theirs.bytes))
                continue;
            sides.base.push_back(base.tables.of(declaration).recordRow(number));
            sides.mine.push_back(inMine.recordRow(number));
            sides.theirs.push_back(theirs.tables.of(declaration).recordRow(number));
        } else {
            // Compares BASE with THEIRS only. What MINE alone changed needs no row, because the
            // merge is written over MINE.
            std::vector<bool> changed;
            for (const Field& field : declaration.fields)
                changed.push_back(FieldDiffers(field, number, base.bytes, theirs.bytes));
            if (std::find(changed.begin(), changed.end(), true) == changed.end())
                continue;
            // The three sides get the same mask and one row each, so row n describes the same
            // record on every side.
            for (auto [side, rows] : {std::pair{&base, &sides.base}, std::pair{&mine, &sides.mine},
                                      std::pair{&theirs, &sides.theirs}})
                rows->push_back(
                    ChangedCells(*side, declaration, number, changed, columnsOf, columns.size()));
        }
        // Runs once for each row taken and has no entry for the header. If only the table's rows 3
        // and 7 are taken, this holds {3, 7}.
        mineRows.push_back(static_cast<int>(row));
    }
    // A table of a record a row edits each column alike in every row: asked once a column.
    sides.written = [&inMine, mineRows, perRecord,
                     edited = std::map<int, bool>()](int row, int column) mutable {
        // Only a table with a row per record may use the cache. With a row per field, the answer
        // for a column can change from row to row, so it is asked every time.
        if (perRecord) {
            if (const auto known = edited.find(column); known != edited.end())
                return known->second;
        }
        // `row` counts the rows taken, while choices() wants the table's own row: with {3, 7}, row
        // 1 asks about row 7. The table is held by reference, so MINE's Side must still exist when
        // this runs.
        const bool written =
            inMine.choices(mineRows[static_cast<std::size_t>(row)], column).editor !=
            recordkit::CellEditor::ReadOnly;
        if (perRecord)
            edited[column] = written;
        return written;
    };
    return sides;
}

} // namespace

recordkit::Merge MergeRoms(const QByteArray& base, const QByteArray& mine,
                           const QByteArray& theirs) {
    Side inBase(base);
    Side inMine(mine);
    Side inTheirs(theirs);
    std::vector<recordkit::TableSides> sides;
    for (const RecordTable* table : AllRecordTables())
        sides.push_back(SidesOf(*table, inBase, inMine, inTheirs));
    // Sized to the longest of the three ROMs, so that an offset in any of them has its mark.
    recordkit::FieldBytes inField(std::max({base.size(), mine.size(), theirs.size()}));
    MarkFieldBytes(inField);
    return recordkit::Merge(sides, {base, mine, theirs, &inField});
}

// Finds each cell's table by file name and lets that table plan the cell. Errors are gathered over
// all cells before anything is decided, so the user sees every refused cell at once.
recordkit::ImportPlan PlanMerge(RomFile& mine, const recordkit::MergeChanges& changes) {
    recordkit::ImportPlan plan;
    const RomTables tables(mine);
    for (const recordkit::TakenCell& cell : changes.cells) {
        for (const RecordTable* declaration : AllRecordTables()) {
            // Must be put together exactly as SidesOf names its table, or the cell would match no
            // table and be passed over without an error.
            if (declaration->name + QStringLiteral(".csv") != cell.fileName)
                continue;
            const recordkit::FieldTable& table = tables.of(*declaration);
            const recordkit::CellPlan planned =
                table.planRecord(cell.number, cell.column, cell.text);
            // value() gives an empty name for a column out of range, so the message can still be
            // built.
            if (!planned.accepted())
                plan.errors.append(QStringLiteral("%1: record %2: %3: %4")
                                       .arg(cell.fileName)
                                       .arg(cell.number)
                                       .arg(table.columns().value(cell.column), planned.refusal));
            plan.writes.insert(plan.writes.end(), planned.writes.begin(), planned.writes.end());
        }
    }
    // One refused cell drops the writes of all the others too, so a caller never gets half a
    // merge. The bytes outside the fields are added only to a plan that stands.
    if (plan.refused())
        plan.writes.clear();
    else
        plan.writes.insert(plan.writes.end(), changes.bytes.begin(), changes.bytes.end());
    return plan;
}

QString MergeRefusal(const recordkit::ImportPlan& plan) {
    return QStringLiteral("THEIRS' changes do not read back into MINE:\n") + plan.refusal();
}

// `files` must hold four paths in the order BASE, MINE, THEIRS, OUT; they are indexed without a
// check. The preference and the paths are checked first, before any ROM is read.
MergeOutcome MergeRomFiles(const QStringList& files, const QString& prefer) {
    const QString& out = files[3];
    const recordkit::Preference preference = recordkit::PreferenceNamed(prefer);
    if (!preference.refusal.isEmpty())
        return {false, desktop::NothingWritten(preference.refusal), {}};
    const QString replacesInput =
        desktop::MergeReplacesInput(QStringLiteral("The merged ROM"), files);
    if (!replacesInput.isEmpty())
        return {false, desktop::NothingWritten(replacesInput), {}};
    QByteArray base;
    QByteArray mine;
    QByteArray theirs;
    QString error;
    // Stops at the first file that cannot be read, so `error` is about that one.
    if (!ReadRomBytes(files[0], base, &error) || !ReadRomBytes(files[1], mine, &error) ||
        !ReadRomBytes(files[2], theirs, &error))
        return {false, desktop::NothingWritten(error), {}};
    const recordkit::CommandMerge settled =
        recordkit::SettleForCommand(MergeRoms(base, mine, theirs), preference);
    // No changes means that the merge was not settled. This is the one result that carries the
    // conflicts as CSV.
    if (!settled.changes)
        return {false, settled.refusal, settled.conflictsCsv};
    const recordkit::MergeChanges& changes = *settled.changes;
    // The ROM read closes before MINE's bytes take the writes, so that they take them in place.
    const recordkit::ImportPlan plan = [&] {
        RomFile mineRom;
        mineRom.OpenBytes(mine);
        return PlanMerge(mineRom, changes);
    }();
    if (plan.refused())
        return {false, MergeRefusal(plan), {}};
    // Each write replaces as many bytes as it brings, so inside the ROM the length and all later
    // offsets stay the same: 2 bytes at 0x100 replace 0x100 and 0x101. Writes are made in the
    // plan's order, so where two overlap the later one stays.
    for (const recordkit::Write& write : plan.writes)
        mine.replace(write.offset, write.bytes.size(), write.bytes);
    if (!desktop::ReplaceFile(out, mine, &error))
        return {false, QStringLiteral("The merged ROM could not be written: %1.").arg(error), {}};
    return {true,
            QStringLiteral("Merged into %1: %2.")
                .arg(desktop::QuotedPath(out),
                     recordkit::MergeSummary(changes, settled.conflicts, settled.side)),
            {}};
}

} // namespace mirelle
