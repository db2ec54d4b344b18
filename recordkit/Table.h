#pragma once
// A table as both programs show, export, import, compare and edit it in the grid: rows of text
// cells under the export's column names, each cell placed in the file, and the plan for
// storing a typed text in one cell. Field tables and the irregular tables (stat blocks, shops,
// promotions, name tables) alike implement this, so that everything done with tables is written
// once on it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace recordkit {

// Bytes a plan puts into the file.
struct Write {
    qint64 offset = 0;
    QByteArray bytes;
    bool operator==(const Write&) const = default;
};

// What storing a text in a cell does: why it is refused, or the bytes it writes (none when the
// cell already holds that value, or reads as the export wrote it).
struct CellPlan {
    QString refusal; // empty when the text is accepted
    std::vector<Write> writes;
    // Refused only because the cell shows what nothing here writes (a field another command
    // writes, a value nobody knows, a name this table cannot change), while the text is one the
    // cell could show: an import leaves it as the file holds it and names it, the grid refuses.
    bool shownOnly = false;
    bool accepted() const { return refusal.isEmpty(); }
};

// The plan of a shown-only cell whose text differs from what it holds.
CellPlan ShownOnlyDiffers(const QString& refusal);

// Where a cell's value lies: the field it shows, the file offset of its first byte and its
// bytes as stored. No offset for a cell that stands for no bytes (a record's number, a name
// kept apart from the image until it is saved).
struct CellPlace {
    QString field;
    std::optional<qint64> offset;
    QByteArray raw;
};

// How a cell is edited where it stands.
enum class CellEditor {
    ReadOnly, // shown only, computed, or a "(raw)" column: the import does not read it
    Number,   // a text field, read by the typed-number rule
    List,     // a drop-down of `choices`, one of which the cell holds
    Flags,    // a checkable list of `choices`; the cell holds the ticked ones joined by "; "
    Text,     // a text field (a name)
};

struct CellChoices {
    CellEditor editor = CellEditor::ReadOnly;
    QStringList choices; // List and Flags: the entries as the cell names them
};

class Table {
public:
    virtual ~Table() = default;

    // The export's file name without ".csv": "items", "monsters", "items-weapons".
    virtual QString name() const = 0;
    // The export's first line.
    virtual QStringList columns() const = 0;
    virtual int rowCount() const = 0;
    // Row `row` as the export writes it, as long as columns().
    virtual QStringList row(int row) const = 0;

    virtual CellPlace place(int row, int column) const = 0;
    virtual CellChoices choices(int row, int column) const = 0;
    // The plan for `text` in the cell, checked as the window that edits the field checks it and
    // refused with the import's wording. A cell whose editor is ReadOnly accepts only the text it
    // holds, with no writes.
    virtual CellPlan plan(int row, int column, const QString& text) const = 0;

    // The first cell of each row: the record's number.
    QString cell(int row, int column) const { return this->row(row).value(column); }
    // The row whose first cell is `number`; nothing when no row has it.
    std::optional<int> rowOfNumber(const QString& number) const;
    // The first cell of every row, in order: the records' numbers. A table whose row() finds its
    // row's record anew finds them all in one pass.
    virtual QStringList numberCells() const;
    // Every row, the columns first: the export's file. A table whose row() finds its row's
    // record anew each time builds them all in one pass.
    virtual std::vector<QStringList> exportRows() const;
    // The plans for `texts[column]` in each of `columns` of row `row`, as plan() gives each. A
    // table that finds a row's record or bytes anew for every cell finds them once for the row.
    virtual std::vector<CellPlan> planRow(int row, const std::vector<int>& columns,
                                          const QStringList& texts) const;
    // planRow for row `row`, whose first cell is `number` (as numberCells gives it): a table that
    // would find the row's record again plans from the number.
    virtual std::vector<CellPlan> planRecordRow(int number, int row,
                                                const std::vector<int>& columns,
                                                const QStringList& texts) const {
        (void)number;
        return planRow(row, columns, texts);
    }
};

// Whether a column only shows the stored number beside a decoded value: "Type (raw)".
bool IsRawColumn(const QString& column);
// Whether an import reads column `column` of a file with these columns: not a "(raw)" column
// beside the value it stands for, which only shows the stored number; a field's only column is
// read even where it is one.
bool IsReadBackColumn(const QStringList& columns, qsizetype column);

} // namespace recordkit
