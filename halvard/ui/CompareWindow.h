#pragma once
// "&Compare With...": what differs between the open image (A) and another file (B), one row per
// field and one per run of other bytes, as `--compare` prints it. A click on a column's heading
// sorts by it; the filter box keeps the rows that hold its text in any column. A row of a field,
// double-clicked or with Enter pressed, asks for its record to be shown in its editor window.

#include "core/RomCompare.h"

#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace halvard {

class CompareWindow : public QWidget {
    Q_OBJECT
public:
    CompareWindow(const QString& pathA, const QString& pathB, const RomDifferences& differences,
                  QWidget* parent = nullptr);

    // Wide enough for the values beside the names, low enough for a 768-pixel screen.
    QSize sizeHint() const override { return {900, 440}; }

signals:
    // `table` and `record` as the row gives them; `recordName` tells the name tables apart.
    void recordChosen(const QString& table, int record, const QString& recordName);

private:
    void fill(const RomDifferences& differences);
    void showCount();
    void chooseRow(const QModelIndex& index);

    QLabel* lblFiles;
    QLabel* lblFilter;
    QLineEdit* txtFilter;
    QTableView* tblDifferences;
    QLabel* lblCount;
    QPushButton* cmdClose;
    QStandardItemModel* rows;
    QSortFilterProxyModel* shown;
    // Row n of `rows` is field n; the rows after them are other bytes.
    std::vector<FieldDifference> fields;
};

} // namespace halvard
