/*
 * Turns the export's CSV files back into checked rows and gathers everything wrong with them as
 * lines of text. Bytes come from a folder or from tables in memory through TableFileSource::Read,
 * then go to a TableFileReader made for that file's name and columns. Its ForEachRow parses them,
 * compares the first line with the columns and passes on the rows that have the right length; the
 * callback can then have RecordNumber check the first cell. Problems go into one list that the
 * caller owns, and reading continues past a bad row, so one run can report several. RefusalMessage
 * shortens that list for display.
 */
#include "TableFileReader.h"

#include <Csv.h>
#include <PatchFileHelpers.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace tablefiles {

namespace {

// A cell keeps a byte order mark at its start as its own character: the reader has already
// passed over the one at the file's start, and a cell that held only a mark is not blank.
bool IsAscii(const std::string& text) {
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // for ASCII.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Most cells are plain ASCII (numbers, names), which reads as Latin-1 without a decoder.
QStringList Cells(const romkit::CsvRecord& record) {
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(record.fields.size()));
    for (const std::string& field : record.fields) {
        const QByteArrayView bytes(field.data(), static_cast<qsizetype>(field.size()));
        if (IsAscii(field)) {
            cells.append(QString::fromLatin1(bytes));
            continue;
        }
        // Stateless makes a UTF-8 sequence cut off at the end of the cell an error of this cell,
        // not a start held back for more input.
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                        QStringDecoder::Flag::ConvertInitialBom);
        cells.append(decode(bytes));
    }
    return cells;
}

// Only cells of no length count: a cell with a space in it makes the row a real one.
bool AllEmpty(const QStringList& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.isEmpty(); });
}

} // namespace

// An empty result has two meanings: the file is absent, which adds no error, or it could not be
// read, which adds one. The name joins `filesRead` only after the whole file is in.
std::optional<QByteArray> ReadTableFile(const QString& folder, const QString& fileName,
                                        QStringList& filesRead, QStringList& errors) {
    const QString path = QDir(folder).filePath(fileName);
    // A link to nothing is there too, and cannot be read.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return std::nullopt;
    // This has to come before the open below, because opening a FIFO can block until something
    // writes to it.
    const QString notAFile = desktop::NotReadableAsFile(path, kLargestTableFile);
    if (!notAFile.isEmpty()) {
        errors.append(QStringLiteral("%1: %2").arg(fileName, notAFile));
        return std::nullopt;
    }
    QFile file(path);
    QByteArray bytes;
    // A failed open counts as a failed read, so file.errorString() gives the reason for both.
    const desktop::ReadAtMostResult read =
        file.open(QIODevice::ReadOnly) ? desktop::ReadAtMost(file, kLargestTableFile, &bytes)
                                       : desktop::ReadAtMostResult::Failed;
    if (read == desktop::ReadAtMostResult::TooLarge) {
        errors.append(QStringLiteral("%1: is larger than %2")
                          .arg(fileName, desktop::SizeText(kLargestTableFile)));
        return std::nullopt;
    }
    if (read == desktop::ReadAtMostResult::Failed) {
        errors.append(QStringLiteral("%1: cannot be read: %2").arg(fileName, file.errorString()));
        return std::nullopt;
    }
    filesRead.append(fileName);
    return bytes;
}

// In memory, a name that matches no table gives nothing and adds no error, just like a file absent
// from the folder. A table found is turned into CSV text first, so both sources go through the
// same parsing and checks.
std::optional<QByteArray> TableFileSource::Read(const QString& fileName, QStringList& filesRead,
                                                QStringList& errors) const {
    if (!inMemory)
        return ReadTableFile(folder, fileName, filesRead, errors);
    for (const ExportTable& file : files) {
        if (file.fileName == fileName) {
            filesRead.append(fileName);
            return ExportTableText(file);
        }
    }
    return std::nullopt;
}

// `errors` is kept as a reference, so the caller's list must outlive the reader. `columns` must
// not be empty, since columns[0] is used without a check.
TableFileReader::TableFileReader(QString fileName, QStringList columns, QStringList& errors)
    : fileName(std::move(fileName)), columns(std::move(columns)), errors(errors) {}

// Column and reason go in with one arg call, so a "%4" within the column's name is not taken for
// the reason's place.
void TableFileReader::Error(std::size_t line, const QString& column, const QString& reason) {
    errors.append(QStringLiteral("%1:%2: %3: %4").arg(fileName).arg(line).arg(column, reason));
}

// A wrong first line stops all rows from being checked, since their cells could not be matched to
// columns; an error of the CSV itself is still reported after it.
void TableFileReader::ForEachRow(const QByteArray& bytes,
                                 const std::function<void(const TableRow&)>& check) {
    const romkit::CsvReading reading =
        romkit::ReadCsv(std::string_view(bytes.constData(), bytes.size()));
    const std::vector<romkit::CsvRecord>& records = reading.records;
    if (records.empty() && !reading.error)
        Error(1, columns[0], QStringLiteral("the file is empty; its first line names the columns"));
    if (!records.empty() && ColumnsMatch(records.front().line, Cells(records.front()))) {
        for (std::size_t n = 1; n < records.size(); ++n) {
            QStringList cells = Cells(records[n]);
            // The blank test comes first: a row of nothing but commas, or one with a single empty
            // cell, is passed over and not reported for its length.
            if (!AllEmpty(cells) && HasEveryColumn(records[n].line, cells))
                check({records[n].line, std::move(cells)});
        }
    }
    if (reading.error)
        Error(reading.error->line, ColumnName(reading.error->field),
              QString::fromStdString(reading.error->reason));
}

