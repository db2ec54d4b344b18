#pragma once
// The tables of the open image as CSV files, one per table, for reading and for diffs: each row
// starts with the record's number and name, values stand as the editors show them (names for
// codes, decimal numbers) with the stored value beside every decoded one.

#include "EditorState.h"
#include "StatBlockRecord.h"

#include <TableFiles.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace halvard {

using tablefiles::ExportTable;
using tablefiles::ExportTableText;
using tablefiles::WriteExportTables;

// The name tables as names.csv holds them, in its order: each entry a row of its number, its
// name and the table's text in the "Table" column.
struct NameTableFile {
    QString label; // the "Table" column
    NameTable EditorState::*names;
    std::uint32_t EditorState::*offset; // where the image holds the table
    const NameTableLayout& (*layout)();
};
extern const QString kNamesFileName;
QStringList NamesColumns();
const std::vector<NameTableFile>& NameTableFiles();

// The file and columns of the stat blocks: a stat's columns are its name ("HP", "MP", "ATK",
// "DEF", "AGI") and `part` ("growth", "growth (raw)", "base", "level 30"). A block's spells
// stand in one cell, its pairs separated by "; ", each as SpellPairText writes it: "12: Blaze".
extern const QString kStatBlocksFileName;
QStringList StatBlockColumns();
QString StatColumn(statblock::Stat stat, const char* part);
QString SpellPairText(const CodeList& spells, const statblock::SpellPair& pair);

// The files and columns of the promotions and the shops.
extern const QString kPromotionsFileName;
extern const QString kShopsFileName;
QStringList PromotionColumns();
QStringList ShopColumns();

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
