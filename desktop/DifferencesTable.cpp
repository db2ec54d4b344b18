#include "DifferencesTable.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

namespace desktop {

namespace {
// What a click on a heading sorts by.
constexpr int kSortRole = Qt::UserRole;
// Long lists of names would push the values out of sight.
constexpr int kWidestColumn = 320;
} // namespace

QSortFilterProxyModel* ShowSortableRows(QTableView* view, QStandardItemModel* rows) {
    auto* shown = new QSortFilterProxyModel(view);
    shown->setSourceModel(rows);
    shown->setFilterKeyColumn(-1);
    shown->setFilterCaseSensitivity(Qt::CaseInsensitive);
    shown->setSortRole(kSortRole);

    view->setModel(shown);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    // Tab moves on to the next control; the arrow keys move between cells.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    // Rows of one line of text, as a list has them, so that many show at once.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    view->horizontalHeader()->setMaximumSectionSize(kWidestColumn);
    view->horizontalHeader()->setStretchLastSection(true);
    return shown;
}

QList<QStandardItem*> SortableRow(const QStringList& cells, int numberColumn, qint64 sortNumber,
                                  const QString& toolTip) {
    QList<QStandardItem*> items;
    for (const QString& cell : cells) {
        auto* item = new QStandardItem(cell);
        item->setEditable(false);
        item->setData(cell, kSortRole);
        item->setToolTip(toolTip.isEmpty() ? cell : toolTip);
        items.append(item);
    }
    items[numberColumn]->setData(sortNumber, kSortRole);
    return items;
}

} // namespace desktop
