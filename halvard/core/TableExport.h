#pragma once
// The tables of the open image as CSV files, one per table, for reading and for diffs: each row
// starts with the record's number and name, values stand as the editors show them (names for
// codes, decimal numbers) with the stored value beside every decoded one.

#include "EditorState.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace halvard {

struct ExportTable {
    QString fileName;              // "monsters.csv"
    std::vector<QStringList> rows; // the column names first
};

// Every table of a resolved image (not an unconverted SMD dump), in a fixed order: items,
// spells, classes, monsters, stat blocks, start data, promotions, shops, level caps, specials,
// names. A record that does not lie inside the image has no row.
std::vector<ExportTable> ExportTables(const EditorState& state);

// The file's bytes: UTF-8 CSV with CRLF line ends.
QByteArray ExportTableText(const ExportTable& table);

// Writes each table into `folder` (created when missing), each file through a temporary file
// that replaces an older one only once complete. Returns the number of files written; on a
// failure stops there and sets `error` to the file and the reason.
int WriteExportTables(const QString& folder, const std::vector<ExportTable>& tables,
                      QString* error);

// The export without a window: opens `romPath` into `state` as the open dialog does and writes
// its tables into `folder`. Returns the number of files written. On any failure `error` says
// why (only the tables before the failing one were written): the file is missing or unreadable,
// is not an image the editors open, is an SMD dump not yet converted, or a table cannot be
// written.
int ExportRomFileTables(EditorState& state, const QString& romPath, const QString& folder,
                        QString* error);

} // namespace halvard
