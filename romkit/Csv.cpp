#include "Csv.h"

#include <algorithm>

namespace romkit {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// True when the text holds a comma, a double quote, CR or LF. One pass over the text: a search
// for any of a set of characters asks the set about every character, a call each.
bool NeedsQuotes(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

} // namespace

std::string CsvField(std::string_view text) {
    std::string field;
    AppendCsvField(field, text);
    return field;
}

void AppendCsvField(std::string& record, std::string_view text) {
    // A byte order mark at a field's start would be skipped as the text's own if the field came
    // first; inside quotes it is the field's.
    if (!NeedsQuotes(text) && !text.starts_with(kByteOrderMark)) {
        record += text;
        return;
    }
    record += '"';
    for (char c : text) {
        if (c == '"')
            record += '"';
        record += c;
    }
    record += '"';
}

std::string CsvText(const std::vector<CsvRow>& rows) {
    std::string text;
    for (const CsvRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += ',';
            AppendCsvField(text, row[i]);
        }
        text += "\r\n";
    }
    return text;
}

namespace {

// Reads the text one field at a time, keeping count of the lines.
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text(text) {
        if (text.starts_with(kByteOrderMark))
            pos = kByteOrderMark.size();
    }

    CsvReading Read() {
        CsvReading reading;
        // A table's records are alike in width: each takes room for as many fields as the last.
        std::size_t width = 0;
        while (pos < text.size() && !reading.error) {
            CsvRecord record{line, {}};
            record.fields.reserve(width);
            if (ReadRecord(record.fields, reading.error)) {
                width = record.fields.size();
                reading.records.push_back(std::move(record));
            }
        }
        return reading;
    }

private:
    // One record and its line end. False, with `error` set, when it is not CSV.
    bool ReadRecord(CsvRow& fields, std::optional<CsvError>& error) {
        for (;;) {
            // The index of the field about to be read, counted from 0, for the error.
            const std::size_t field = fields.size();
            std::string value;
            const std::optional<std::string> reason =
                pos < text.size() && text[pos] == '"' ? ReadQuoted(value) : ReadPlain(value);
            if (reason) {
                error = CsvError{errorLine, field, *reason};
                return false;
            }
            fields.push_back(std::move(value));
            // Tested after the field is stored, so text ending in a comma still gets its last,
            // empty field: "a," has two.
            if (pos >= text.size())
                return true;
            const char c = text[pos];
            if (c == ',') {
                ++pos;
                continue;
            }
            // ReadPlain and ReadQuoted stop only at a comma or a line end.
            pos += c == '\r' ? 2 : 1;
            ++line;
            return true;
        }
    }

    // A field without quotes, up to the next comma or line end.
    std::optional<std::string> ReadPlain(std::string& value) {
        for (; pos < text.size(); ++pos) {
            const char c = text[pos];
            if (c == ',' || c == '\n' || IsCrLf())
                return std::nullopt;
            errorLine = line;
            if (c == '"')
                return "a quote inside a field that does not start with one";
            if (c == '\r')
                return "a carriage return without its line feed outside quotes";
            value += c;
        }
        return std::nullopt;
    }

    // A field in quotes: a doubled quote stands for one, and the closing quote must end the
    // field.
    std::optional<std::string> ReadQuoted(std::string& value) {
        // Kept because `line` has run on to the end of the text by the time a missing closing
        // quote is noticed.
        const std::size_t opened = line;
        for (++pos; pos < text.size(); ++pos) {
            const char c = text[pos];
            // Counting line feeds alone makes a CR LF inside quotes one line; both bytes stay in
            // the value.
            if (c == '\n')
                ++line;
            if (c != '"') {
                value += c;
                continue;
            }
            // Must come before the quote is taken as closing: in "a""b" the second and third
            // quotes give one, and the value is a"b.
            if (pos + 1 < text.size() && text[pos + 1] == '"') {
                value += '"';
                ++pos;
                continue;
            }
            ++pos;
            if (pos < text.size() && text[pos] != ',' && text[pos] != '\n' && !IsCrLf()) {
                errorLine = line;
                return "text after the closing quote of a field";
            }
            return std::nullopt;
        }
        errorLine = opened;
        return "a quoted field that is never closed";
    }

    // `pos` must be inside the text; callers test that first.
    bool IsCrLf() const {
        return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
    }

    std::string_view text;
    std::size_t pos = 0;
    std::size_t line = 1;
    std::size_t errorLine = 1;
};

} // namespace

CsvReading ReadCsv(std::string_view text) {
    return CsvReader(text).Read();
}

} // namespace romkit
