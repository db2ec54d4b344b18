// The table files as the export writes them: each cell's UTF-8 bytes as one CSV field, and the
// numbers the cells show.
#include <TableFiles.h>

#include <Csv.h>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tablefiles {
namespace {

// The text of a table is what the CSV writer makes of every cell's UTF-8 bytes, whatever the
// cell holds: plain ASCII, characters beyond it, separators, quotes, a byte order mark, nothing.
TEST(TableFiles, TableTextIsTheCsvOfEveryCellsUtf8Bytes) {
    const ExportTable table{
        QStringLiteral("t.csv"),
        {
            {"Record", "Name", "Value"},
            {"0", QString::fromUtf16(u"\u0080\u009F\u00FF"), "1 / 32"},
            {"1", QString::fromUtf16(u"Ünïcode, too"), "say \"hi\""},
            {"2", QString::fromUtf16(u"\uFEFFmark"), QString::fromUtf16(u"mark\uFEFF")},
            {"3", "two\r\nlines", ""},
            {"4", QString::fromUtf16(u"\u65E5\u672C"), "a,b"},
            {},
            {""},
        }};
    std::vector<romkit::CsvRow> rows;
    for (const QStringList& row : table.rows) {
        romkit::CsvRow& cells = rows.emplace_back();
        for (const QString& cell : row)
            cells.push_back(cell.toStdString());
    }
    const std::string expected = romkit::CsvText(rows);
    EXPECT_EQ(ExportTableText(table), QByteArray::fromStdString(expected));
}

// Every number of the shared texts and those around them, and the ends of the range.
TEST(TableFiles, NumberTextWritesWhatQStringNumberWrites) {
    std::vector<qint64> values{std::numeric_limits<qint64>::min(),
                               std::numeric_limits<qint64>::max(), 65535};
    for (qint64 value = -2; value <= 300; ++value)
        values.push_back(value);
    for (const qint64 value : values)
        EXPECT_EQ(NumberText(value), QString::number(value)) << value;
}

} // namespace
} // namespace tablefiles
