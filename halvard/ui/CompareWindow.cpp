#include "CompareWindow.h"

#include "forms/NamedControls.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace halvard {

namespace {

// What a click on a heading sorts by: record numbers and byte offsets as numbers, the rest as
// text.
constexpr int kSortRole = Qt::UserRole;
constexpr int kRecordColumn = 1;
// Long lists of classes would push the values out of sight.
constexpr int kWidestColumn = 320;

QList<QStandardItem*> RowItems(const QStringList& cells, qint64 sortNumber,
                               const QString& toolTip) {
    QList<QStandardItem*> items;
    for (const QString& cell : cells) {
        auto* item = new QStandardItem(cell);
        item->setEditable(false);
        item->setData(cell, kSortRole);
        item->setToolTip(toolTip.isEmpty() ? cell : toolTip);
        items.append(item);
    }
    items[kRecordColumn]->setData(sortNumber, kSortRole);
    return items;
}

QString OtherBytesToolTip(const ByteRange& range, const QString& offsets) {
    return QStringLiteral("%1 bytes (%2) differ outside every field")
        .arg(range.Count())
        .arg(offsets);
}

} // namespace

CompareWindow::CompareWindow(const QString& pathA, const QString& pathB,
                             const RomDifferences& differences, QWidget* parent)
    : QWidget(parent), fields(differences.fields) {
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(QStringLiteral("Compare With %1").arg(QFileInfo(pathB).fileName()));

    lblFiles =
        Named<QLabel>(this, QStringLiteral("lblFiles"),
                      QStringLiteral("A: %1 (the open image)\nB: %2")
                          .arg(QDir::toNativeSeparators(pathA), QDir::toNativeSeparators(pathB)));
    lblFilter = Named<QLabel>(this, QStringLiteral("lblFilter"), QStringLiteral("&Filter:"));
    txtFilter = Named<QLineEdit>(this, QStringLiteral("txtFilter"));
    txtFilter->setPlaceholderText(QStringLiteral("Text in any column"));
    txtFilter->setClearButtonEnabled(true);
    txtFilter->setAccessibleName(QStringLiteral("Filter"));
    lblFilter->setBuddy(txtFilter);

    rows = new QStandardItemModel(this);
    shown = new QSortFilterProxyModel(this);
    shown->setSourceModel(rows);
    shown->setFilterKeyColumn(-1);
    shown->setFilterCaseSensitivity(Qt::CaseInsensitive);
    shown->setSortRole(kSortRole);

    tblDifferences = Named<QTableView>(this, QStringLiteral("tblDifferences"));
    tblDifferences->setAccessibleName(QStringLiteral("Differences"));
    tblDifferences->setModel(shown);
    tblDifferences->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblDifferences->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblDifferences->setSelectionMode(QAbstractItemView::SingleSelection);
    tblDifferences->setWordWrap(false);
    // Tab moves on to the next control; the arrow keys move between cells.
    tblDifferences->setTabKeyNavigation(false);
    tblDifferences->verticalHeader()->hide();
    // Rows of one line of text, as a list has them, so that many show at once.
    tblDifferences->verticalHeader()->setDefaultSectionSize(tblDifferences->fontMetrics().height() +
                                                            6);
    // The rows keep the compare's order (table by table, record by record) until a heading is
    // clicked.
    tblDifferences->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tblDifferences->setSortingEnabled(true);
    tblDifferences->horizontalHeader()->setMaximumSectionSize(kWidestColumn);
    tblDifferences->horizontalHeader()->setStretchLastSection(true);
    fill(differences);
    tblDifferences->resizeColumnsToContents();

    lblCount = Named<QLabel>(this, QStringLiteral("lblCount"));
    cmdClose = Named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    connect(txtFilter, &QLineEdit::textChanged, shown,
            &QSortFilterProxyModel::setFilterFixedString);
    connect(txtFilter, &QLineEdit::textChanged, this, &CompareWindow::showCount);
    connect(tblDifferences, &QAbstractItemView::activated, this, &CompareWindow::chooseRow);
    // The window sits in the main window's frame: closing it closes its frame window.
    connect(cmdClose, &QPushButton::clicked, this, [this] { window()->close(); });

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(lblFilter);
    filterRow->addWidget(txtFilter, 1);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(lblCount, 1);
    bottomRow->addWidget(cmdClose);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblFiles);
    column->addLayout(filterRow);
    column->addWidget(tblDifferences, 1);
    column->addLayout(bottomRow);
    setTabOrder(txtFilter, tblDifferences);
    setTabOrder(tblDifferences, cmdClose);
    showCount();
}

void CompareWindow::fill(const RomDifferences& differences) {
    const std::vector<QStringList> cells = DifferenceRows(differences);
    rows->setHorizontalHeaderLabels(cells.front());
    std::size_t row = 1;
    for (const FieldDifference& field : differences.fields)
        rows->appendRow(RowItems(cells.at(row++), field.record, {}));
    for (const ByteRange& range : differences.otherBytes) {
        const QStringList& cellsOfRun = cells.at(row++);
        rows->appendRow(RowItems(cellsOfRun, range.first,
                                 OtherBytesToolTip(range, cellsOfRun.value(kRecordColumn))));
    }
}

void CompareWindow::showCount() {
    if (rows->rowCount() == 0) {
        lblCount->setText(QStringLiteral("The two images hold the same bytes."));
        return;
    }
    lblCount->setText(
        QStringLiteral("%1 of %2 differences shown").arg(shown->rowCount()).arg(rows->rowCount()));
}

void CompareWindow::chooseRow(const QModelIndex& index) {
    const auto row = static_cast<std::size_t>(shown->mapToSource(index).row());
    if (row < fields.size())
        emit recordChosen(fields[row].table, fields[row].record);
}

} // namespace halvard
