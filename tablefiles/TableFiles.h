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

// A whole number in decimal, as QString::number writes it. The tables are full of byte values,
// so each number from 0 to 255 has one text that all its cells share; a cell then costs no text
// of its own.
QString NumberText(qint64 value);

// The file's bytes: UTF-8 CSV with CRLF line ends.
QByteArray ExportTableText(const ExportTable& table);

// Why the tables may not be written into `folder`: one of the files would replace the ROM at
// `romPath` they were read from (its name or a link to it is a file name of the export). Empty
// when none would.
QString ExportReplacesRom(const QString& folder, const std::vector<ExportTable>& tables,
                          const QString& romPath);

// Writes every table into `folder` (created when missing), all or none (desktop::ReplaceFiles):
// a failure leaves every older file there as it was. Returns the number of files written, 0 on
// a failure, with `error` naming the file and the system's reason.
int WriteExportTables(const QString& folder, const std::vector<ExportTable>& tables,
                      QString* error);

} // namespace tablefiles
