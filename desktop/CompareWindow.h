#pragma once
// "Compare With...": what differs between the open file (A) and another file (B), one row per
// field and one per run of other bytes, as `--compare` prints it. A click on a column's heading
// sorts by it; the filter box keeps the rows that hold its text in any column. A row of a field,
// double-clicked or with Enter pressed, asks for its record to be shown. Both programs show this
// window, each naming its controls and its files in its own way.

#include <Compare.h>

#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace desktop {

class CompareWindow : public QWidget {
    Q_OBJECT
public:
    // How a program names the window's controls and the files it compares.
    struct Names {
        // The controls' object names, by which tests and automation find them.
        QString files;
        QString filterLabel;
        QString filter;
        QString table;
        QString count;
        QString close;
        // What the program calls the files: "image" ("A: … (the open image)", "The two images
        // hold the same bytes.").
        QString file;
        // A window of its own, deleted when closed, so that it can stay open beside the editor;
        // otherwise the program shows it inside its main window, and Close closes that frame.
        bool ownWindow = false;
        QSize size;
    };

    CompareWindow(const QString& pathA, const QString& pathB,
                  const recordkit::Differences& differences, const Names& names,
                  QWidget* parent = nullptr);

    QSize sizeHint() const override { return size; }

    QLabel* filesLabel;
    QLabel* filterLabel;
    QLineEdit* filterBox;
    QTableView* table;
    QLabel* countLabel;
    QPushButton* closeButton;

signals:
    // `table` and `record` as the row gives them; `recordName` tells apart the tables that
    // number their records within a group (the name tables).
    void RecordChosen(const QString& table, int record, const QString& recordName);

private:
    void Fill(const recordkit::Differences& differences);
    void ShowCount();
    void ChooseRow(const QModelIndex& index);
    void CloseWindow();

    QString file;
    QSize size;
    QStandardItemModel* rows;
    QSortFilterProxyModel* shown;
    // Row n of `rows` is field n; the rows after them are other bytes.
    std::vector<recordkit::FieldDifference> fields;
};

} // namespace desktop
