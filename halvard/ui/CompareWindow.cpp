/*
 * Fills a table once with the differences between two images and lets the user filter, sort and
 * choose from it. The differences become text rows in a source model; a proxy over that model
 * sorts and filters what the table shows, so a row's place on screen and its place in the model
 * can differ. Choosing a row goes back through the proxy to the stored field list, and a signal
 * carries that field's record out.
 */
#include "CompareWindow.h"

#include "forms/FormHelpers.h"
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

#include <DifferencesTable.h>

namespace halvard {

namespace {

constexpr int kRecordColumn = 1;

QString OtherBytesToolTip(const ByteRange& range, const QString& offsets) {
    return QStringLiteral("%1 bytes (%2) differ outside every field")
        .arg(range.Count())
        .arg(offsets);
}

} // namespace

// The field list is copied, so choosing a row still works after the caller's differences are gone.
CompareWindow::CompareWindow(const QString& pathA, const QString& pathB,
                             const RomDifferences& differences, QWidget* parent)
    : QWidget(parent), fields(differences.fields) {
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(QStringLiteral("Compare With %1").arg(QFileInfo(pathB).fileName()));

    // One arg call with both paths fills the markers in a single pass, so a path that itself
    // contains "%2" stays as it is.
    lblFiles =
        Named<QLabel>(this, QStringLiteral("lblFiles"),
                      QStringLiteral("A: %1 (the open image)\nB: %2")
                          .arg(QDir::toNativeSeparators(pathA), QDir::toNativeSeparators(pathB)));
    lblFilter = Named<QLabel>(this, QStringLiteral("lblFilter"), QStringLiteral("&Filter:"));
    txtFilter = Named<QLineEdit>(this, QStringLiteral("txtFilter"));
    txtFilter->setPlaceholderText(QStringLiteral("Text in any column"));
    txtFilter->setClearButtonEnabled(true);
    txtFilter->setAccessibleName(QStringLiteral("Filter"));
    // The buddy makes Alt+F in the label move the focus to the filter box.
    lblFilter->setBuddy(txtFilter);

    tblDifferences = Named<QTableView>(this, QStringLiteral("tblDifferences"));
    tblDifferences->setAccessibleName(QStringLiteral("Differences"));
    rows = new QStandardItemModel(this);
    // The rows keep the compare's order (table by table, record by record) until a heading is
    // clicked.
    shown = desktop::ShowSortableRows(tblDifferences, rows);
    fill(differences);
    tblDifferences->resizeColumnsToContents();

    lblCount = Named<QLabel>(this, QStringLiteral("lblCount"));
    cmdClose = Named<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    connect(txtFilter, &QLineEdit::textChanged, shown,
            &QSortFilterProxyModel::setFilterFixedString);
    // Connected after the filter itself: Qt runs slots in connection order, so the count is taken
    // from rows already filtered.
    connect(txtFilter, &QLineEdit::textChanged, this, &CompareWindow::showCount);
    connect(tblDifferences, &QAbstractItemView::activated, this, &CompareWindow::chooseRow);
    // Closes this window's frame in the main window, never the main window itself.
    connect(cmdClose, &QPushButton::clicked, this, [this] { CloseEditorWindow(this); });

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
    // No filter text has changed yet, so the first count has to be asked for here, once the label
    // and rows exist.
    showCount();
}

// Appends without clearing, so it is meant to run once, after the model is made. Fields must go in
// before other bytes, as chooseRow relies on it.
void CompareWindow::fill(const RomDifferences& differences) {
    const std::vector<QStringList> cells = DifferenceRows(differences);
    rows->setHorizontalHeaderLabels(cells.front());
    // Entry 0 holds the headings. With two fields and one run, entries 1 and 2 become model rows 0
    // and 1, and entry 3 becomes row 2.
    std::size_t row = 1;
    for (const FieldDifference& field : differences.fields)
        rows->appendRow(desktop::SortableRow(cells.at(row++), kRecordColumn, field.record, {}));
    for (const ByteRange& range : differences.otherBytes) {
        const QStringList& cellsOfRun = cells.at(row++);
        rows->appendRow(
            desktop::SortableRow(cellsOfRun, kRecordColumn, range.first,
                                 OtherBytesToolTip(range, cellsOfRun.value(kRecordColumn))));
    }
}

void CompareWindow::showCount() {
    // Tests the unfiltered model: a filter that matches none of 5 rows gives "0 of 5", not this
    // message.
    if (rows->rowCount() == 0) {
        lblCount->setText(QStringLiteral("The two images hold the same bytes."));
        return;
    }
    lblCount->setText(
        QStringLiteral("%1 of %2 differences shown").arg(shown->rowCount()).arg(rows->rowCount()));
}

void CompareWindow::chooseRow(const QModelIndex& index) {
    // An invalid index has row -1, which the cast turns into a huge number that fails the test
    // below.
    const auto row = static_cast<std::size_t>(shown->mapToSource(index).row());
    if (row < fields.size())
        emit recordChosen(fields[row].table, fields[row].record, fields[row].recordName);
}

} // namespace halvard
