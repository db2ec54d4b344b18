// File > "Merge With..." on the open ROM, driven as a user drives it: the ROM both hacks started
// from and the other hack are asked for in turn, the other hack's changes are written as one
// step the user can undo, and the values both hacks changed otherwise are listed with a choice
// per row before anything is written. Whole files are compared.
#include "FormDriver.h"
#include "GrabForLook.h"

#include <MergeWindow.h>

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;

// The demo ROM open, with enemy 12's HP typed into its tab and applied: MINE.
class MergeMenuTest : public Form1Fixture {
protected:
    void SetUp() override {
        Form1Fixture::SetUp();
        clean = image;
        basePath = roms.Write(QStringLiteral("base.sfc"), clean);
        Open();
        ClickTab(*form, QStringLiteral("enemy"));
        ClickEntry(List("EnemyLST"), 12);
        TypeInto(Text("EnemyHPTXT"), QStringLiteral("4321"));
        ClickApply(*form);
        mine = File();
    }
    // The clean ROM with enemies' HP set and bytes outside every table changed, as the other
    // hack holds it.
    static QByteArray Hacked(QByteArray rom, std::initializer_list<std::pair<int, quint16>> hp,
                             std::initializer_list<std::pair<qint64, quint8>> bytes = {}) {
        for (const auto& [enemy, value] : hp)
            PokeWord(rom, EnemyStatOffset(enemy), value);
        for (const auto& [offset, value] : bytes)
            PokeByte(rom, offset, value);
        return rom;
    }
    void ChooseMerge(const QByteArray& theirs) {
        theirsPath = roms.Write(QStringLiteral("theirs.sfc"), theirs);
        seams.openAnswers = {basePath};
        seams.nextPath = theirsPath;
        ChooseMenuItem(*form, form->mnuFile, form->mnuMerge);
    }

    QByteArray clean;
    QByteArray mine;
    QString basePath;
    QString theirsPath;
};

TEST_F(MergeMenuTest, DisjointChangesAreWrittenAsOneStepTheUserCanUndo) {
    ChooseMerge(Hacked(clean, {{5, 999}}, {{0x100000, 0x5A}}));
    EXPECT_EQ(form->findChild<desktop::MergeWindow*>(), nullptr) << "nothing to choose";
    EXPECT_EQ(File(), Hacked(mine, {{5, 999}}, {{0x100000, 0x5A}}));
    ASSERT_FALSE(MessageTexts().isEmpty());
    EXPECT_TRUE(MessageTexts().last().endsWith(
        QStringLiteral("into the open ROM: 1 cell and 1 byte range taken from THEIRS.")))
        << MessageTexts().last().toStdString();

    ChooseMenuItem(*form, form->mnuEdit, form->mnuUndo);
    EXPECT_EQ(File(), mine);
}

TEST_F(MergeMenuTest, ConflictsAreListedAndEachTakesTheSideChosenForIt) {
    ChooseMerge(Hacked(clean, {{12, 777}, {5, 999}}));
    auto* merge = form->findChild<desktop::MergeWindow*>();
    ASSERT_NE(merge, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(merge));
    EXPECT_EQ(File(), mine) << "nothing is written before the choices";
    auto* table = merge->findChild<QTableView*>(QStringLiteral("ConflictsTBL"));
    ASSERT_NE(table, nullptr);
    const QString cleanHp = QString::number(quint8(clean[EnemyStatOffset(12)]) |
                                            quint8(clean[EnemyStatOffset(12) + 1]) << 8);
    ASSERT_EQ(table->model()->rowCount(), 1);
    QStringList cells;
    for (int column = 0; column < table->model()->columnCount(); ++column)
        cells << table->model()->index(0, column).data().toString();
    EXPECT_EQ(cells.join(u','), "enemies,12," + EnemyName(12) + ",HP," + cleanHp + ",4321,777,");
    auto* apply = merge->findChild<QPushButton*>(QStringLiteral("ApplyMergeCMD"));
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->isEnabled());
    testing_common::SaveForLook(*merge, QStringLiteral("MirelleMerge"));

    const QRect cell = table->visualRect(table->model()->index(0, 3));
    ASSERT_TRUE(table->viewport()->rect().contains(cell));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(table, Qt::Key_T);
    EXPECT_EQ(table->model()->index(0, 7).data().toString(), QStringLiteral("Theirs"));
    ASSERT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_EQ(File(), Hacked(mine, {{12, 777}, {5, 999}}));
}

} // namespace
} // namespace mirelle
