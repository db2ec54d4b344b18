/*
 * Lets the user settle the conflicts of a three-way merge by choosing a side for each row, then
 * hands the choices on together. The constructor fills a table from the conflicts; the buttons and
 * the table's keys both lead to Choose, which records a side, moves to the next open row and
 * refreshes the count. The choices are kept by row of the source model while the table shows a
 * sorting proxy, so a shown row number has to be mapped before it is used as an index.
 */
#include "MergeWindow.h"

#include "DifferencesTable.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace desktop {

namespace {

// Both count cells of a row from zero. The choice cell is appended behind those ConflictRows
// gives, so 7 is right only while that function gives seven cells a row; a column added there
// moves it.
constexpr int kRecordColumn = 1;
constexpr int kChoiceColumn = 7;

template <typename T> T* Named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QString ChoiceText(const std::optional<recordkit::Side>& choice) {
    if (!choice)
        return {};
    return *choice == recordkit::Side::Mine ? QStringLiteral("Mine") : QStringLiteral("Theirs");
}

// A row's number for sorting: the record's, or the first offset of a byte range.
qint64 SortNumber(const QString& record) {
    // The whole text is tried as a decimal number first; a range fails that because of its dash,
    // and its first part is then read as hexadecimal. "12" sorts as 12, "100-1FF" as 256.
    bool isNumber = false;
    const qint64 number = record.toLongLong(&isNumber);
    return isNumber ? number : record.section(u'-', 0, 0).toLongLong(nullptr, 16);
}

} // namespace

// `choices` starts with one empty entry per conflict, so a row counts as open until Choose fills
// it.
MergeWindow::MergeWindow(const QString& base, const QString& mine, const QString& theirs,
                         const std::vector<recordkit::Conflict>& conflicts, const Names& names,
                         QWidget* parent)
    : QWidget(parent, names.ownWindow ? Qt::Window : Qt::WindowFlags()), file(names.file),
      size(names.size), choices(conflicts.size()) {
    setObjectName(QStringLiteral("MergeWindow"));
    // Such a window is gone once closed, so a pointer to it must not be used after that.
    if (names.ownWindow)
        setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Merge With %1").arg(QFileInfo(theirs).fileName()));

    filesLabel =
        Named(new QLabel(QStringLiteral("Base: %1\nMine: %2 (the open %3)\nTheirs: %4")
                             .arg(QDir::toNativeSeparators(base), QDir::toNativeSeparators(mine),
                                  file, QDir::toNativeSeparators(theirs)),
                         this),
              names.files);
    table = Named(new QTableView(this), names.table);
    table->setAccessibleName(QStringLiteral("Conflicts"));
    rows = new QStandardItemModel(this);
    shown = ShowSortableRows(table, rows);
    // The first entry holds the headings, which is why the loop starts at 1. Entry r becomes
    // source row r - 1, and that row is the index into `choices`, so the rows have to come in the
    // order of the conflicts.
    std::vector<QStringList> cells = recordkit::ConflictRows(conflicts);
    rows->setHorizontalHeaderLabels(cells.front() << QStringLiteral("Choice"));
    for (std::size_t r = 1; r < cells.size(); ++r)
        rows->appendRow(SortableRow(cells[r] << QString(), kRecordColumn,
                                    SortNumber(cells[r][kRecordColumn]), {}));
    table->resizeColumnsToContents();
    // The filter sees a key before the table does; otherwise the view would use Space for its
    // selection and T for its search by typing.
    table->installEventFilter(this);

    countLabel = Named(new QLabel(this), names.count);
    keepMineButton = Named(new QPushButton(QStringLiteral("Keep &Mine"), this), names.keepMine);
    takeTheirsButton =
        Named(new QPushButton(QStringLiteral("Take &Theirs"), this), names.takeTheirs);
    applyButton = Named(new QPushButton(QStringLiteral("&Apply Merge"), this), names.apply);
    cancelButton = Named(new QPushButton(QStringLiteral("Cancel"), this), names.cancel);

    connect(keepMineButton, &QPushButton::clicked, this, [this] { Choose(recordkit::Side::Mine); });
    connect(takeTheirsButton, &QPushButton::clicked, this,
            [this] { Choose(recordkit::Side::Theirs); });
    connect(applyButton, &QPushButton::clicked, this, &MergeWindow::Apply);
    connect(cancelButton, &QPushButton::clicked, this, &MergeWindow::CloseWindow);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(keepMineButton);
    buttons->addWidget(takeTheirsButton);
    buttons->addWidget(countLabel, 1);
    buttons->addWidget(applyButton);
    buttons->addWidget(cancelButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(filesLabel);
    column->addWidget(table, 1);
    column->addLayout(buttons);
    setTabOrder(table, keepMineButton);
    setTabOrder(keepMineButton, takeTheirsButton);
    setTabOrder(takeTheirsButton, applyButton);
    setTabOrder(applyButton, cancelButton);
    // With -1 the search starts at the first shown row.
    PickNextOpenRow(-1);
    ShowCount();
    if (names.ownWindow)
        resize(size);
}

// In the table, Space keeps MINE's value and T takes THEIRS', as the buttons do.
bool MergeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_T) {
            Choose(key == Qt::Key_Space ? recordkit::Side::Mine : recordkit::Side::Theirs);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MergeWindow::Choose(recordkit::Side side) {
    const QModelIndex current = table->currentIndex();
    if (!current.isValid())
        return;
    // The user may have sorted the table, so shown row 0 can be source row 4; `choices` and `rows`
    // go by the source row, while PickNextOpenRow below takes the shown one.
    const int row = shown->mapToSource(current).row();
    choices[static_cast<std::size_t>(row)] = side;
    rows->item(row, kChoiceColumn)->setText(ChoiceText(side));
    PickNextOpenRow(current.row());
    ShowCount();
}

// The first row below `after` (as shown) without a choice, else the first such row above it.
void MergeWindow::PickNextOpenRow(int after) {
    const int count = shown->rowCount();
    // The modulo wraps the search past the end: with 5 rows and `after` 3 it tries 4, 0, 1, 2 and
    // last 3 itself. An empty table never enters the loop, so there is no division by zero, and
    // when no row is open the current one stays.
    for (int step = 1; step <= count; ++step) {
        const int row = (after + step) % count;
        const int source = shown->mapToSource(shown->index(row, 0)).row();
        if (!choices[static_cast<std::size_t>(source)]) {
            table->setCurrentIndex(shown->index(row, 0));
            return;
        }
    }
}

void MergeWindow::ShowCount() {
    // Counts the entries without a side. With no conflicts at all the count is 0, so Apply is
    // enabled and would emit an empty list.
    const auto open = std::count(choices.begin(), choices.end(), std::nullopt);
    applyButton->setEnabled(open == 0);
    countLabel->setText(
        open == 0
            ? QStringLiteral("Every conflict has its choice.")
            : QStringLiteral("%1 of %2 conflicts still to choose").arg(open).arg(choices.size()));
}

void MergeWindow::Apply() {
    // The sides are gathered in source order, whatever the table's sorting. One open row ends the
    // method without a signal, so receivers get a full list or nothing.
    std::vector<recordkit::Side> chosen;
    for (const std::optional<recordkit::Side>& choice : choices) {
        if (!choice)
            return;
        chosen.push_back(*choice);
    }
    emit MergeChosen(chosen);
}

// Inside a main window's frame, the frame closes, never the main window around it.
void MergeWindow::CloseWindow() {
    // QMdiSubWindow makes itself the parent of the widget it holds, so the parent's type tells
    // which of the two cases this is.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace desktop
