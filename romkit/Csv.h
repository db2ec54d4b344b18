// CSV text as RFC 4180 has it: fields separated by commas, records ended by CRLF, a field
// enclosed in double quotes when it holds a comma, a double quote, CR or LF (or starts with a
// UTF-8 byte order mark, which a reader skips in front of the text), and each double quote
// inside such a field doubled. Text is taken and given as UTF-8 bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace romkit {

using CsvRow = std::vector<std::string>;

// One field as it stands in a record: quoted only when it has to be.
std::string CsvField(std::string_view text);
// The same field appended to `record`, for a writer that builds a whole text without a string
// for each field.
void AppendCsvField(std::string& record, std::string_view text);

// The records, each ended by CRLF (the last one too).
std::string CsvText(const std::vector<CsvRow>& rows);

// A record as read, with the line (counted from 1) on which it starts: a quoted field holding
// line breaks makes a record span several lines.
struct CsvRecord {
    std::size_t line;
    CsvRow fields;
};

// Where and why the text is not CSV: the line, the field's place in its record (from 0) and
// the reason, fit to show a user.
struct CsvError {
    std::size_t line;
    std::size_t field;
    std::string reason;
};

// The records of the text, as CsvText writes them. Records may also end in a bare LF (as
// editors on some systems save them), the last one may lack its line end, and a UTF-8 byte
// order mark in front is skipped. An empty line is a record of one empty field. Text that is
// not CSV (a quoted field never closed, a quote inside an unquoted field, text behind a closing
// quote, a CR not followed by LF outside quotes) gives an error and the records before the one
// it lies in.
struct CsvReading {
    std::vector<CsvRecord> records;
    std::optional<CsvError> error;
};
CsvReading ReadCsv(std::string_view text);

} // namespace romkit
