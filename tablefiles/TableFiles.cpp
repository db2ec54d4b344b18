#include "TableFiles.h"

#include <Csv.h>
#include <PatchFileHelpers.h>

#include <QDir>
#include <QSaveFile>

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
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("The folder %1 could not be created.")
                     .arg(QDir::toNativeSeparators(folder));
        return 0;
    }
    int written = 0;
    for (const ExportTable& table : tables) {
        QSaveFile file(QDir(folder).filePath(table.fileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(ExportTableText(table)) < 0 ||
            !file.commit()) {
            *error = QStringLiteral("%1 could not be written: %2")
                         .arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
            return written;
        }
        ++written;
    }
    return written;
}

} // namespace tablefiles
