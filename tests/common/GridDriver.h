#pragma once
// Drives the table grid (desktop/TableGrid.h) as a user does: cells clicked where they show,
// keys typed to whatever has the focus, headings clicked. Every test of the grid, in either
// program, goes through it.

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace testing_common {

struct GridDriver {
    explicit GridDriver(QWidget* grid)
        : grid(grid),
          view(grid ? grid->findChild<QTableView*>(QStringLiteral("tblRecords")) : nullptr) {
        EXPECT_NE(view, nullptr) << "no table grid";
    }

    template <typename Control> Control* Named(const char* name) const {
        auto* control = grid->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // The column of the heading that reads `heading`.
    int ColumnOf(const QString& heading) const {
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            if (view->model()->headerData(c, Qt::Horizontal).toString() == heading)
                return c;
        }
        ADD_FAILURE() << "no column " << heading.toStdString();
        return 0;
    }

    // The shown row whose first cell (the record's number) reads `number`.
    int RowOf(const QString& number) const {
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            if (view->model()->index(r, 0).data().toString() == number)
                return r;
        }
        ADD_FAILURE() << "no row " << number.toStdString();
        return 0;
    }

    // Where the cell in shown row `row` under `heading` is, scrolled into view.
    QPoint CellAt(int row, const QString& heading) const {
        const QModelIndex index = view->model()->index(row, ColumnOf(heading));
        view->scrollTo(index);
        const QRect cell = view->visualRect(index);
        EXPECT_TRUE(view->viewport()->rect().contains(cell)) << heading.toStdString();
        return cell.center();
    }

    void ClickCell(int row, const QString& heading) const {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellAt(row, heading));
    }

    void DoubleClickCell(int row, const QString& heading) const {
        const QPoint at = CellAt(row, heading);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    void ClickHeading(const QString& heading) const {
        QHeaderView* header = view->horizontalHeader();
        const int column = ColumnOf(heading);
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        ASSERT_TRUE(header->viewport()->rect().contains(at)) << heading.toStdString();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // Shows the table named `name`, picked from the drop-down with the keyboard.
    void ChooseTable(const QString& name) const {
        auto* tables = Named<QComboBox>("cboTable");
        const int wanted = tables->findText(name);
        ASSERT_GE(wanted, 0) << name.toStdString();
        tables->setFocus(Qt::TabFocusReason);
        while (tables->currentIndex() != wanted)
            QTest::keyClick(tables, tables->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }

    // Keys to whatever has the focus, as a user's keys go: the first key typed on a cell opens
    // its editor, and the rest reach the editor.
    static void Keys(const QString& text) {
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Enter stores once the editor has closed, on the next turn of the event loop.
    static void Enter() {
        Key(Qt::Key_Return);
        QApplication::processEvents();
    }

    // The texts of the shown rows under `heading`.
    QStringList Column(const QString& heading) const {
        QStringList texts;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            texts.append(view->model()->index(r, ColumnOf(heading)).data().toString());
        return texts;
    }
    // The record numbers of the shown rows, in their order.
    QStringList Numbers() const {
        QStringList numbers;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            numbers.append(view->model()->index(r, 0).data().toString());
        return numbers;
    }
    QString Cell(int row, const QString& heading) const {
        return view->model()->index(row, ColumnOf(heading)).data().toString();
    }

    QString Status() const { return Named<QLabel>("lblStatus")->text(); }
    // Whether a cell's editor has the keyboard.
    bool Editing() const {
        QWidget* focus = QApplication::focusWidget();
        return focus && view->viewport()->isAncestorOf(focus);
    }

    QWidget* grid;
    QTableView* view;
};

} // namespace testing_common
