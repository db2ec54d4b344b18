#pragma once
// A table of the export and its CSV file: both programs build their tables of text cells and
// write them here, so that the files of the two read and are written alike.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace tablefiles {

struct ExportTable {
    QString fileName;              // "monsters.csv"
    std::vector<QStringList> rows; // the column names first
};

// The file's bytes: UTF-8 CSV with CRLF line ends.
QByteArray ExportTableText(const ExportTable& table);

// Writes each table into `folder` (created when missing), each file through a temporary file
// that replaces an older one only once complete. Returns the number of files written; on a
// failure stops there and sets `error` to the file and the reason.
int WriteExportTables(const QString& folder, const std::vector<ExportTable>& tables,
                      QString* error);

} // namespace tablefiles
