#pragma once
// Every record of a table at once, one row per record and one column per export column, edited
// where it stands; the same window in both programs. A drop-down picks the table, a filter keeps
// the rows holding a text, a heading click sorts, and the status line names the current cell's
// field, offset and bytes. A cell is edited by a double-click, F2 or typing: a list cell with a
// drop-down of its entries, a flags cell with a list of ticks, a number or text cell with a text
// field. Enter stores, Escape leaves the cell as it was.
//
// What a store writes, and how it is undone, is the program's: the grid hands the text to the
// program's store and shows its refusal in the status line and as a message.

#include <TableModel.h>

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

namespace desktop {

class TableGrid : public QWidget {
    Q_OBJECT

public:
    // The tables in the drop-down's order, and what holds them (the program's set of tables):
    // the grid keeps it as long as it shows them.
    struct Tables {
        std::vector<recordkit::Table*> shown;
        std::shared_ptr<const void> owner;
    };
    using Store = recordkit::TableModel::Store;
    // A message to the user through the program's message seam.
    using Tell = std::function<void(const QString& text)>;

    // Shows the first of `tables`. `store` writes a cell's text.
    TableGrid(Tables tables, Store store, Tell tell, QWidget* parent = nullptr);
    ~TableGrid() override;

    // The bytes changed elsewhere (an undo, another window): every shown cell is read again.
    void refresh();
    // The table shown now.
    recordkit::Table* shownTable() const;

    QSize sizeHint() const override;

private:
    void showTable(int index);
    void showRaw(bool shown);
    void fitColumns();
    void showStatus();
    void showRefusal(const QString& reason);

    Tables tables;
    Tell tell;
    recordkit::TableModel* model;
    QSortFilterProxyModel* rows;
    QComboBox* cboTable;
    QLineEdit* txtFilter;
    QCheckBox* chkRaw;
    QTableView* tblRecords;
    QLabel* lblStatus;
};

} // namespace desktop
