// The table files' reader on any bytes. Byte 0 says how many of the columns "Number", "Name",
// "Value", "Value (raw)" the table has (1 to 4); the rest is the file.
//
// The CSV reader: records start on lines that grow, no later than the text has lines, and an
// error lies behind them; text read without an error, written out again, reads as the same
// records. The table reader: every row it hands over has a cell for every column and a line
// after the one before, none when the first line does not name the columns, every record is
// handed over, blank or refused (with an error on its line) once the columns match, and every
// error reads "file:line: column: reason" on one line; a refusal lists at most 20 of them, then
// how many more, then that nothing was written.
#include "FuzzSupport.h"

#include <Csv.h>
#include <TableFileReader.h>

#include <algorithm>
#include <string_view>

namespace {

const QString kFileName = QStringLiteral("table.csv");

// The line an error names: the digits behind "table.csv:", which must be followed by ": ".
std::size_t ErrorLine(const QString& error) {
    const QString prefix = kFileName + u':';
    fuzz::Require(error.startsWith(prefix), "an error does not start with the file's name");
    qsizetype at = prefix.size();
    std::size_t line = 0;
    while (at < error.size() && error[at].isDigit())
        line = line * 10 + static_cast<std::size_t>(error[at++].digitValue());
    fuzz::Require(at > prefix.size() && error.mid(at, 2) == QStringLiteral(": ") &&
                      error.indexOf(QStringLiteral(": "), at + 2) > at + 2,
                  "an error does not read file:line: column: reason");
    return line;
}

void CheckCsv(std::string_view text, const romkit::CsvReading& reading) {
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                                std::count(text.begin(), text.end(), '\r') + 1);
    std::size_t last = 0;
    for (const romkit::CsvRecord& record : reading.records) {
        fuzz::Require(record.line > last, "a record does not start after the one before");
        fuzz::Require(record.line <= lines, "a record starts past the text's last line");
        fuzz::Require(!record.fields.empty(), "a record without a field");
        last = record.line;
    }
    if (reading.error) {
        fuzz::Require(reading.error->line >= std::max<std::size_t>(last, 1) &&
                          reading.error->line <= lines,
                      "the error's line is not behind the records read");
        fuzz::Require(!reading.error->reason.empty(), "an error without a reason");
        return;
    }
    std::vector<romkit::CsvRow> rows;
    for (const romkit::CsvRecord& record : reading.records)
        rows.push_back(record.fields);
    const romkit::CsvReading again = romkit::ReadCsv(romkit::CsvText(rows));
    fuzz::Require(!again.error, "records written out again are not CSV");
    fuzz::Require(again.records.size() == rows.size(), "records written out again count otherwise");
    for (std::size_t n = 0; n < rows.size(); ++n)
        fuzz::Require(again.records[n].fields == rows[n],
                      "a record written out again reads otherwise");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    static const QStringList kAllColumns{QStringLiteral("Number"), QStringLiteral("Name"),
                                         QStringLiteral("Value"), QStringLiteral("Value (raw)")};
    const QStringList columns = kAllColumns.mid(0, data[0] % 4 + 1);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const romkit::CsvReading reading = romkit::ReadCsv(text);
    CheckCsv(text, reading);

    QStringList errors;
    tablefiles::TableFileReader reader(kFileName, columns, errors);
    std::size_t last = 0;
    std::size_t handed = 0;
    reader.ForEachRow(bytes, [&](const tablefiles::TableRow& row) {
        fuzz::Require(row.cells.size() == columns.size(), "a row without a cell per column");
        fuzz::Require(row.line > last, "rows are not handed over in line order");
        fuzz::Require(!row.cells.join(QString()).isEmpty(), "a blank row was handed over");
        last = row.line;
        ++handed;
        const qsizetype before = errors.size();
        const auto number = reader.RecordNumber(row, 0, 255);
        fuzz::Require(number.has_value() == (errors.size() == before),
                      "a record number is refused without an error, or taken with one");
    });

    const bool namesColumns = !reading.records.empty() &&
                              std::ranges::equal(reading.records.front().fields, columns,
                                                 [](const std::string& cell, const QString& c) {
                                                     // Byte for byte: a byte order mark at a
                                                     // cell's start is the cell's own.
                                                     return cell == c.toStdString();
                                                 });
    fuzz::Require(handed == 0 || namesColumns, "rows were handed over under a wrong first line");
    for (const QString& error : errors) {
        fuzz::Require(!error.contains(u'\n') && !error.contains(u'\r'),
                      "an error spans more than one line");
        ErrorLine(error);
    }
    if (namesColumns) {
        // Every record below the first line was handed over, blank, or refused on its line.
        for (std::size_t n = 1; n < reading.records.size(); ++n) {
            const romkit::CsvRecord& record = reading.records[n];
            const bool blank = std::ranges::all_of(
                record.fields, [](const std::string& cell) { return cell.empty(); });
            const bool fits = record.fields.size() == static_cast<std::size_t>(columns.size());
            if (!blank && !fits) {
                fuzz::Require(
                    std::ranges::any_of(
                        errors, [&](const QString& e) { return ErrorLine(e) == record.line; }),
                    "a row of the wrong length was passed over without an error");
            }
        }
    } else {
        fuzz::Require(!errors.isEmpty(),
                      "a file whose first line does not name the columns was taken");
    }
    if (reading.error)
        fuzz::Require(!errors.isEmpty(), "text that is not CSV was taken");

    if (errors.isEmpty())
        return 0;
    const QString refusal = tablefiles::RefusalMessage(errors);
    const QStringList lines = refusal.split(u'\n');
    const qsizetype listed = std::min<qsizetype>(errors.size(), tablefiles::kListedErrors);
    fuzz::Require(lines.size() == listed + (errors.size() > listed ? 1 : 0) + 1 &&
                      lines.back() == QStringLiteral("Nothing was written."),
                  "a refusal does not list at most 20 errors, one a line, then that nothing "
                  "was written");
    return 0;
}
