#include "TableFiles.h"

#include <Csv.h>
#include <FileWriter.h>
#include <PatchFileHelpers.h>

#include <QDir>

#include <array>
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

QString NumberText(qint64 value) {
    static const std::array<QString, 256> bytes = [] {
        std::array<QString, 256> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = QString::number(i);
        return texts;
    }();
    if (value >= 0 && value < static_cast<qint64>(bytes.size()))
        return bytes[static_cast<std::size_t>(value)];
    return QString::number(value);
}

namespace {

// Puts the cell's UTF-8 bytes into `utf8`, reusing its room. Most cells are ASCII (numbers,
// names, "Yes"), whose characters are their bytes; any other cell takes Qt's converter.
void CellBytes(const QString& cell, std::string& utf8) {
    utf8.resize(static_cast<std::size_t>(cell.size()));
    const QChar* characters = cell.constData();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (characters[i].unicode() >= 0x80) {
            utf8 = cell.toStdString();
            return;
        }
        utf8[i] = static_cast<char>(characters[i].unicode());
    }
}

} // namespace

QByteArray ExportTableText(const ExportTable& table) {
    // One text grows row by row; the cells pass through one scratch string, so a table of
    // thousands of cells does not make a string for each.
    std::string text;
    std::string utf8;
    for (const QStringList& row : table.rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += ',';
            CellBytes(row[i], utf8);
            romkit::AppendCsvField(text, utf8);
        }
        text += "\r\n";
    }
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
