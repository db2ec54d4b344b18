/*
 * Plans an import without touching the game's bytes. For each table its CSV file is read, each row
 * is matched by number to a row the table shows, and the table plans the cells that are read back.
 * Errors, writes, shown-only cells and counts of all tables gather in one ImportPlan, which every
 * TableCheck adds to. Only after the last table is it decided whether the plan stands, and a
 * refused plan keeps none of its writes.
 */
#include "ImportPlan.h"

#include <TableFileReader.h>

#include <QHash>

#include <algorithm>
#include <set>

namespace recordkit {

namespace {

using tablefiles::TableFileReader;
using tablefiles::TableRow;

// The columns after the first that are read back.
std::vector<int> ReadColumns(const QStringList& columns) {
    std::vector<int> read;
    // Starts at 1 because the first column holds the number that finds the row and is not itself
    // planned.
    for (qsizetype column = 1; column < columns.size(); ++column) {
        if (IsReadBackColumn(columns, column))
            read.push_back(static_cast<int>(column));
    }
    return read;
}

// Every row of the table by its number.
QHash<QString, int> RowsByNumber(const QStringList& numbers) {
    QHash<QString, int> rows;
    for (qsizetype r = 0; r < numbers.size(); ++r)
        rows.insert(numbers[r], static_cast<int>(r));
    return rows;
}

// Gives -1 for an empty table, where the constructor asks for row 0 and for row -1.
int NumberOfRow(const QStringList& numbers, qsizetype row) {
    return row < 0 || row >= numbers.size() ? -1 : numbers[row].toInt();
}

// Checks one file against one table. The counts build up over the rows and are never reset, so
// each file needs a new object.
class TableCheck {
public:
    TableCheck(const Table& table, ImportPlan& plan)
        : table(table), plan(plan),
          file(table.name() + QStringLiteral(".csv"), table.columns(), plan.errors),
          readColumns(ReadColumns(file.columns)), numbers(table.numberCells()),
          rows(RowsByNumber(numbers)), first(NumberOfRow(numbers, 0)),
          last(NumberOfRow(numbers, numbers.size() - 1)) {}

    TableChanges check(const QByteArray& bytes) {
        file.ForEachRow(bytes, [this](const TableRow& row) { checkRow(row); });
        return {table.name(), fields, static_cast<int>(changedRows.size())};
    }

private:
    void checkRow(const TableRow& row) {
        const std::optional<int> number = file.RecordNumber(row, first, last);
        if (!number)
            return;
        // A number between the first and the last may still have no row: with records 0, 1 and 3
        // inside, 2 is not found.
        const auto found = rows.constFind(QString::number(*number));
        if (found == rows.constEnd()) {
            file.Error(row.line, file.columns[0],
                       QStringLiteral("record %1 does not lie inside the file").arg(*number));
            return;
        }
        // Planned by record number, which spares a scan of the table for each line of the file.
        // The cells come back in the order of readColumns, so k indexes both.
        const std::vector<CellPlan> cells =
            table.planRecordRow(*number, *found, readColumns, row.cells);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const CellPlan& cell = cells[k];
            const qsizetype column = readColumns[k];
            // Tested before the refusal, so that a shown-only cell that differs is counted and
            // does not become an error that stops the import.
            if (cell.shownOnly) {
                plan.shownOnly.add(file.fileName, shownName(*found, column));
                continue;
            }
            if (!cell.accepted()) {
                file.Error(row.line, file.columns[column], cell.refusal);
                continue;
            }
            if (cell.writes.empty())
                continue;
            ++fields;
            // A set, so a row counts once however many of its cells change: three changed cells in
            // one record give 3 fields and 1 record.
            changedRows.insert(*found);
            plan.writes.insert(plan.writes.end(), cell.writes.begin(), cell.writes.end());
        }
    }

    // The field a shown-only cell stands for ("Checksum" on its row of "Value"), else its
    // column ("Name").
    QString shownName(int row, qsizetype column) const {
        // The name column has no field in its place, so it falls back to the column's heading.
        const QString field = table.place(row, static_cast<int>(column)).field;
        return field.isEmpty() ? file.columns[column] : field;
    }

    const Table& table;
    ImportPlan& plan;
    // Members are initialised in the order they are declared: file must stand before readColumns,
    // which uses its columns, and numbers before rows, first and last.
    TableFileReader file;
    const std::vector<int> readColumns;
    const QStringList numbers;
    const QHash<QString, int> rows;
    // The numbers of the first and the last row, as a refusal names the table's records.
    const int first;
    const int last;
    int fields = 0;
    std::set<int> changedRows;
};

} // namespace

// Called once per cell, so the count is the number of rows in which that field differed. Entries
// keep the order in which they were first met.
void ShownOnlyCells::add(const QString& file, const QString& field) {
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const Column& c) {
        return c.file == file && c.field == field;
    });
    if (found == columns.end())
        columns.push_back({file, field, 1});
    else
        ++found->rows;
}

QString ShownOnlyCells::line() const {
    if (columns.empty())
        return {};
    QStringList named;
    for (const Column& c : columns)
        named.append(
            QStringLiteral("%1 %2 (%3)").arg(c.file, c.field, tablefiles::Count(c.rows, "row")));
    return QStringLiteral("Not written (shown only): %1.").arg(named.join(QStringLiteral(", ")));
}

QString ImportedMessage(const QStringList& filesRead, const QString& romPath,
                        const QString& changed, const ShownOnlyCells& left) {
    const QString imported = tablefiles::ImportedMessage(filesRead, romPath, changed);
    return left.empty() ? imported : imported + u'\n' + left.line();
}

int ImportPlan::changedFields() const {
    int sum = 0;
    for (const TableChanges& table : changes)
        sum += table.fields;
    return sum;
}

// Adds up the tables' own counts, so one record number changed in two tables counts as two.
int ImportPlan::changedRecords() const {
    int sum = 0;
    for (const TableChanges& table : changes)
        sum += table.records;
    return sum;
}

QString ImportPlan::refusal() const {
    return tablefiles::RefusalMessage(errors);
}

ImportPlan PlanImport(const QString& folder, const std::vector<const Table*>& tables) {
    return PlanImport(tablefiles::TableFileSource(folder), tables);
}

ImportPlan PlanImport(const tablefiles::TableFileSource& files,
                      const std::vector<const Table*>& tables) {
    ImportPlan plan;
    for (const Table* table : tables) {
        const auto bytes =
            files.Read(table->name() + QStringLiteral(".csv"), plan.filesRead, plan.errors);
        // A table whose file gives no bytes adds no entry; one whose file was read adds an entry
        // even when nothing in it changed.
        if (bytes)
            plan.changes.push_back(TableCheck(*table, plan).check(*bytes));
    }
    // Decided after all tables, so the errors of every file are reported together. The errors and
    // the list of files read stay in the plan; everything that could be applied or reported as
    // done is dropped, also for tables without an error.
    if (plan.refused()) {
        plan.writes.clear();
        plan.changes.clear();
        plan.shownOnly = {};
    }
    return plan;
}

} // namespace recordkit
