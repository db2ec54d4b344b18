/*
 * Builds the whole-table answers from rowCount(), row() and plan(), one row or cell at a time;
 * tables with a costly row() can override the virtual ones. The column tests go by the " (raw)"
 * ending.
 */
#include "Table.h"

namespace recordkit {

CellPlan ShownOnlyDiffers(const QString& refusal) {
    return {refusal, {}, true};
}

// The first match wins where a number repeats. Each step builds a whole row through cell().
std::optional<int> Table::rowOfNumber(const QString& number) const {
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r) {
        if (cell(r, 0) == number)
            return r;
    }
    return std::nullopt;
}

QStringList Table::numberCells() const {
    const int count = rowCount();
    QStringList numbers;
    numbers.reserve(count);
    for (int r = 0; r < count; ++r)
        numbers.append(cell(r, 0));
    return numbers;
}

std::vector<QStringList> Table::exportRows() const {
    const int count = rowCount();
    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(count) + 1);
    rows.push_back(columns());
    for (int r = 0; r < count; ++r)
        rows.push_back(row(r));
    return rows;
}

std::vector<CellPlan> Table::planRow(int row, const std::vector<int>& columns,
                                     const QStringList& texts) const {
    std::vector<CellPlan> plans;
    plans.reserve(columns.size());
    // `texts` is indexed by table column, not by place in `columns`; a missing text is planned as
    // empty.
    for (int column : columns)
        plans.push_back(plan(row, column, texts.value(column)));
    return plans;
}

bool IsRawColumn(const QString& column) {
    return column.endsWith(QLatin1String(" (raw)"));
}

bool IsReadBackColumn(const QStringList& columns, qsizetype column) {
    const QString& name = columns[column];
    return !IsRawColumn(name) || !columns.contains(name.chopped(QStringLiteral(" (raw)").size()));
}

} // namespace recordkit
