#include "TableGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace desktop {

using recordkit::CellEditor;
using recordkit::TableModel;

namespace {

// Long lists of names would push the values out of sight.
constexpr int kWidestColumn = 280;
// A column is made as wide as its heading and its widest cell among the first rows.
constexpr int kMeasuredRows = 200;
// How the ticked entries of a flags cell are joined, as the export writes them.
const QString kFlagsSeparator = QStringLiteral("; ");

CellEditor EditorOf(const QModelIndex& index) {
    return static_cast<CellEditor>(index.data(TableModel::EditorRole).toInt());
}

// Edits a cell with the control its kind asks for, and hands the text on to the model.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const QStringList choices = index.data(TableModel::ChoicesRole).toStringList();
        switch (EditorOf(index)) {
        case CellEditor::List: {
            auto* box = new QComboBox(parent);
            box->setObjectName(QStringLiteral("cboCell"));
            box->addItems(choices);
            box->setMaxVisibleItems(20);
            return box;
        }
        case CellEditor::Flags: {
            auto* list = new QListWidget(parent);
            list->setObjectName(QStringLiteral("lstCell"));
            for (const QString& choice : choices) {
                auto* item = new QListWidgetItem(choice, list);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            return list;
        }
        case CellEditor::Number:
        case CellEditor::Text: {
            auto* line = new QLineEdit(parent);
            line->setObjectName(QStringLiteral("txtCell"));
            line->setFrame(false);
            return line;
        }
        case CellEditor::ReadOnly:
            break;
        }
        return nullptr;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
        } else if (auto* list = qobject_cast<QListWidget*>(editor)) {
            const QStringList ticked = text.split(kFlagsSeparator, Qt::SkipEmptyParts);
            for (int i = 0; i < list->count(); ++i) {
                QListWidgetItem* item = list->item(i);
                item->setCheckState(ticked.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
            }
            list->setCurrentRow(0);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(text);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // Nothing picked (a value none of the entries names) stores nothing.
            if (box->currentIndex() >= 0)
                model->setData(index, box->currentText());
        } else if (auto* list = qobject_cast<QListWidget*>(editor)) {
            QStringList ticked;
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->checkState() == Qt::Checked)
                    ticked.append(list->item(i)->text());
            }
            model->setData(index, ticked.join(kFlagsSeparator));
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            model->setData(index, line->text());
        }
    }

    // A drop-down is as wide as its widest entry, and a list of ticks shows every entry it can
    // below the cell; both stay inside the table's view.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        QRect place = option.rect;
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            place.setWidth(qMax(place.width(), box->sizeHint().width()));
        } else if (auto* list = qobject_cast<QListWidget*>(editor); list && list->count() > 0) {
            const int frame = 2 * list->frameWidth();
            place.setWidth(qMax(place.width(), list->sizeHintForColumn(0) + frame +
                                                   list->verticalScrollBar()->sizeHint().width()));
            place.setHeight(list->sizeHintForRow(0) * list->count() + frame);
        }
        const QRect room = editor->parentWidget()->rect();
        place.setWidth(qMin(place.width(), room.width()));
        place.setHeight(qMin(place.height(), room.height()));
        if (place.bottom() > room.bottom())
            place.moveBottom(room.bottom());
        if (place.right() > room.right())
            place.moveRight(room.right());
        place.moveTopLeft(QPoint(qMax(place.left(), room.left()), qMax(place.top(), room.top())));
        editor->setGeometry(place);
    }
};

} // namespace

TableGrid::TableGrid(Tables tables, Store store, Tell tell, QWidget* parent)
    : QWidget(parent), tables(std::move(tables)), tell(std::move(tell)),
      model(new TableModel(std::move(store), this)), rows(new QSortFilterProxyModel(this)),
      cboTable(new QComboBox(this)), txtFilter(new QLineEdit(this)),
      chkRaw(new QCheckBox(QStringLiteral("Show raw bytes"), this)),
      tblRecords(new QTableView(this)), lblStatus(new QLabel(this)) {
    setObjectName(QStringLiteral("TableGrid"));
    setWindowTitle(QStringLiteral("Tables"));
    cboTable->setObjectName(QStringLiteral("cboTable"));
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    chkRaw->setObjectName(QStringLiteral("chkRaw"));
    tblRecords->setObjectName(QStringLiteral("tblRecords"));
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    auto* lblTable = new QLabel(QStringLiteral("&Table:"), this);
    lblTable->setBuddy(cboTable);
    auto* lblFilter = new QLabel(QStringLiteral("&Filter:"), this);
    lblFilter->setBuddy(txtFilter);
    txtFilter->setPlaceholderText(QStringLiteral("Rows holding this text"));
    txtFilter->setClearButtonEnabled(true);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    rows->setSourceModel(model);
    rows->setFilterKeyColumn(-1);
    rows->setFilterCaseSensitivity(Qt::CaseInsensitive);
    rows->setSortRole(TableModel::SortRole);
    rows->setSortCaseSensitivity(Qt::CaseInsensitive);

    tblRecords->setModel(rows);
    tblRecords->setItemDelegate(new CellDelegate(tblRecords));
    tblRecords->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    tblRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    tblRecords->setWordWrap(false);
    // Tab moves on to the next control; the arrow keys move between cells.
    tblRecords->setTabKeyNavigation(false);
    tblRecords->verticalHeader()->hide();
    // Rows as tall as a drop-down, so that a cell's editor is not cut, and no taller.
    tblRecords->verticalHeader()->setDefaultSectionSize(
        qMax(fontMetrics().height() + 6, QComboBox().sizeHint().height()));
    tblRecords->horizontalHeader()->setMaximumSectionSize(kWidestColumn);
    tblRecords->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tblRecords->setSortingEnabled(true);

    auto* controls = new QHBoxLayout;
    controls->addWidget(lblTable);
    controls->addWidget(cboTable, 1);
    controls->addSpacing(12);
    controls->addWidget(lblFilter);
    controls->addWidget(txtFilter, 2);
    controls->addSpacing(12);
    controls->addWidget(chkRaw);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(tblRecords, 1);
    layout->addWidget(lblStatus);
    setTabOrder(cboTable, txtFilter);
    setTabOrder(txtFilter, chkRaw);
    setTabOrder(chkRaw, tblRecords);

    for (const recordkit::Table* table : this->tables.shown)
        cboTable->addItem(table->name());
    connect(cboTable, &QComboBox::currentIndexChanged, this, &TableGrid::showTable);
    connect(txtFilter, &QLineEdit::textChanged, rows, &QSortFilterProxyModel::setFilterFixedString);
    connect(chkRaw, &QCheckBox::toggled, this, &TableGrid::showRaw);
    connect(model, &TableModel::refused, this, &TableGrid::showRefusal);
    connect(model, &TableModel::stored, this, &TableGrid::showStatus);
    connect(tblRecords->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TableGrid::showStatus);
    connect(rows, &QAbstractItemModel::modelReset, this, &TableGrid::showStatus);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &TableGrid::showStatus);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &TableGrid::showStatus);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &TableGrid::showStatus);
    showTable(cboTable->currentIndex());
}

