#pragma once
// The tables of the ROM as CSV files, one per table, for reading and for diffs: each row starts
// with the record's number and name, values stand as the editors show them (list entries for
// codes, decimal numbers) with the stored value beside every decoded one.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace mirelle {

class RomFile;

struct ExportTable {
    QString fileName;              // "enemies.csv"
    std::vector<QStringList> rows; // the column names first
};

// Every table of the open ROM, in a fixed order: the items of each kind (weapons, armor,
// accessories, normal items), characters, enemies, header.
std::vector<ExportTable> ExportTables(RomFile& rom);

// The file's bytes: UTF-8 CSV with CRLF line ends.
QByteArray ExportTableText(const ExportTable& table);

// Writes each table into `folder` (created when missing), each file through a temporary file
// that replaces an older one only once complete. Returns the number of files written; on a
// failure stops there and sets `error` to the file and the reason.
int WriteExportTables(const QString& folder, const std::vector<ExportTable>& tables,
                      QString* error);

// The export without a window. The file at `romPath` is only read: its bytes (without a copier
// header, when it has one) are copied to a temporary file that is opened in its place. Returns
// the number of files written. On any failure `error` says why (only the tables before the
// failing one were written): the file is missing or unreadable, too short for the editors'
// tables, or a table cannot be written.
int ExportRomFileTables(const QString& romPath, const QString& folder, QString* error);

} // namespace mirelle
