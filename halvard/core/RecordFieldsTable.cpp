#include "RecordFieldsTable.h"

#include <algorithm>

namespace halvard {

RecordFieldsTable::RecordFieldsTable(const fields::RecordTable& table, const EditorState& state,
                                     const EditorState* shownBefore)
    : ImageTable(state, shownBefore), table(table), context(state, shownBefore),
      fields(table, context) {}

// A field whose only column is its stored number ("Code (raw)") is read too, so that a cell of
// it that differs from the image is named as not written; a "(raw)" column beside its value
// is not read.
bool RecordFieldsTable::readBack(int column, const QString&) const {
    if (table.rows == fields::Rows::PerField && column == 1)
        return true;
    return column >= 2 && recordkit::IsReadBackColumn(fields.columns(), column);
}

int RecordFieldsTable::recordCount() const {
    return table.rows == fields::Rows::PerField ? static_cast<int>(table.fields.size())
                                                : table.count(context);
}

bool RecordFieldsTable::hasRow(int number) const {
    // A record has a row where it lies inside the image; a field of a row per field where its
    // bytes do.
    if (table.rows == fields::Rows::PerField)
        return fields.fieldOffset(table.fields[static_cast<std::size_t>(number)], 0).has_value();
    const auto start = table.locate(context, number);
    return start && context.bytes().fits(*start, table.recordSize);
}

int RecordFieldsTable::rowCount() const {
    rowNumbers.clear();
    const int count = recordCount();
    for (int number = 0; number < count; ++number) {
        if (hasRow(number))
            rowNumbers.push_back(number);
    }
    rowsFound = true;
    return static_cast<int>(rowNumbers.size());
}

QStringList RecordFieldsTable::row(int row) const {
    if (!rowsFound)
        rowCount();
    if (row < 0 || row >= std::ssize(rowNumbers))
        return {};
    return fields.recordRow(rowNumbers[static_cast<std::size_t>(row)]);
}

std::optional<int> RecordFieldsTable::rowOfRecord(int number) const {
    if (!rowsFound)
        rowCount();
    const auto row = std::find(rowNumbers.begin(), rowNumbers.end(), number);
    if (row == rowNumbers.end())
        return std::nullopt;
    return static_cast<int>(row - rowNumbers.begin());
}

std::vector<recordkit::CellPlan> RecordFieldsTable::planRecordRow(int number, int,
                                                                  const std::vector<int>& columns,
                                                                  const QStringList& texts) const {
    std::vector<recordkit::CellPlan> plans;
    plans.reserve(columns.size());
    for (int column : columns)
        plans.push_back(fields.planRecord(number, column, texts.value(column)));
    return plans;
}

QString RecordFieldsTable::noRow(int number) const {
    return QStringLiteral("the field of record %1 does not lie inside the image").arg(number);
}

} // namespace halvard
