#include "TableExport.h"

#include "FieldTables.h"
#include "NameLists.h"
#include "OpenSave.h"
#include "Promotions.h"
#include "Shops.h"
#include "StatBlockRecord.h"

#include <Csv.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>

namespace halvard {

namespace {

// A table whose header and cells both come from its field table.
ExportTable FromFields(const EditorState& state, const fields::RecordTable& table) {
    ExportTable exported{table.fileName, {fields::HeaderCells(table)}};
    for (QStringList& row : fields::TableRows(state, table))
        exported.rows.push_back(std::move(row));
    return exported;
}

// An irregular table as the export writes it.
ExportTable FromTable(const recordkit::Table& table) {
    return {table.name() + QStringLiteral(".csv"), table.exportRows()};
}

} // namespace

std::vector<ExportTable> ExportTables(const EditorState& state) {
    return {FromFields(state, fields::Items()),
            FromFields(state, fields::Spells()),
            FromFields(state, fields::Classes()),
            FromFields(state, fields::Monsters()),
            FromTable(StatBlocksTable(state)),
            FromFields(state, fields::StartData()),
            FromTable(PromotionsTable(state)),
            FromTable(ShopsTable(state)),
            FromFields(state, fields::LevelCaps()),
            FromFields(state, fields::Specials()),
            FromTable(NamesTable(state))};
}

int ExportRomFileTables(EditorState& state, const QString& romPath, const QString& folder,
                        QString* error) {
    *error = OpenEditableRom(state, romPath);
    if (!error->isEmpty())
        return 0;
    const std::vector<tablefiles::ExportTable> tables = ExportTables(state);
    *error = tablefiles::ExportReplacesRom(folder, tables, romPath);
    if (!error->isEmpty())
        return 0;
    return WriteExportTables(folder, tables, error);
}

} // namespace halvard