TableGrid::~TableGrid() {
    // The view's editor may still hand a text to the model as it goes; the tables go last.
    tblRecords->setModel(nullptr);
}

void TableGrid::refresh() {
    model->refresh();
    showStatus();
}

recordkit::Table* TableGrid::shownTable() const {
    return model->table();
}

QSize TableGrid::sizeHint() const {
    return {980, 560};
}

void TableGrid::showTable(int index) {
    const bool known = index >= 0 && index < static_cast<int>(tables.shown.size());
    model->setTable(known ? tables.shown[static_cast<std::size_t>(index)] : nullptr);
    // Another table has other columns: its rows show in their own order until a heading is
    // clicked.
    tblRecords->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    fitColumns();
}

void TableGrid::showRaw(bool shown) {
    // The columns are numbered anew; the sorted column and the current cell stay where they were.
    QHeaderView* header = tblRecords->horizontalHeader();
    const int sorted = header->sortIndicatorSection();
    const Qt::SortOrder order = header->sortIndicatorOrder();
    const int sortedColumn =
        sorted >= 0 && sorted < model->columnCount() ? model->tableColumn(sorted) : -1;
    const QModelIndex current = rows->mapToSource(tblRecords->currentIndex());
    const int currentColumn = current.isValid() ? model->tableColumn(current.column()) : -1;

    model->setRawShown(shown);
    auto columnOf = [this](int tableColumn) {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->tableColumn(c) == tableColumn)
                return c;
        }
        return -1;
    };
    header->setSortIndicator(columnOf(sortedColumn), order);
    if (current.isValid()) {
        tblRecords->setCurrentIndex(
            rows->mapFromSource(model->index(current.row(), qMax(0, columnOf(currentColumn)))));
    }
    fitColumns();
}

// Measured row by row, so that each record is read once: the view's own fitting goes column by
// column and would read every record once for each column.
void TableGrid::fitColumns() {
    QHeaderView* header = tblRecords->horizontalHeader();
    const QFontMetrics metrics = tblRecords->fontMetrics();
    const int padding = 2 * tblRecords->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    std::vector<int> widths;
    for (int c = 0; c < rows->columnCount(); ++c)
        widths.push_back(header->sectionSizeHint(c));
    const int measured = qMin(rows->rowCount(), kMeasuredRows);
    for (int r = 0; r < measured; ++r) {
        for (int c = 0; c < rows->columnCount(); ++c) {
            const int width = metrics.horizontalAdvance(rows->index(r, c).data().toString());
            widths[static_cast<std::size_t>(c)] =
                qMax(widths[static_cast<std::size_t>(c)], width + padding);
        }
    }
    for (int c = 0; c < rows->columnCount(); ++c)
        tblRecords->setColumnWidth(c, qMin(widths[static_cast<std::size_t>(c)], kWidestColumn));
}

void TableGrid::showStatus() {
    const int total = model->rowCount();
    QString text = QStringLiteral("%1 of %2 records").arg(rows->rowCount()).arg(total);
    const QModelIndex current = rows->mapToSource(tblRecords->currentIndex());
    if (current.isValid())
        text = model->cellTip(current) + QStringLiteral("    ") + text;
    lblStatus->setText(text);
}

void TableGrid::showRefusal(const QString& reason) {
    lblStatus->setText(reason);
    // Told once the cell's editor has closed, so that the message cannot store it again as the
    // editor loses the focus.
    QTimer::singleShot(0, this, [this, reason] { tell(reason); });
}

} // namespace desktop
