#pragma once
// The grid's model: the rows of one Table, one row per record and one column per export column,
// read on demand. Nothing of the table is copied but the row last read, so a table of any size
// shows at once and a change made elsewhere shows as soon as the rows are read again; every store
// and every refresh forgets that row.
//
// A cell shows the export's text, its tooltip names the field, its offset and its bytes, and it
// is editable unless the table says it is ReadOnly. A text stored in a cell goes to the store the
// program gives, which writes the table's plan its own way (HalvardEdit's undo steps, Mirelle's
// in-place writes) and answers the refusal, or nothing when the value was stored.

#include "Table.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace recordkit {

class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Stores `text` in the cell; the refusal, with the import's wording, or empty when stored.
    using Store = std::function<QString(Table& table, int row, int column, const QString& text)>;

    enum Role {
        // What a heading click sorts by: the number, in a column whose every filled cell is a
        // number, else the text.
        SortRole = Qt::UserRole,
        EditorRole,  // the cell's CellEditor, as an int
        ChoicesRole, // QStringList: the entries a List or Flags cell offers
    };

    explicit TableModel(Store store, QObject* parent = nullptr);

    // Shows `table` (none: nothing); it must outlive the model or the next setTable.
    void setTable(Table* table);
    Table* table() const { return shown; }
    // Whether the "(raw)" columns beside the decoded values, their stored numbers, are shown.
    void setRawShown(bool rawShown);
    bool rawShown() const { return withRaw; }
    // The table column a model column shows.
    int tableColumn(int column) const { return columnsShown.at(column); }

    // The bytes may have changed under the table (an undo, another window's store): every cell
    // is read again, and the rows are counted again.
    void refresh();

    // "Level: 0x01F0A2, bytes 1F", or the field alone for a cell that stands for no bytes.
    QString cellTip(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Hands the text to the store; false, changing nothing, when it refuses (see `refused`).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The store refused `text` in the cell, for `reason`.
    void refused(const QString& reason);
    // A text was stored in the cell (table row, table column).
    void stored(int row, int column);

private:
    void takeTable();
    bool holds(const QModelIndex& index) const;
    bool besideItsValue(const QString& heading) const;
    const QString& cellText(int row, int column) const;
    QVariant sortKey(int row, int column) const;

    Store store;
    Table* shown = nullptr;
    bool withRaw = false;
    QStringList headings;          // every column of the table
    std::vector<int> columnsShown; // the table column of each model column
    int rows = 0;                  // counted at setTable and refresh, as the view was told
    // The row read last.
    mutable int cachedRow = -1;
    mutable QStringList cachedCells;
    // The sort keys of the column sorted by last, a number or a text per row.
    mutable int keyedColumn = -1;
    mutable std::vector<QVariant> keys;
};

} // namespace recordkit
