#pragma once
// The tables of the ROM as CSV files, one per table, for reading and for diffs: each row starts
// with the record's number and name, values stand as the editors show them (list entries for
// codes, decimal numbers) with the stored value beside every decoded one.

#include <TableFiles.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace mirelle {

class RomFile;

using tablefiles::ExportTable;
using tablefiles::ExportTableText;
using tablefiles::WriteExportTables;

// Every table of the open ROM, in a fixed order: the items of each kind (weapons, armor,
// accessories, normal items), characters, enemies, header.
std::vector<ExportTable> ExportTables(RomFile& rom);

// The export without a window. The file at `romPath` is only read: its bytes (without a copier
// header, when it has one) are copied to a temporary file that is opened in its place. Returns
// the number of files written. On any failure `error` says why (only the tables before the
// failing one were written): the file is missing or unreadable, too short for the editors'
// tables, or a table cannot be written.
int ExportRomFileTables(const QString& romPath, const QString& folder, QString* error);

} // namespace mirelle
