/*
 * Shows the differences between two files as a table that can be sorted and filtered. The
 * constructor builds the controls and copies the field differences, and Fill turns the whole
 * comparison into rows of a source model. A proxy model sits between that source and the view, so
 * sorting and filtering leave the source rows where they are. An activated row can therefore be
 * mapped back to its source row, whose number is also its index in the copied fields.
 */
#include "CompareWindow.h"

#include "DifferencesTable.h"

#include <Offsets.h>

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace desktop {

namespace {

// Both kinds of row sort by a number in this column: a field by its record, a byte range by its
// first offset, so record 5 comes before a range that starts at 512.
constexpr int kRecordColumn = 1;

template <typename T> T* Named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QString OtherBytesToolTip(const recordkit::ByteRange& range) {
    const QString first = recordkit::HexOffset(range.first);
    const QString last = recordkit::HexOffset(range.last);
    if (range.movedFrom)
        return QStringLiteral("%1 bytes from %2 to %3 hold what A holds from %4 on: moved, not "
                              "changed")
            .arg(range.count())
            .arg(first, last, recordkit::HexOffset(*range.movedFrom));
    return QStringLiteral("%1 bytes from %2 to %3 differ outside every field")
        .arg(range.count())
        .arg(first, last);
}

} // namespace

CompareWindow::CompareWindow(const QString& pathA, const QString& pathB,
                             const recordkit::Differences& differences, const Names& names,
                             QWidget* parent)
    : QWidget(parent, names.ownWindow ? Qt::Window : Qt::WindowFlags()), file(names.file),
      size(names.size), fields(differences.fields) {
    setObjectName(QStringLiteral("CompareWindow"));
    // Only a window of its own deletes itself on closing; a pointer to it must not be used after
    // that.
    if (names.ownWindow)
        setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Compare With %1").arg(QFileInfo(pathB).fileName()));

    filesLabel = Named(
        new QLabel(QStringLiteral("A: %1 (the open %2)\nB: %3")
                       .arg(QDir::toNativeSeparators(pathA), file, QDir::toNativeSeparators(pathB)),
                   this),
        names.files);
    filterLabel = Named(new QLabel(QStringLiteral("&Filter:"), this), names.filterLabel);
    filterBox = Named(new QLineEdit(this), names.filter);
    filterBox->setPlaceholderText(QStringLiteral("Text in any column"));
    filterBox->setClearButtonEnabled(true);
    filterBox->setAccessibleName(QStringLiteral("Filter"));
    filterLabel->setBuddy(filterBox);

    table = Named(new QTableView(this), names.table);
    table->setAccessibleName(QStringLiteral("Differences"));
    rows = new QStandardItemModel(this);
    // The rows keep the compare's order (table by table, record by record) until a heading is
    // clicked.
    shown = ShowSortableRows(table, rows);
    // The rows go in before the columns are sized, since the widths come from the contents.
    Fill(differences);
    table->resizeColumnsToContents();

    countLabel = Named(new QLabel(this), names.count);
    closeButton = Named(new QPushButton(QStringLiteral("&Close"), this), names.close);

    connect(filterBox, &QLineEdit::textChanged, shown,
            &QSortFilterProxyModel::setFilterFixedString);
    // Connected after the filter because Qt calls slots in the order of their connection: the
    // count is then taken from rows already filtered.
    connect(filterBox, &QLineEdit::textChanged, this, &CompareWindow::ShowCount);
    connect(table, &QAbstractItemView::activated, this, &CompareWindow::ChooseRow);
    connect(closeButton, &QPushButton::clicked, this, &CompareWindow::CloseWindow);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filterBox, 1);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(countLabel, 1);
    bottomRow->addWidget(closeButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(filesLabel);
    column->addLayout(filterRow);
    column->addWidget(table, 1);
    column->addLayout(bottomRow);
    setTabOrder(filterBox, table);
    setTabOrder(table, closeButton);
    ShowCount();
    if (names.ownWindow)
        resize(size);
}

void CompareWindow::Fill(const recordkit::Differences& differences) {
    const std::vector<QStringList> cells = recordkit::DifferenceRows(differences);
    rows->setHorizontalHeaderLabels(cells.front());
    // Row 0 of the cells holds the headings. With two fields and one byte range, the fields take
    // rows 1 and 2 and the range row 3, which become model rows 0, 1 and 2.
    std::size_t row = 1;
    for (const recordkit::FieldDifference& field : differences.fields)
        rows->appendRow(SortableRow(cells.at(row++), kRecordColumn, field.record, {}));
    for (const recordkit::ByteRange& range : differences.otherBytes)
        rows->appendRow(
            SortableRow(cells.at(row++), kRecordColumn, range.first, OtherBytesToolTip(range)));
}

void CompareWindow::ShowCount() {
    // Asks the source model, not the filtered one: a filter that hides all of 12 differences gives
    // "0 of 12 differences shown", not the message for equal files.
    if (rows->rowCount() == 0) {
        countLabel->setText(QStringLiteral("The two %1s hold the same bytes.").arg(file));
        return;
    }
    countLabel->setText(
        QStringLiteral("%1 of %2 differences shown").arg(shown->rowCount()).arg(rows->rowCount()));
}

void CompareWindow::ChooseRow(const QModelIndex& index) {
    // The view's row number changes with sorting and filtering, so it is mapped to the source
    // first. With two fields, source row 1 is fields[1], while row 2 is a byte range and fails the
    // size test.
    const auto row = static_cast<std::size_t>(shown->mapToSource(index).row());
    if (row < fields.size() && fields[row].inA)
        emit RecordChosen(fields[row].table, fields[row].record, fields[row].recordName);
}

// Inside a main window's frame, the frame closes, never the main window around it.
void CompareWindow::CloseWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace desktop
