#pragma once
// The table both programs' compare windows show: rows of text cells, one column sorted as
// numbers (record numbers, byte offsets), the rest as text, filtered by a text found in any
// column. No game knows about it.

#include <QList>
#include <QString>
#include <QStringList>

class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class QTableView;

namespace desktop {

// Sets `view` up to show `rows` through the filter model it returns (owned by `view`): read
// only, whole rows selected one at a time, one line of text a row, Tab leaving the table, and
// the rows in their given order until a heading is clicked.
QSortFilterProxyModel* ShowSortableRows(QTableView* view, QStandardItemModel* rows);

// A row of `cells`; the cell in `numberColumn` sorts by `sortNumber`. Each cell's tooltip is
// `toolTip`, or the cell's own text when `toolTip` is empty.
QList<QStandardItem*> SortableRow(const QStringList& cells, int numberColumn, qint64 sortNumber,
                                  const QString& toolTip);

} // namespace desktop
