/*
 * Checks CSV output against exact bytes, then feeds text back through the reader and compares
 * fields, starting lines and errors. CsvField covers the quoting of a single field, CsvText the
 * joining of fields into records, and ReadCsv the way back. Fields and Lines split a reading into
 * two plain vectors, so that the content of the records and their line numbers can be compared
 * separately.
 */
#include "Csv.h"

#include <gtest/gtest.h>

namespace {

// A byte order mark forces quotes only at the start of a field; at the end it is plain text.
// Semicolons and outer spaces need none, and a quote inside is doubled.
TEST(CsvTest, QuotesAFieldOnlyWhenItHoldsASeparatorQuoteOrLineBreak) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"Plain name", "Plain name"},
        {"", ""},
        {" leading and trailing ", " leading and trailing "},
        {"Fire; Ice", "Fire; Ice"},
        {"1,5", "\"1,5\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {"Ünïcode, too", "\"Ünïcode, too\""},
        {"\xEF\xBB\xBFmark", "\"\xEF\xBB\xBFmark\""},
        {"mark\xEF\xBB\xBF", "mark\xEF\xBB\xBF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(romkit::CsvField(c.text), c.field) << c.text;
}

TEST(CsvTest, EndsEveryRecordWithCrLfAndSeparatesFieldsByCommas) {
    // A record without fields still gets its line end, so it comes out as a blank line, just as a
    // record with one empty field does.
    EXPECT_EQ(romkit::CsvText({{"Item", "Name"}, {"0", "a,b"}, {"1", ""}, {}}),
              "Item,Name\r\n0,\"a,b\"\r\n1,\r\n\r\n");
    EXPECT_EQ(romkit::CsvText({}), "");
}

} // namespace

namespace {

using romkit::CsvRow;

std::vector<CsvRow> Fields(const romkit::CsvReading& reading) {
    std::vector<CsvRow> rows;
    for (const romkit::CsvRecord& record : reading.records)
        rows.push_back(record.fields);
    return rows;
}

std::vector<std::size_t> Lines(const romkit::CsvReading& reading) {
    std::vector<std::size_t> lines;
    for (const romkit::CsvRecord& record : reading.records)
        lines.push_back(record.line);
    return lines;
}

// The rows hold {""} and not {}, because a blank line is read as one empty field.
TEST(CsvTest, ReadsBackWhatItWritesWithTheLineEachRecordStartsOn) {
    const std::vector<CsvRow> rows = {
        {"Item", "Name", "Flags"},
        {"0", "", "Usable in Menu; Key Item"},
        {"1", "a,b", "say \"hi\""},
        {"2", "two\r\nlines", "\""},
        {"3", "bare\nfeed", "carriage\rreturn"},
        {" 4 ", "Ünïcode, too", ",,"},
        {""},
        {"", ""},
        {"last"},
    };
    const romkit::CsvReading reading = romkit::ReadCsv(romkit::CsvText(rows));
    ASSERT_FALSE(reading.error.has_value()) << reading.error->reason;
    EXPECT_EQ(Fields(reading), rows);
    EXPECT_EQ(Lines(reading), (std::vector<std::size_t>{1, 2, 3, 4, 6, 8, 9, 10, 11}));
}

TEST(CsvTest, TakesBareLineFeedsAByteOrderMarkAndAMissingLastLineEnd) {
    // The literal is split after the mark because a hex escape takes in following hex digits, and
    // the E of Enemy is one.
    const romkit::CsvReading reading = romkit::ReadCsv("\xEF\xBB\xBF"
                                                       "Enemy,HP\n0,\"1\n2\"\r\n1,300\n\n2,");
    ASSERT_FALSE(reading.error.has_value()) << reading.error->reason;
    EXPECT_EQ(Fields(reading),
              (std::vector<CsvRow>{{"Enemy", "HP"}, {"0", "1\n2"}, {"1", "300"}, {""}, {"2", ""}}));
    EXPECT_EQ(Lines(reading), (std::vector<std::size_t>{1, 2, 4, 5, 6}));
    // A first field that starts with a byte order mark of its own keeps it.
    const std::vector<CsvRow> marked{{"\xEF\xBB\xBF"
                                      "mark",
                                      "x"}};
    EXPECT_EQ(Fields(romkit::ReadCsv(romkit::CsvText(marked))), marked);
    // Empty text holds no record at all, unlike a blank line.
    EXPECT_TRUE(romkit::ReadCsv("").records.empty());
    EXPECT_FALSE(romkit::ReadCsv("").error.has_value());
}

TEST(CsvTest, MalformedTextGivesItsLineFieldAndReasonAndTheRecordsBefore) {
    const struct {
        const char* text;
        std::size_t line;
        std::size_t field;
        const char* reason;
    } cases[] = {
        {"A,B\r\n0,\"open\r\n1,2\r\n", 2, 1, "a quoted field that is never closed"},
        {"A,B\r\n0,ab\"c\r\n", 2, 1, "a quote inside a field that does not start with one"},
        {"A,B\r\n\"x\ny\"z,1\r\n", 3, 0, "text after the closing quote of a field"},
        {"A,B\r\n0,\"a\"\"\" \r\n", 2, 1, "text after the closing quote of a field"},
        {"A,B\r\n0,1\r2\r\n", 2, 1, "a carriage return without its line feed outside quotes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const romkit::CsvReading reading = romkit::ReadCsv(c.text);
        ASSERT_TRUE(reading.error.has_value());
        EXPECT_EQ(reading.error->line, c.line);
        EXPECT_EQ(reading.error->field, c.field);
        EXPECT_EQ(reading.error->reason, c.reason);
        // The record that fails is left out whole, even when its first field was read correctly.
        EXPECT_EQ(Fields(reading), (std::vector<CsvRow>{{"A", "B"}}));
    }
}

} // namespace
