#include "Csv.h"

#include <gtest/gtest.h>

namespace {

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
    };
    for (const auto& c : cases)
        EXPECT_EQ(romkit::CsvField(c.text), c.field) << c.text;
}

TEST(CsvTest, EndsEveryRecordWithCrLfAndSeparatesFieldsByCommas) {
    EXPECT_EQ(romkit::CsvText({{"Item", "Name"}, {"0", "a,b"}, {"1", ""}, {}}),
              "Item,Name\r\n0,\"a,b\"\r\n1,\r\n\r\n");
    EXPECT_EQ(romkit::CsvText({}), "");
}

} // namespace
