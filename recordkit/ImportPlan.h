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

struct ImportPlan {
    QStringList filesRead; // "items.csv", in the tables' order
    QStringList errors;    // "file:line: column: reason", every one found
    std::vector<Write> writes;
    std::vector<TableChanges> changes; // one per file read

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
