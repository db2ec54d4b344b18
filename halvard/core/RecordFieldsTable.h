#pragma once
// A field table of FieldTables.h as a table: its rows and columns are the export's, each value
// cell is placed at its field's bytes and planned as the field's window takes a text; the
// record's number and name and the "(raw)" cells only show what the image holds.

#include "FieldTables.h"
#include "ImageTable.h"

#include <optional>
#include <vector>

namespace halvard {

class RecordFieldsTable : public ImageTable {
public:
    RecordFieldsTable(const fields::RecordTable& table, const EditorState& state,
                      const EditorState* shownBefore = nullptr);

    const fields::RecordTable& fields() const { return table; }

    QString name() const override;
    QStringList columns() const override { return header; }
    // Finds the records (or fields) whose bytes lie inside the image, a row each; the other
    // calls take the rows as the last rowCount() found them.
    int rowCount() const override;
    QStringList row(int row) const override;
    recordkit::CellPlace place(int row, int column) const override;
    recordkit::CellChoices choices(int row, int column) const override;
    recordkit::CellPlan plan(int row, int column, const QString& text) const override;

    // A table with a row per field reads its fields' names back too: they cannot be changed.
    bool readBack(int column) const override;
    int recordCount() const override;
    std::optional<int> rowOfRecord(int number) const override;
    QString noRow(int number) const override;

private:
    // The field a cell shows and whether it is the stored number beside the value; no field for
    // the number and name columns.
    struct CellField {
        const fields::Field* field = nullptr;
        bool raw = false;
    };
    CellField fieldOf(int row, int column) const;
    // The record of row `row` (for a table with a row per field, the field's number).
    std::optional<int> numberOfRow(int row) const;
    // The record the field's bytes belong to: the row's record, or record 0 for a row per field.
    int recordOfRow(int row) const;

    const fields::RecordTable& table;
    QStringList header;
    std::vector<CellField> columnFields; // Rows::PerRecord: one per column
    mutable std::vector<int> rowNumbers;
    mutable bool rowsFound = false;
};

} // namespace halvard
