#pragma once
// The export's CSV files read back, the same in both programs: which files a folder holds, each
// file's first line checked against the export's columns, each row's length against them, the
// record number in its first cell, and the errors as "file:line: column: reason" with at most 20
// of them shown. What a cell means is each program's own business.

#include "TableFiles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tablefiles {

// How many errors a refused import lists; the rest are counted.
constexpr int kListedErrors = 20;

// The export writes every table in well under 1 MiB; a larger file is no table of it and is
// not read.
constexpr qint64 kLargestTableFile = 16 * 1024 * 1024;

// How much of a cell an error quotes; a longer cell is cut, ending in "…".
constexpr qsizetype kQuotedCharacters = 80;

// A row below the first line, with a cell for every column.
struct TableRow {
    std::size_t line;
    QStringList cells;
};

// The bytes of `fileName` in `folder`, with the name added to `filesRead`; nothing when the
// folder has no such file. A file that is there but cannot be read, is a folder or no regular
// file (a FIFO is never opened), or is larger than kLargestTableFile is added to `errors`.
std::optional<QByteArray> ReadTableFile(const QString& folder, const QString& fileName,
                                        QStringList& filesRead, QStringList& errors);

// Where an import finds the export's files: a folder, or files held in memory (what a merge
// takes from the other side, which need not reach the disk).
class TableFileSource {
public:
    explicit TableFileSource(QString folder) : folder(std::move(folder)) {}
    explicit TableFileSource(std::vector<ExportTable> files)
        : files(std::move(files)), inMemory(true) {}

    // The file of that name as ReadTableFile gives it from the folder, or its CSV bytes.
    std::optional<QByteArray> Read(const QString& fileName, QStringList& filesRead,
                                   QStringList& errors) const;
    // The folder; empty for files in memory.
    const QString& Folder() const { return folder; }

private:
    QString folder;
    std::vector<ExportTable> files;
    bool inMemory = false;
};

// One table file against the export's columns. Every error found is added to `errors`.
class TableFileReader {
public:
    TableFileReader(QString fileName, QStringList columns, QStringList& errors);

    // Adds "file:line: column: reason".
    void Error(std::size_t line, const QString& column, const QString& reason);

    // Reads `bytes` as CSV and hands each row below a first line naming the columns to `check`,
    // in line order. Blank lines are passed over, as a spreadsheet may leave them at the end; a
    // row with too few or too many cells is an error. Where the CSV itself breaks off, that
    // error comes after those of the rows before it.
    void ForEachRow(const QByteArray& bytes, const std::function<void(const TableRow&)>& check);

    // The rows ForEachRow gives, for a table that looks at all of them at once.
    std::vector<TableRow> Rows(const QByteArray& bytes);

    // The row's record number: digits from `first` to `last`, on one row of the file only. Rows
    // with another `key` (such as the name table a row belongs to) count apart.
    std::optional<int> RecordNumber(const TableRow& row, int first, int last,
                                    const QString& key = QString());

    const QString fileName;
    const QStringList columns;

private:
    QString ColumnName(std::size_t index) const;
    bool ColumnsMatch(std::size_t line, const QStringList& found);
    bool HasEveryColumn(std::size_t line, const QStringList& cells);

    QStringList& errors;
    std::map<std::pair<QString, int>, std::size_t> lineOfRecord;
};

// A number written with digits only (up to 9 of them), as a record, a code or a byte is given.
std::optional<int> PlainNumber(const QString& text);

// The text in double quotes, as the messages show what a cell holds: at most kQuotedCharacters
// of it, a longer text cut and ended with "…", and a line break in it shown as \n or \r.
QString Quoted(const QString& text);

// "1 field", "3 fields".
QString Count(qsizetype n, const char* thing);

// What an import that was written says: the files read, the ROM written and what changed in
// it ("nothing changed", "2 fields changed"), and that the "(raw)" columns were not read.
QString ImportedMessage(const QStringList& filesRead, const QString& romPath,
                        const QString& changed);

// Why nothing was written: the first kListedErrors errors, one a line, how many more there
// are, then "Nothing was written."
QString RefusalMessage(const QStringList& errors);

} // namespace tablefiles
