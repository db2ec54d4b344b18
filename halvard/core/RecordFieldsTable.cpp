#include "RecordFieldsTable.h"

#include <TableFileReader.h>

#include <algorithm>

namespace halvard {

RecordFieldsTable::RecordFieldsTable(const fields::RecordTable& table, const EditorState& state,
                                     const EditorState* shownBefore)
    : ImageTable(state, shownBefore), table(table), header(fields::HeaderCells(table)) {
    if (table.rows == fields::Rows::PerField)
        return;
    columnFields.resize(2);
    for (const fields::Field& field : table.fields) {
        if (field.columns != fields::Columns::Raw)
            columnFields.push_back({&field, false});
        if (field.columns != fields::Columns::Value)
            columnFields.push_back({&field, true});
    }
}

QString RecordFieldsTable::name() const {
    return table.fileName.chopped(4); // ".csv"
}

bool RecordFieldsTable::readBack(int column) const {
    if (table.rows == fields::Rows::PerField && column == 1)
        return true;
    return ImageTable::readBack(column);
}

int RecordFieldsTable::recordCount() const {
    return table.rows == fields::Rows::PerField ? static_cast<int>(table.fields.size())
                                                : table.count(state);
}

int RecordFieldsTable::rowCount() const {
    rowNumbers.clear();
    const int count = recordCount();
    for (int number = 0; number < count; ++number) {
        if (fields::HasRow(state, table, number))
            rowNumbers.push_back(number);
    }
    rowsFound = true;
    return static_cast<int>(rowNumbers.size());
}

std::optional<int> RecordFieldsTable::numberOfRow(int row) const {
    if (!rowsFound)
        rowCount();
    if (row < 0 || row >= static_cast<int>(rowNumbers.size()))
        return std::nullopt;
    return rowNumbers[static_cast<std::size_t>(row)];
}

std::optional<int> RecordFieldsTable::rowOfRecord(int number) const {
    if (!rowsFound)
        rowCount();
    const auto row = std::find(rowNumbers.begin(), rowNumbers.end(), number);
    if (row == rowNumbers.end())
        return std::nullopt;
    return static_cast<int>(row - rowNumbers.begin());
}

QString RecordFieldsTable::noRow(int number) const {
    return QStringLiteral("the field of record %1 does not lie inside the image").arg(number);
}

int RecordFieldsTable::recordOfRow(int row) const {
    return table.rows == fields::Rows::PerField ? 0 : numberOfRow(row).value_or(-1);
}

RecordFieldsTable::CellField RecordFieldsTable::fieldOf(int row, int column) const {
    if (table.rows == fields::Rows::PerRecord)
        return column >= 0 && column < static_cast<int>(columnFields.size())
                   ? columnFields[static_cast<std::size_t>(column)]
                   : CellField{};
    const auto number = numberOfRow(row);
    if (!number || column < 2 || column >= header.size())
        return {};
    return {&table.fields[static_cast<std::size_t>(*number)], column == 3};
}

QStringList RecordFieldsTable::row(int row) const {
    const auto number = numberOfRow(row);
    if (!number)
        return {};
    return fields::TableRow(state, table, *number).value_or(QStringList());
}

recordkit::CellPlace RecordFieldsTable::place(int row, int column) const {
    const CellField cell = fieldOf(row, column);
    if (!cell.field)
        return {header.value(column), std::nullopt, {}};
    const auto offset = fields::FieldOffset(state, table, *cell.field, recordOfRow(row));
    if (!offset)
        return {cell.field->name, std::nullopt, {}};
    return BytesPlace(state, cell.field->name, *offset, fields::FieldLength(*cell.field));
}

recordkit::CellChoices RecordFieldsTable::choices(int row, int column) const {
    const CellField cell = fieldOf(row, column);
    if (!cell.field || cell.raw)
        return {};
    return fields::Choices(state, *cell.field);
}

recordkit::CellPlan RecordFieldsTable::plan(int row, int column, const QString& text) const {
    const CellField cell = fieldOf(row, column);
    if (!cell.field || cell.raw) {
        if (table.rows == fields::Rows::PerField && column == 1)
            return ShownOnly(this->cell(row, column), text,
                             QStringLiteral("row %1 is the field %2; fields cannot be renamed")
                                 .arg(numberOfRow(row).value_or(row))
                                 .arg(tablefiles::Quoted(this->cell(row, column))));
        return shownOnly(row, column, text);
    }
    const fields::Field& field = *cell.field;
    const int record = recordOfRow(row);
    const auto stored = fields::ReadValue(state, table, field, record);
    if (!stored)
        return Refused(noRow(record));
    // A cell as the export wrote it changes nothing, whatever its list holds; so does the stored
    // number itself.
    if (text == fields::ValueText(state, field, *stored) ||
        text == fields::ValueText(before, field, *stored) ||
        tablefiles::PlainNumber(text) == std::optional<int>(static_cast<int>(*stored)))
        return {};
    const fields::CellValue value = fields::ValueFromText(state, field, text);
    if (!value.refusal.isEmpty())
        return Refused(value.refusal);
    if (value.value == *stored)
        return {};
    auto writes = fields::ValueWrites(state, table, field, record, value.value);
    if (!writes)
        return Refused(noRow(record));
    return {{}, std::move(*writes)};
}

} // namespace halvard
