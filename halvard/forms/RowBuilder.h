#pragma once
// Lays a window's controls out as its control table reads.

#include <QList>
#include <QString>

#include <initializer_list>

class QGridLayout;
class QLabel;
class QWidget;

namespace halvard {

// Builds a window's layout row by row: a row is a named caption label with its controls side
// by side, or controls alone; a frame is a captioned box with rows of its own; a grid holds a
// control array. The captions of one builder's rows share a column, the controls line up
// beside them, and the last control of a row takes the rest of it.
class RowBuilder {
public:
    // Lays `area` (a window or a frame) out as rows, one under the other.
    explicit RowBuilder(QWidget* area);

    // A caption label named `labelName`, then the controls. Returns the label.
    QLabel* row(const QString& labelName, const QString& caption,
                std::initializer_list<QWidget*> controls);
    // Controls side by side, without a caption.
    void row(std::initializer_list<QWidget*> controls);
    // A captioned frame as the next row; the builder returned fills it.
    RowBuilder frame(const QString& caption);
    // A control array, `columns` to a row, in index order.
    template <typename Control> void grid(const QList<Control*>& controls, int columns) {
        addGrid(QList<QWidget*>(controls.begin(), controls.end()), columns);
    }

private:
    void addControls(int row, int column, std::initializer_list<QWidget*> controls);
    void addGrid(const QList<QWidget*>& controls, int columns);

    QWidget* area_;
    QGridLayout* layout_;
    int nextRow_ = 0;
};

} // namespace halvard
