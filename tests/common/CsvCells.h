#pragma once
// A table file edited as a spreadsheet would: one cell replaced, every other cell as it was.

#include <Csv.h>

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace testing_common {

// Puts `text` in the cell under `column` of the row whose first cell is `record`.
inline void SetCsvCell(const QString& path, const QString& record, const QString& column,
                       const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const std::string bytes = file.readAll().toStdString();
    file.close();
    std::vector<romkit::CsvRow> rows;
    for (const romkit::CsvRecord& read : romkit::ReadCsv(bytes).records)
        rows.push_back(read.fields);
    ASSERT_FALSE(rows.empty()) << path.toStdString();
    const romkit::CsvRow& heading = rows.front();
    const auto at = std::find(heading.begin(), heading.end(), column.toStdString());
    ASSERT_NE(at, heading.end()) << column.toStdString();
    const auto row = std::find_if(rows.begin() + 1, rows.end(), [&](const romkit::CsvRow& cells) {
        return cells.front() == record.toStdString();
    });
    ASSERT_NE(row, rows.end()) << "no record " << record.toStdString();
    (*row)[static_cast<std::size_t>(at - heading.begin())] = text.toStdString();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const std::string written = romkit::CsvText(rows);
    ASSERT_EQ(file.write(written.data(), static_cast<qint64>(written.size())),
              static_cast<qint64>(written.size()));
}

} // namespace testing_common
