#include "TableModel.h"

#include "NumberText.h"
#include "Offsets.h"

namespace recordkit {

TableModel::TableModel(Store store, QObject* parent)
    : QAbstractTableModel(parent), store(std::move(store)) {}

void TableModel::setTable(Table* table) {
    beginResetModel();
    shown = table;
    takeTable();
    endResetModel();
}

void TableModel::setRawShown(bool rawShown) {
    if (rawShown == withRaw)
        return;
    beginResetModel();
    withRaw = rawShown;
    takeTable();
    endResetModel();
}

void TableModel::takeTable() {
    headings = shown ? shown->columns() : QStringList();
    rows = shown ? shown->rowCount() : 0;
    columnsShown.clear();
    for (int c = 0; c < headings.size(); ++c) {
        if (withRaw || !besideItsValue(headings[c]))
            columnsShown.push_back(c);
    }
    cachedRow = -1;
    keyedColumn = -1;
}

// A "(raw)" column with no value column beside it is its field's only cell (a byte shown as a
// check box, a number kept only for reading): it is shown whether the raw bytes are or not.
bool TableModel::besideItsValue(const QString& heading) const {
    static const QString suffix = QStringLiteral(" (raw)");
    return IsRawColumn(heading) && headings.contains(heading.chopped(suffix.size()));
}

void TableModel::refresh() {
    if (shown && shown->rowCount() != rows) {
        // Records came or went (a stat block added by an undo): the view is told anew.
        setTable(shown);
        return;
    }
    cachedRow = -1;
    keyedColumn = -1;
    if (rows > 0 && !columnsShown.empty())
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows;
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columnsShown.size());
}

const QString& TableModel::cellText(int row, int column) const {
    if (row != cachedRow) {
        cachedCells = shown->row(row);
        cachedRow = row;
    }
    static const QString none;
    return column < cachedCells.size() ? cachedCells[column] : none;
}

QVariant TableModel::sortKey(int row, int column) const {
    if (column != keyedColumn) {
        // A column sorts as numbers only when every filled cell is one; else "10" would come
        // before "9" in a column of levels, and a name column would sort by its digits.
        std::vector<QString> texts(static_cast<std::size_t>(rows));
        std::vector<std::optional<double>> numbers(texts.size());
        bool allNumbers = true;
        for (std::size_t r = 0; r < texts.size(); ++r) {
            texts[r] = cellText(static_cast<int>(r), column);
            if (texts[r].isEmpty())
                continue;
            numbers[r] = ParseDecimal(texts[r]);
            allNumbers = allNumbers && numbers[r].has_value();
        }
        // An empty cell has no key and sorts after every filled one.
        keys.assign(texts.size(), QVariant());
        for (std::size_t r = 0; r < texts.size(); ++r) {
            if (allNumbers && numbers[r])
                keys[r] = *numbers[r];
            else if (!allNumbers && !texts[r].isEmpty())
                keys[r] = texts[r];
        }
        keyedColumn = column;
    }
    return keys[static_cast<std::size_t>(row)];
}

QString TableModel::cellTip(const QModelIndex& index) const {
    const CellPlace place = shown->place(index.row(), tableColumn(index.column()));
    const QString field =
        place.field.isEmpty() ? headings[tableColumn(index.column())] : place.field;
    if (!place.offset)
        return field;
    return QStringLiteral("%1: %2, bytes %3")
        .arg(field, HexOffset(*place.offset), HexBytes(place.raw));
}

// Asked for every role of every cell the view paints: the bounds are checked plainly, without
// the model's own checks, which ask the view's questions again.
bool TableModel::holds(const QModelIndex& index) const {
    return shown && index.isValid() && index.row() < rows &&
           index.column() < static_cast<int>(columnsShown.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!holds(index))
        return {};
    const int column = columnsShown[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cellText(index.row(), column);
    case Qt::ToolTipRole:
        return cellTip(index);
    case SortRole:
        return sortKey(index.row(), column);
    case EditorRole:
        return static_cast<int>(shown->choices(index.row(), column).editor);
    case ChoicesRole:
        return shown->choices(index.row(), column).choices;
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return headings[tableColumn(section)];
    // The first click on a heading sorts from the smallest up.
    if (role == Qt::InitialSortOrderRole)
        return static_cast<int>(Qt::AscendingOrder);
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!holds(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (shown->choices(index.row(), tableColumn(index.column())).editor != CellEditor::ReadOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    const int column = tableColumn(index.column());
    const QString refusal = store(*shown, row, column, value.toString());
    if (!refusal.isEmpty()) {
        emit refused(refusal);
        return false;
    }
    // One store may change other cells too (a raw column, a name another row shows).
    refresh();
    emit stored(row, column);
    return true;
}

} // namespace recordkit
