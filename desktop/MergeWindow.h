#pragma once
// "Merge With...": the values two hacks both changed, each in its own way, one row each as
// `--merge` lists them, in the compare's table, with the side each row is to take. The user
// picks a row and "Keep &Mine" or "Take &Theirs" (Space and T do the same in the table), and
// the next row without a choice is picked; "&Apply Merge" is enabled once every row has its
// choice and hands the choices on. Both programs show this window, each naming its controls in
// its own way.

#include <Merge.h>

#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace desktop {

class MergeWindow : public QWidget {
    Q_OBJECT
public:
    // How a program names the window's controls and its files.
    struct Names {
        QString files;
        QString table;
        QString count;
        QString keepMine;
        QString takeTheirs;
        QString apply;
        QString cancel;
        QString file; // what the program calls its files: "image", "ROM"
        // A window of its own, deleted when closed; otherwise the program shows it inside its
        // main window, and Cancel closes that frame.
        bool ownWindow = false;
        QSize size;
    };

    // MINE is the open file.
    MergeWindow(const QString& base, const QString& mine, const QString& theirs,
                const std::vector<recordkit::Conflict>& conflicts, const Names& names,
                QWidget* parent = nullptr);

    QSize sizeHint() const override { return size; }
    // Closes the window, or the main window's frame it stands in.
    void CloseWindow();

    QLabel* filesLabel;
    QTableView* table;
    QLabel* countLabel;
    QPushButton* keepMineButton;
    QPushButton* takeTheirsButton;
    QPushButton* applyButton;
    QPushButton* cancelButton;

signals:
    // One choice per conflict, in the order they were given.
    void MergeChosen(const std::vector<recordkit::Side>& choices);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Choose(recordkit::Side side);
    void PickNextOpenRow(int after);
    void ShowCount();
    void Apply();

    QString file;
    QSize size;
    QStandardItemModel* rows;
    QSortFilterProxyModel* shown;
    std::vector<std::optional<recordkit::Side>> choices;
};

} // namespace desktop
