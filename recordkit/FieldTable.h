#pragma once
// A field table: records of one size, one row each, one or two columns per field, and every
// service written once on it. It implements Table, so that the export, the import, the compare
// and the grid take it beside the irregular tables.

#include "ByteSource.h"
#include "Conversions.h"
#include "Field.h"
#include "Table.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace recordkit {

// What a game gives the engine at run time: its bytes, its lists and its own conversions. A
// game derives its context from this, holding what its locators read (its open image's table
// offsets), and its locators and conversions cast the context back to it.
class Context {
public:
    virtual ~Context() = default;
    virtual const ByteSource& bytes() const = 0;
    virtual ByteSource& bytes() = 0;
    // The entries of a list by its name; empty for a list the game does not know.
    virtual const std::vector<Entry>& entries(const QString& list) const = 0;
    // The game's own conversion of that name; none for the built-in ones.
    virtual const Conversion* conversion(const QString& name) const = 0;
    // What an entry of the list is, as tooltips and refusals name it: "an item of the list".
    virtual QString entryText(const QString& list) const;
};

// Whether a table has a row per record with a column per field, or a row per field (fixed
// single values of the game, all in record 0).
enum class Rows { PerRecord, PerField };

struct FieldTableDeclaration {
    QString name;         // "items": the export's file is name + ".csv"
    QString numberColumn; // the first column: the record's (or the field's) number
    Rows rows = Rows::PerRecord;
    QString valueColumn; // Rows::PerField: the column of the fields' values
    std::vector<Field> fields;
    // The bytes from a record's start that must lie inside for its row to be shown.
    qint64 recordSize = 0;
    // Records are numbered 0 to count - 1; a row is shown for each one located inside.
    int (*count)(const Context& context) = nullptr;
    // Where record `number` starts; nothing when there is no such record. None: a table of
    // fixed places, its one record starting at offset 0 (its fields may still lie apart).
    std::optional<qint64> (*locate)(const Context& context, int number) = nullptr;
    // The name the row of record `number` shows.
    QString (*recordName)(const Context& context, int number) = nullptr;
    // Why a name column that differs from the record's name is refused; %1 is the name held,
    // quoted. Empty: "names cannot be changed here (the record has %1)".
    QString nameRefusal;
};

// The declaration's field of that name; throws std::logic_error when it has none (a misspelt
// name in the program, not in any file).
const Field& FieldNamed(const FieldTableDeclaration& table, const QString& name);

class FieldTable : public Table {
public:
    // Throws std::logic_error when a field names a conversion neither the context nor the
    // engine knows.
    FieldTable(const FieldTableDeclaration& declaration, Context& context);

    const FieldTableDeclaration& declaration() const { return table; }

    // Where the field's first byte lies for record `number`; nothing when there is no such
    // record or any byte the field (or, for a field of the record, the record) takes lies
    // outside the bytes.
    std::optional<qint64> fieldOffset(const Field& field, int number) const;
    std::optional<qint64> readValue(const Field& field, int number) const;
    // Stores the value in the field's bytes, every other bit as it was. False, writing nothing,
    // where the field has no offset or does not accept the value.
    bool writeValue(const Field& field, int number, qint64 value);
    // The field of record `number` as its cell shows it, and its stored number; empty where
    // the field has no offset.
    QString valueText(const Field& field, int number) const;
    QString rawText(const Field& field, int number) const;
    // The text read back as the field's window reads it, against the value record `number`
    // holds now.
    CellValue valueFromText(const Field& field, int number, const QString& text) const;
    // "0 to 255", "an item of the list", "shown only".
    QString acceptsText(const Field& field) const;
    // "Level: 0x1B1F31, 0 to 255"; without an offset only the name and what it takes.
    QString fieldTip(const Field& field, int number) const;

    // The record of each row in order (a table of a row per field: each row's field), found in
    // one pass: what the rows stand for while the bytes do not change.
    std::vector<int> rowRecords() const;
    // The plan for a cell of the row that shows record `number` (or field `number`), as plan()
    // gives it for that row, without finding the row's record again.
    CellPlan planRecord(int number, int column, const QString& text) const;
    // The row that shows record `number` (or field `number`), as row() gives it for that row,
    // without finding the row's record again.
    QStringList recordRow(int number) const;

    // Table
    QString name() const override { return table.name; }
    QStringList columns() const override;
    int rowCount() const override;
    QStringList row(int row) const override;
    CellPlace place(int row, int column) const override;
    CellChoices choices(int row, int column) const override;
    CellPlan plan(int row, int column, const QString& text) const override;
    QStringList numberCells() const override;
    std::vector<QStringList> exportRows() const override;
    std::vector<CellPlan> planRow(int row, const std::vector<int>& columns,
                                  const QStringList& texts) const override;
    std::vector<CellPlan> planRecordRow(int number, int row, const std::vector<int>& columns,
                                        const QStringList& texts) const override;

private:
    // What a column shows: the row's number, its name, or a field's value or stored number.
    struct ColumnOf {
        enum class Kind { Number, Name, Value, Raw } kind;
        int field = -1;
        bool editedRaw = false; // a field's only column, its stored number, is read back
    };

    const Conversion& conversionOf(const Field& field) const;
    std::optional<qint64> recordStart(int number) const;
    std::optional<qint64> locatedStart(int number) const;
    std::optional<qint64> fieldOffsetFrom(const Field& field, int number,
                                          std::optional<qint64> start) const;
    std::optional<qint64> readAt(const Field& field, qint64 offset) const;
    QString valueTextAt(const Field& field, qint64 offset) const;
    QString rawTextAt(const Field& field, qint64 offset) const;
    QString rawOfValue(const Field& field, qint64 value) const;
    std::vector<Write> writesAt(const Field& field, qint64 offset, qint64 value) const;
    std::vector<int> rowNumbers(int upTo) const;
    std::optional<int> numberOfRow(int row) const;
    ColumnOf columnOf(int column) const;
    const Field& fieldOfRow(int number, const ColumnOf& column) const;
    CellPlan planField(const Field& field, int number, bool raw, const QString& text) const;
    CellPlan planShownOnly(int index, const ColumnOf& column, int number,
                           const QString& text) const;

    const FieldTableDeclaration& table;
    Context& context;
    std::vector<const Conversion*> conversions; // one per field
    std::vector<ColumnOf> columnsOf;
};

} // namespace recordkit
