#include "TableFiles.h"

#include <Csv.h>
#include <FileWriter.h>
#include <PatchFileHelpers.h>

#include <QDir>

#include <string>

namespace tablefiles {

QString ExportReplacesRom(const QString& folder, const std::vector<ExportTable>& tables,
                          const QString& romPath) {
    for (const ExportTable& table : tables) {
        const QString path = QDir(folder).filePath(table.fileName);
        if (desktop::IsSameFile(path, romPath))
            return desktop::NothingWritten(
                QStringLiteral("The table file %1 would replace the ROM %2: choose another folder.")
                    .arg(desktop::QuotedPath(path), desktop::QuotedPath(romPath)));
    }
    return {};
}

QByteArray ExportTableText(const ExportTable& table) {
    std::vector<romkit::CsvRow> rows;
    rows.reserve(table.rows.size());
    for (const QStringList& row : table.rows) {
        romkit::CsvRow& cells = rows.emplace_back();
        for (const QString& cell : row)
            cells.push_back(cell.toStdString());
    }
    const std::string text = romkit::CsvText(rows);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

int WriteExportTables(const QString& folder, const std::vector<ExportTable>& tables,
                      QString* error) {
    std::vector<desktop::FileToWrite> files;
    files.reserve(tables.size());
    for (const ExportTable& table : tables)
        files.push_back({table.fileName, ExportTableText(table)});
    if (!desktop::ReplaceFiles(folder, files, error))
        return 0;
    return static_cast<int>(files.size());
}

} // namespace tablefiles
