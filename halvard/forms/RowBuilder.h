#pragma once
// Lays a window's controls out as its control table reads.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <memory>

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;

namespace halvard {

// Builds a window's layout row by row: a row is a named caption label with its controls side
// by side, or controls alone; a frame is a captioned box with rows of its own; a grid holds a
// control array. The captions of one column's rows share a column, the controls line up
// beside them, and the last control of a row takes the rest of it. Rows go one under the other;
// a new column starts beside the rows placed so far, at the top.
//
// The window keeps the size its rows ask for, and Tab walks the controls in the order they
// were placed: down each column, the columns from left to right, through frames as they come.
class RowBuilder {
public:
    // Lays `area` (a window, or a part of one laid out on its own) out as rows.
    explicit RowBuilder(QWidget* area);

    // A caption label named `labelName`, then the controls. Returns the label.
    QLabel* row(const QString& labelName, const QString& caption,
                std::initializer_list<QWidget*> controls);
    // Controls side by side, without a caption.
    //
    // The first control of a row that takes the focus is named, for screen readers, by the row's
    // caption or, in a row without one, by its frame's caption, unless it has a name already.
    void row(std::initializer_list<QWidget*> controls);
    // A captioned frame as the next row; the builder returned fills it.
    RowBuilder frame(const QString& caption);
    // The rows that follow go into a new column to the right, from its top.
    void nextColumn();
    // A control array, `columns` to a row, in index order.
    template <typename Control> void grid(const QList<Control*>& controls, int columns) {
        addGrid(QList<QWidget*>(controls.begin(), controls.end()), columns);
    }

private:
    // The last control placed by a window's builders, which the next one follows on Tab.
    struct TabChain {
        QPointer<QWidget> last;
    };

    RowBuilder(QWidget* area, std::shared_ptr<TabChain> chain, QString frameCaption);
    void addControls(int row, int column, std::initializer_list<QWidget*> controls);
    void addGrid(const QList<QWidget*>& controls, int columns);
    void growWith(const QWidget* control);
    void followInTabOrder(QWidget* control);

    QWidget* area_;
    QString frameCaption_;
    QHBoxLayout* columns_;
    QVBoxLayout* column_ = nullptr;
    QGridLayout* layout_ = nullptr;
    int nextRow_ = 0;
    std::shared_ptr<TabChain> chain_;
};

} // namespace halvard
