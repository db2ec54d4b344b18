#pragma once
// A field table of FieldTables.h as the engine shows it (recordkit::FieldTable), with what the
// import asks of every table of the image: its rows are the export's, each value cell is placed
// at its field's bytes and planned as the field's window takes a text; the record's number and
// name and the "(raw)" cells only show what the image holds.

#include "FieldTables.h"
#include "ImageTable.h"

#include <optional>
#include <vector>

namespace halvard {

class RecordFieldsTable : public ImageTable {
public:
    RecordFieldsTable(const fields::RecordTable& table, const EditorState& state,
                      const EditorState* shownBefore = nullptr);
    // The engine's table keeps the context it was made with.
    RecordFieldsTable(const RecordFieldsTable&) = delete;
    RecordFieldsTable& operator=(const RecordFieldsTable&) = delete;

    QString name() const override { return fields.name(); }
    QStringList columns() const override { return fields.columns(); }
    // Finds the records (or fields) whose bytes lie inside the image, as the engine's rows do;
    // row and rowOfRecord take them as the last rowCount() found them.
    int rowCount() const override;
    QStringList row(int row) const override;
    recordkit::CellPlace place(int row, int column) const override {
        return fields.place(row, column);
    }
    recordkit::CellChoices choices(int row, int column) const override {
        return fields.choices(row, column);
    }
    recordkit::CellPlan plan(int row, int column, const QString& text) const override {
        return fields.plan(row, column, text);
    }
    std::vector<QStringList> exportRows() const override { return fields.exportRows(); }
    std::vector<recordkit::CellPlan> planRow(int row, const std::vector<int>& columns,
                                             const QStringList& texts) const override {
        return fields.planRow(row, columns, texts);
    }
    std::vector<recordkit::CellPlan> planRecordRow(int number, int row,
                                                   const std::vector<int>& columns,
                                                   const QStringList& texts) const override;

    // A table with a row per field reads its fields' names back too: they cannot be changed.
    bool readBack(int column, const QString& name) const override;
    int recordCount() const override;
    std::optional<int> rowOfRecord(int number) const override;
    QString noRow(int number) const override;

private:
    bool hasRow(int number) const;

    const fields::RecordTable& table;
    ImageContext context;
    recordkit::FieldTable fields;
    mutable std::vector<int> rowNumbers;
    mutable bool rowsFound = false;
};

} // namespace halvard
