// The merge window both programs show, on made-up conflicts, driven as a user drives it: a
// choice per row with the buttons or the table's keys, the rows sorted by a heading first, Apply
// only once every row has its choice, and the choices handed on in the order given.
#include <MergeWindow.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace desktop {
namespace {

using recordkit::Side;

const MergeWindow::Names kNames{"lblFiles", "tblConflicts", "lblCount", "cmdMine", "cmdTheirs",
                                "cmdApply", "cmdCancel",    "file",     false,     QSize(700, 300)};

const std::vector<recordkit::Conflict> kConflicts{
    {"monsters", "7", "Slime", "HP", "30", "31", "32"},
    {"monsters", "2", "Bat", "HP", "8", "9", "10"},
    {"other bytes", "0x000010-0x000011", "2", "", "00 00", "11 11", "22 22"},
};

class MergeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&window, &MergeWindow::MergeChosen,
                         [this](const std::vector<Side>& choices) { chosen.push_back(choices); });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QTableView* Table() { return window.findChild<QTableView*>("tblConflicts"); }
    QPushButton* Button(const char* name) { return window.findChild<QPushButton*>(name); }
    void ClickRow(int row) {
        const QRect cell = Table()->visualRect(Table()->model()->index(row, 3));
        ASSERT_TRUE(Table()->viewport()->rect().contains(cell));
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The record and choice of each row as shown.
    std::string Shown() {
        std::string shown;
        const QAbstractItemModel* model = Table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown += (model->index(row, 1).data().toString() + u'=' +
                      model->index(row, 7).data().toString() + u' ')
                         .toStdString();
        return shown;
    }

    MergeWindow window{"base.bin", "mine.bin", "theirs.bin", kConflicts, kNames};
    std::vector<std::vector<Side>> chosen; // what each Apply handed on
};

TEST_F(MergeWindowTest, EachRowTakesItsChoiceAndApplyHandsThemOnInTheOrderGiven) {
    EXPECT_EQ(Table()->currentIndex().row(), 0) << "the first row is picked";
    EXPECT_FALSE(Button("cmdApply")->isEnabled());

    // Sorted by record, the rows show 2, 7 and the bytes; a choice lands on the row picked.
    const QHeaderView* header = Table()->horizontalHeader();
    QTest::mouseClick(Table()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(Shown(), "2= 7= 0x000010-0x000011= ");
    ClickRow(1);
    QTest::mouseClick(Button("cmdTheirs"), Qt::LeftButton);
    EXPECT_EQ(Table()->currentIndex().row(), 2) << "the next row without a choice";
    QTest::keyClick(Table(), Qt::Key_Space);
    EXPECT_EQ(Table()->currentIndex().row(), 0) << "back to the first row without a choice";
    EXPECT_FALSE(Button("cmdApply")->isEnabled());
    QTest::keyClick(Table(), Qt::Key_T);
    EXPECT_EQ(Shown(), "2=Theirs 7=Theirs 0x000010-0x000011=Mine ");
    EXPECT_EQ(window.findChild<QLabel*>("lblCount")->text(),
              QStringLiteral("Every conflict has its choice."));

    // A choice changed again holds.
    ClickRow(1);
    QTest::mouseClick(Button("cmdMine"), Qt::LeftButton);
    ASSERT_TRUE(Button("cmdApply")->isEnabled());
    QTest::mouseClick(Button("cmdApply"), Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], (std::vector<Side>{Side::Mine, Side::Theirs, Side::Mine}));
}

TEST_F(MergeWindowTest, CancelClosesTheWindowAndHandsNothingOn) {
    QTest::mouseClick(Button("cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(chosen.empty());
}

} // namespace
} // namespace desktop