// Rows that failed a check are missing here, so the result is complete only if no error was added.
std::vector<TableRow> TableFileReader::Rows(const QByteArray& bytes) {
    std::vector<TableRow> rows;
    ForEachRow(bytes, [&rows](const TableRow& row) { rows.push_back(row); });
    return rows;
}

// The number is remembered only once it is in range. The memory lasts as long as the reader,
// across several calls of ForEachRow.
std::optional<int> TableFileReader::RecordNumber(const TableRow& row, int first, int last,
                                                 const QString& key) {
    const std::optional<int> number = PlainNumber(row.cells[0]);
    if (!number || *number < first || *number > last) {
        Error(row.line, columns[0],
              QStringLiteral("%1 is not a record of the table (%2 to %3)")
                  .arg(Quoted(row.cells[0]), QString::number(first), QString::number(last)));
        return std::nullopt;
    }
    // emplace leaves an existing entry alone, so a third row with the same number also names the
    // first one's line. "05" and "5" are the same record, as the number is compared and not the
    // text.
    const auto [seen, isNew] = lineOfRecord.emplace(std::make_pair(key, *number), row.line);
    if (!isNew) {
        Error(row.line, columns[0],
              QStringLiteral("record %1 is on line %2 already").arg(*number).arg(seen->second));
        return std::nullopt;
    }
    return number;
}

// `index` counts from 0 and the made-up name from 1: with 3 columns, index 3 gives "column 4".
QString TableFileReader::ColumnName(std::size_t index) const {
    return index < static_cast<std::size_t>(columns.size())
               ? columns[static_cast<qsizetype>(index)]
               : QStringLiteral("column %1").arg(index + 1);
}

// The first line must name the export's columns in the export's order.
bool TableFileReader::ColumnsMatch(std::size_t line, const QStringList& found) {
    // Runs to the longer of the two lists and stops at the first difference. With columns A, B, C
    // and a first line A, C, the error is at B, which has "C" in its place; "missing" is said only
    // when the line ends early.
    for (qsizetype n = 0; n < std::max(found.size(), columns.size()); ++n) {
        if (n >= found.size()) {
            Error(line, columns[n], QStringLiteral("the column is missing"));
            return false;
        }
        if (n >= columns.size()) {
            Error(line, ColumnName(static_cast<std::size_t>(n)),
                  QStringLiteral("%1 is not a column of the table").arg(Quoted(found[n])));
            return false;
        }
        if (found[n] != columns[n]) {
            Error(line, columns[n],
                  QStringLiteral("the first line has %1 in its place").arg(Quoted(found[n])));
            return false;
        }
    }
    return true;
}

bool TableFileReader::HasEveryColumn(std::size_t line, const QStringList& cells) {
    if (cells.size() < columns.size()) {
        // The number of cells is also the index of the first column without one: a row of 3 cells
        // is reported at columns[3], the fourth.
        Error(line, columns[cells.size()],
              QStringLiteral("the row ends before this column (%1 of the %2 columns)")
                  .arg(cells.size())
                  .arg(columns.size()));
        return false;
    }
    if (cells.size() > columns.size()) {
        Error(line, ColumnName(static_cast<std::size_t>(columns.size())),
              QStringLiteral("the row has %1 cells; the table has %2 columns")
                  .arg(cells.size())
                  .arg(columns.size()));
        return false;
    }
    return true;
}

// Nine digits reach 999,999,999 at most, which fits a 32-bit int, so toInt cannot overflow. Spaces
// around the digits and leading zeros are accepted; a sign or a decimal point is not.
std::optional<int> PlainNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 9 ||
        !std::all_of(trimmed.begin(), trimmed.end(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return trimmed.toInt();
}

// One character more than the limit is taken, which is enough to tell that a cell is too long
// without working through all of it.
QString Quoted(const QString& cell) {
    // A line break inside a cell is shown as \n or \r, so that every error stays on its line.
    QString text = cell.left(kQuotedCharacters + 1);
    text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    if (text.size() <= kQuotedCharacters)
        return u'"' + text + u'"';
    // A pair of UTF-16 halves is not cut apart.
    qsizetype cut = kQuotedCharacters - 1;
    // text[cut] is the first character left out. If it is a low surrogate, its high half would be
    // the last one kept, so 79 kept characters become 78.
    if (text[cut].isLowSurrogate())
        --cut;
    return u'"' + text.left(cut) + QChar(0x2026) + u'"';
}

// `thing` must form its plural with a plain "s"; 0 takes the plural too.
QString Count(qsizetype n, const char* thing) {
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(thing),
                                                n == 1 ? QString() : QStringLiteral("s"));
}

// All three texts go in with one arg call, so a "%3" in a path stays as it is.
QString ImportedMessage(const QStringList& filesRead, const QString& romPath,
                        const QString& changed) {
    return QStringLiteral("Imported %1 into %2: %3.\nThe \"(raw)\" columns beside the shown values "
                          "were not read.")
        .arg(filesRead.join(QStringLiteral(", ")), desktop::QuotedPath(romPath), changed);
}

// With 23 errors, 20 are listed, followed by "(3 more errors not listed)"; with exactly 20 that
// line is left out.
QString RefusalMessage(const QStringList& errors) {
    QStringList lines = errors.mid(0, kListedErrors);
    if (errors.size() > kListedErrors)
        lines.append(QStringLiteral("(%1 not listed)")
                         .arg(Count(errors.size() - kListedErrors, "more error")));
    return desktop::NothingWritten(lines.join(u'\n'));
}

} // namespace tablefiles
