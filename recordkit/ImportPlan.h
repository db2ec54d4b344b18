#pragma once
// The export's files read back over any tables, written once for both programs: each
// "<name>.csv" the folder holds is checked against its table's columns, its rows matched to the
// table's rows by their first cell, and every cell but a "(raw)" column beside a shown value
// planned as the grid plans it. All or nothing: the writes are given only when no cell is
// refused; the caller carries them out through its own image or file.

#include "Table.h"

#include <TableFileReader.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace recordkit {

// What a table's file changes: the cells that write and the rows they lie in.
struct TableChanges {
    QString table;
    int fields = 0;
    int records = 0;
};

// The cells of a shown-only column (a field nothing of the import writes, a name the table
// cannot change) whose text differs from what the file holds: a file exported from another ROM,
// or before "Update Checksum", holds them. They are left as the file holds them and named in the
// result, each column once.
class ShownOnlyCells {
public:
    // One more row of the file whose cell of `field` (the field's name, or the column's where
    // the cell stands for no field) was left so.
    void add(const QString& file, const QString& field);
    bool empty() const { return columns.empty(); }
    // "Not written (shown only): header.csv Checksum (1 row), characters.csv Unknown 1 (2
    // rows)."; empty when no cell was left.
    QString line() const;

private:
    struct Column {
        QString file;
        QString field;
        int rows = 0;
    };
    std::vector<Column> columns; // in the order first met
};

// What an import that was written says (tablefiles::ImportedMessage), then the shown-only
// cells it left, if any.
QString ImportedMessage(const QStringList& filesRead, const QString& romPath,
                        const QString& changed, const ShownOnlyCells& left);

struct ImportPlan {
    QStringList filesRead; // "items.csv", in the tables' order
    QStringList errors;    // "file:line: column: reason", every one found
    std::vector<Write> writes;
    std::vector<TableChanges> changes; // one per file read
    ShownOnlyCells shownOnly;

    bool refused() const { return !errors.isEmpty(); }
    int changedFields() const;
    int changedRecords() const;
    // Up to 20 errors, one a line, how many more there are, then "Nothing was written."
    QString refusal() const;
};

ImportPlan PlanImport(const QString& folder, const std::vector<const Table*>& tables);
// The same over files held in memory or in a folder.
ImportPlan PlanImport(const tablefiles::TableFileSource& files,
                      const std::vector<const Table*>& tables);

} // namespace recordkit
