/*
 * Lists the differences between two ROMs in a table that can be sorted and filtered, and reports
 * the record behind a row the user activates. Fill puts the field differences into the model
 * `rows` first and the other byte ranges after them. The view looks at that model through the
 * proxy `shown`, which does the filtering while the model's own order stays put. ChooseRow relies
 * on that order: it maps a row back to the model and uses its number as an index into `fields`.
 */
#include "CompareWindow.h"

#include "core/FieldTables.h"
#include "forms/FrameControls.h"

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

namespace mirelle {

namespace {

// Counted from 0, so this is the second column; SortableRow gets it along with the record number
// or the first offset of a range.
constexpr int kRecordColumn = 1;

QString OtherBytesToolTip(const ByteRange& range) {
    return QStringLiteral("%1 bytes from %2 to %3 differ outside every field")
        .arg(range.Count())
        .arg(HexOffset(range.first), HexOffset(range.last));
}

} // namespace

CompareWindow::CompareWindow(const QString& pathA, const QString& pathB,
                             const RomDifferences& differences, QWidget* parent)
    : QWidget(parent, Qt::Window), fields(differences.fields) {
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(QStringLiteral("Compare With %1").arg(QFileInfo(pathB).fileName()));
    setAttribute(Qt::WA_DeleteOnClose);

    // Both paths go into one arg() call, which fills them in a single pass; with two calls in a
    // row, a "%2" inside the first path would be taken for a placeholder.
    FilesLBL =
        Named(new QLabel(QStringLiteral("A: %1 (the open ROM)\nB: %2")
                             .arg(QDir::toNativeSeparators(pathA), QDir::toNativeSeparators(pathB)),
                         this),
              "FilesLBL");
    FilterLBL = Named(new QLabel(QStringLiteral("&Filter:"), this), "FilterLBL");
    FilterTXT = Named(new QLineEdit(this), "FilterTXT");
    FilterTXT->setPlaceholderText(QStringLiteral("Text in any column"));
    FilterTXT->setClearButtonEnabled(true);
    FilterTXT->setAccessibleName(QStringLiteral("Filter"));
    FilterLBL->setBuddy(FilterTXT);

    DifferencesTBL = Named(new QTableView(this), "DifferencesTBL");
    DifferencesTBL->setAccessibleName(QStringLiteral("Differences"));
    rows = new QStandardItemModel(this);
    // The rows keep the compare's order (table by table, record by record) until a heading is
    // clicked.
    shown = desktop::ShowSortableRows(DifferencesTBL, rows);
    // The rows must be in before the columns are fitted to their content and before ShowCount
    // reads the totals.
    Fill(differences);
    DifferencesTBL->resizeColumnsToContents();

    CountLBL = Named(new QLabel(this), "CountLBL");
    CloseCMD = Named(new QPushButton(QStringLiteral("&Close"), this), "CloseCMD");

    // Slots run in the order they were connected: the proxy takes the new filter first, so
    // ShowCount then counts the rows that remain.
    connect(FilterTXT, &QLineEdit::textChanged, shown,
            &QSortFilterProxyModel::setFilterFixedString);
    connect(FilterTXT, &QLineEdit::textChanged, this, &CompareWindow::ShowCount);
    connect(DifferencesTBL, &QAbstractItemView::activated, this, &CompareWindow::ChooseRow);
    connect(CloseCMD, &QPushButton::clicked, this, &QWidget::close);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(FilterLBL);
    filterRow->addWidget(FilterTXT, 1);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(CountLBL, 1);
    bottomRow->addWidget(CloseCMD);
    auto* column = new QVBoxLayout(this);
    column->addWidget(FilesLBL);
    column->addLayout(filterRow);
    column->addWidget(DifferencesTBL, 1);
    column->addLayout(bottomRow);
    SetTabOrder({FilterTXT, DifferencesTBL, CloseCMD});
    ShowCount();
    resize(960, 540);
}

void CompareWindow::Fill(const RomDifferences& differences) {
    const std::vector<QStringList> cells = DifferenceRows(differences);
    rows->setHorizontalHeaderLabels(cells.front());
    // Entry 0 of `cells` holds the headings, so the data starts at 1, and the counter runs on
    // through both loops. With two fields and one range, entries 1 and 2 are fields and 3 is the
    // range, standing in model rows 0, 1 and 2.
    std::size_t row = 1;
    for (const FieldDifference& field : differences.fields)
        rows->appendRow(desktop::SortableRow(cells.at(row++), kRecordColumn, field.record, {}));
    for (const ByteRange& range : differences.otherBytes)
        rows->appendRow(desktop::SortableRow(cells.at(row++), kRecordColumn, range.first,
                                             OtherBytesToolTip(range)));
}

void CompareWindow::ShowCount() {
    // The test looks at the model, not the proxy, so a filter that matches nothing reads "0 of 12
    // differences shown" and does not claim equal ROMs.
    if (rows->rowCount() == 0) {
        CountLBL->setText(QStringLiteral("The two ROMs hold the same bytes."));
        return;
    }
    CountLBL->setText(
        QStringLiteral("%1 of %2 differences shown").arg(shown->rowCount()).arg(rows->rowCount()));
}

void CompareWindow::ChooseRow(const QModelIndex& index) {
    const std::size_t row = static_cast<std::size_t>(shown->mapToSource(index).row());
    // Rows past the fields are byte ranges, which belong to no record, so activating one emits
    // nothing: with three fields, row 2 is the last that does. An invalid index has row -1, which
    // turns into a huge unsigned number and fails the test as well.
    if (row < fields.size())
        emit RecordChosen(fields[row].table, fields[row].record);
}

} // namespace mirelle
