#pragma once
// The tables of the open image as CSV files, one per table, for reading and for diffs: each row
// starts with the record's number and name, values stand as the editors show them (names for
// codes, decimal numbers) with the stored value beside every decoded one.

#include "EditorState.h"
#include "NamesTable.h"
#include "PromotionsTable.h"
#include "ShopsTable.h"
#include "StatBlocksTable.h"

#include <TableFiles.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace halvard {

using tablefiles::ExportTable;
using tablefiles::ExportTableText;
using tablefiles::WriteExportTables;

// Every table of a resolved image (not an unconverted SMD dump), in a fixed order: items,
// spells, classes, monsters, stat blocks, start data, promotions, shops, level caps, specials,
// names. A record that does not lie inside the image has no row.
std::vector<ExportTable> ExportTables(const EditorState& state);

// The export without a window: opens `romPath` into `state` as the open dialog does and writes
// its tables into `folder`. Returns the number of files written. On any failure `error` says
// why (only the tables before the failing one were written): the file is missing or unreadable,
// is not an image the editors open, is an SMD dump not yet converted, or a table cannot be
// written.
int ExportRomFileTables(EditorState& state, const QString& romPath, const QString& folder,
                        QString* error);

} // namespace halvard
