/*
 * Collects the tables of an opened image, each as a .csv file name with its rows, and writes them
 * into a folder. ExportRomFileTables has to open the ROM first, because the tables are read from
 * the state this fills.
 */
#include "TableExport.h"

#include "ImageTables.h"
#include "OpenSave.h"

#include <Csv.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <utility>

namespace halvard {

namespace {

// A table as the export writes it.
ExportTable FromTable(const recordkit::Table& table) {
    return {table.name() + QStringLiteral(".csv"), table.exportRows()};
}

} // namespace

std::vector<ExportTable> ExportTables(const EditorState& state) {
    const ImageTables tables(state);
    std::vector<ExportTable> exported;
    for (const auto& table : tables.all())
        exported.push_back(FromTable(*table));
    return exported;
}

int ExportRomFileTables(EditorState& state, const QString& romPath, const QString& folder,
                        QString* error) {
    *error = OpenEditableRom(state, romPath);
    if (!error->isEmpty())
        return 0;
    // Built before the check below, which needs the tables and must pass before anything is
    // written.
    const std::vector<tablefiles::ExportTable> tables = ExportTables(state);
    *error = tablefiles::ExportReplacesRom(folder, tables, romPath);
    if (!error->isEmpty())
        return 0;
    return WriteExportTables(folder, tables, error);
}

} // namespace halvard
