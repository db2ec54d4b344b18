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
    const QByteArray& bytes;
    RomFile rom;
    RomTables tables{rom};
};

// Whether any byte of row `number` (a record, or a field of a table of a row per field) differs
// between the two ROMs: only such a row can bring a change of THEIRS.
bool RowDiffers(const RecordTable& table, int number, const QByteArray& a, const QByteArray& b) {
    const auto differs = [&](const Field& field, int record) {
        const qint64 offset = FieldOffset(field, record);
        return a.mid(offset, field.place.width) != b.mid(offset, field.place.width);
    };
    if (table.rows == recordkit::Rows::PerField)
        return differs(table.fields[static_cast<std::size_t>(number)], 0);
    return std::any_of(table.fields.begin(), table.fields.end(),
                       [&](const Field& field) { return differs(field, number); });
}

// The rows of each side that THEIRS may have changed, under the export's columns, so that
// the merge formats the few records a hack touches rather than every one.
recordkit::TableSides SidesOf(const RecordTable& declaration, const Side& base, const Side& mine,
                              const Side& theirs) {
    const recordkit::FieldTable& inMine = mine.tables.of(declaration);
    const QStringList columns = inMine.columns();
    recordkit::TableSides sides{
        declaration.name + QStringLiteral(".csv"), {columns}, {columns}, {columns}, {}};
    std::vector<int> mineRows; // the table's row of each row taken
    const std::vector<int> numbers = inMine.rowRecords();
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        const int number = numbers[row];
        if (!RowDiffers(declaration, number, base.bytes, theirs.bytes))
            continue;
        sides.base.push_back(base.tables.of(declaration).recordRow(number));
        sides.mine.push_back(inMine.recordRow(number));
        sides.theirs.push_back(theirs.tables.of(declaration).recordRow(number));
        mineRows.push_back(static_cast<int>(row));
    }
    // A table of a record a row edits each column alike in every row: asked once a column.
    const bool perRecord = declaration.rows == recordkit::Rows::PerRecord;
    sides.written = [&inMine, mineRows, perRecord,
                     edited = std::map<int, bool>()](int row, int column) mutable {
        if (perRecord) {
            if (const auto known = edited.find(column); known != edited.end())
                return known->second;
        }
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
    const Side inBase(base);
    const Side inMine(mine);
    const Side inTheirs(theirs);
    std::vector<recordkit::TableSides> sides;
    for (const RecordTable* table : AllRecordTables())
        sides.push_back(SidesOf(*table, inBase, inMine, inTheirs));
    recordkit::FieldBytes inField(std::max({base.size(), mine.size(), theirs.size()}));
    MarkFieldBytes(inField);
    return recordkit::Merge(sides, {base, mine, theirs, &inField});
}

recordkit::ImportPlan PlanMerge(RomFile& mine, const recordkit::MergeChanges& changes) {
    recordkit::ImportPlan plan;
    if (!changes.tables.empty()) {
        const RomTables tables(mine);
        plan =
            recordkit::PlanImport(tablefiles::TableFileSource(changes.tables), tables.tableList());
        if (plan.refused())
            return plan;
    }
    plan.writes.insert(plan.writes.end(), changes.bytes.begin(), changes.bytes.end());
    return plan;
}

QString MergeRefusal(const recordkit::ImportPlan& plan) {
    return QStringLiteral("THEIRS' changes do not read back into MINE:\n") + plan.refusal();
}

MergeOutcome MergeRomFiles(const QStringList& files, const QString& prefer) {
    const QString& out = files[3];
    const recordkit::Preference preference = recordkit::PreferenceNamed(prefer);
    if (!preference.refusal.isEmpty())
        return {false, desktop::NothingWritten(preference.refusal), {}};
    const QString replacesInput =
        desktop::OutputReplacesInput(QStringLiteral("The merged ROM"), out,
                                     {{QStringLiteral("BASE"), files[0]},
                                      {QStringLiteral("MINE"), files[1]},
                                      {QStringLiteral("THEIRS"), files[2]}});
    if (!replacesInput.isEmpty())
        return {false, desktop::NothingWritten(replacesInput), {}};
    QByteArray base;
    QByteArray mine;
    QByteArray theirs;
    QString error;
    if (!ReadRomBytes(files[0], base, &error) || !ReadRomBytes(files[1], mine, &error) ||
        !ReadRomBytes(files[2], theirs, &error))
        return {false, desktop::NothingWritten(error), {}};
    const recordkit::Merge merge = MergeRoms(base, mine, theirs);
    const std::size_t conflicts = merge.conflicts().size();
    if (conflicts > 0 && !preference.side)
        return {
            false, recordkit::ConflictsRefusal(conflicts),
            tablefiles::ExportTableText({QString(), recordkit::ConflictRows(merge.conflicts())})};
    const recordkit::Side side = preference.side.value_or(recordkit::Side::Mine);
    const recordkit::MergeChanges changes = merge.settled(side);
    RomFile mineRom;
    mineRom.OpenBytes(mine);
    const recordkit::ImportPlan plan = PlanMerge(mineRom, changes);
    if (plan.refused())
        return {false, MergeRefusal(plan), {}};
    QByteArray merged = mine;
    for (const recordkit::Write& write : plan.writes)
        merged.replace(write.offset, write.bytes.size(), write.bytes);
    if (!desktop::ReplaceFile(out, merged, &error))
        return {false, QStringLiteral("The merged ROM could not be written: %1.").arg(error), {}};
    return {true,
            QStringLiteral("Merged into %1: %2.")
                .arg(desktop::QuotedPath(out), recordkit::MergeSummary(changes, conflicts, side)),
            {}};
}

} // namespace mirelle
