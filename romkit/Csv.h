// CSV text as RFC 4180 has it: fields separated by commas, records ended by CRLF, a field
// enclosed in double quotes when it holds a comma, a double quote, CR or LF, and each double
// quote inside such a field doubled. Text is taken and given as UTF-8 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace romkit {

using CsvRow = std::vector<std::string>;

// One field as it stands in a record: quoted only when it has to be.
std::string CsvField(std::string_view text);

// The records, each ended by CRLF (the last one too).
std::string CsvText(const std::vector<CsvRow>& rows);

} // namespace romkit
