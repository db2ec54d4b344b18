#pragma once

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

namespace mirelle {

// "Compare &With...": what differs between the open ROM (A) and another file (B), one row per
// field and one per run of other bytes, as `--compare` prints it. A click on a column's heading
// sorts by it; the filter box keeps the rows that hold its text in any column. A row of a record,
// double-clicked or with Enter pressed, asks the main window to show that record. A window of its
// own, deleted when closed, so that it can stay open beside the editor.
class CompareWindow : public QWidget {
    Q_OBJECT
public:
    CompareWindow(const QString& pathA, const QString& pathB, const RomDifferences& differences,
                  QWidget* parent);

    QLabel* FilesLBL;
    QLabel* FilterLBL;
    QLineEdit* FilterTXT;
    QTableView* DifferencesTBL;
    QLabel* CountLBL;
    QPushButton* CloseCMD;

signals:
    void RecordChosen(const mirelle::RecordTable* table, int record);

private:
    void Fill(const RomDifferences& differences);
    void ShowCount();
    void ChooseRow(const QModelIndex& index);

    QStandardItemModel* rows;
    QSortFilterProxyModel* shown;
    // Row n of `rows` is field n; the rows after them are other bytes.
    std::vector<FieldDifference> fields;
};

} // namespace mirelle
