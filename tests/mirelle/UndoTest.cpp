// Edit > Undo and Redo on the real main window: each apply, checksum update and import is one
// step, undone and redone on the file itself through the menu or the keyboard.
#include "FormDriver.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;

// The fixture ROM open on the item tab with weapon 5 (attack 42) shown.
class UndoTest : public Form1Fixture {
protected:
    void SetUp() override {
        Form1Fixture::SetUp();
        PokeBytes(image, WeaponOffset(5), QByteArray::fromHex("2A070A2501"));
        Open();
        ClickTab(*form, QStringLiteral("item"));
        ClickEntry(List("ItemLST"), 5);
    }
    QLineEdit* Attack() const { return Text("ItemWeaponAttackTXT"); }
    void ApplyAttack(const QString& attack) {
        TypeInto(Attack(), attack);
        ClickApply(*form);
    }
    void PressOn(QWidget* widget, const QKeySequence& keys) {
        widget->setFocus();
        QTest::keyClick(widget, keys[0].key(), keys[0].keyboardModifiers());
    }
    void ChooseUndo() { ChooseMenuItem(*form, form->mnuEdit, form->mnuUndo); }
    void ChooseRedo() { ChooseMenuItem(*form, form->mnuEdit, form->mnuRedo); }
};

// Each apply, undo and redo is one journaled write: the ROM is written once per step, and up to
// that moment the file on disk is the one before the step.
TEST_F(UndoTest, EachStepIsOneJournaledWrite) {
    int writes = 0;
    QByteArray atWrite;
    form->Rom().SetBeforeWriteHook([&] {
        ++writes;
        atWrite = File();
    });
    const QByteArray before = File();
    TypeInto(Text("ItemWeaponCriticalTXT"), QStringLiteral("9"));
    ApplyAttack(QStringLiteral("50"));
    const QByteArray applied = File();
    ASSERT_NE(applied, before);
    const struct {
        const char* what;
        std::function<void()> act;
        const QByteArray& from;
        const QByteArray& to;
    } steps[] = {
        {"undo", [&] { ChooseUndo(); }, applied, before},
        {"redo", [&] { ChooseRedo(); }, before, applied},
    };
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(atWrite == before);
    for (const auto& step : steps) {
        writes = 0;
        step.act();
        EXPECT_EQ(writes, 1) << step.what;
        EXPECT_TRUE(atWrite == step.from) << step.what;
        EXPECT_TRUE(File() == step.to) << step.what;
    }
}

TEST_F(UndoTest, UndoPutsBackTheWholeFileAndRedoTheChangeByMenuOrKeys) {
    EXPECT_FALSE(form->mnuUndo->isEnabled());
    EXPECT_FALSE(form->mnuRedo->isEnabled());
    EXPECT_EQ(form->mnuRedo->shortcuts(),
              QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Y")),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    // An apply that writes the bytes already there is nothing to undo.
    ClickApply(*form);
    EXPECT_FALSE(form->mnuUndo->isEnabled());
    const QByteArray before = File();
    ApplyAttack(QStringLiteral("50"));
    const QByteArray applied = File();
    ASSERT_NE(applied, before);
    // Another record shown: undo and redo show the weapon they change.
    ClickEntry(List("ItemLST"), 0);

    const struct {
        const char* how;
        std::function<void()> act;
        const QByteArray& file;
        const char* attack;
    } steps[] = {
        {"Ctrl+Z", [&] { PressOn(List("ItemLST"), QKeySequence(QStringLiteral("Ctrl+Z"))); },
         before, "42"},
        {"Ctrl+Shift+Z",
         [&] { PressOn(List("ItemLST"), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))); }, applied,
         "50"},
        {"menu undo", [&] { ChooseUndo(); }, before, "42"},
        {"Ctrl+Y", [&] { PressOn(List("ItemLST"), QKeySequence(QStringLiteral("Ctrl+Y"))); },
         applied, "50"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.how);
        step.act();
        EXPECT_TRUE(File() == step.file);
        EXPECT_EQ(List("ItemLST")->currentRow(), 5);
        EXPECT_EQ(Attack()->text(), QLatin1String(step.attack));
    }
    EXPECT_TRUE(form->mnuUndo->isEnabled());
    EXPECT_FALSE(form->mnuRedo->isEnabled());
    EXPECT_TRUE(seams.messages.isEmpty());

    // A new open forgets the steps of the file before.
    OpenThroughMenu(path);
    EXPECT_FALSE(form->mnuUndo->isEnabled());
    PressOn(List("ItemLST"), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_TRUE(File() == applied);
}

// Steps come back last first, whatever tab made them; a new step drops what was undone.
TEST_F(UndoTest, ApplyAndChecksumUpdateAreStepsUndoneLastFirst) {
    const QByteArray original = File();
    ApplyAttack(QStringLiteral("50"));
    const QByteArray applied = File();
    ClickTab(*form, QStringLiteral("misc"));
    QTest::mouseClick(Find<QPushButton>("ROMChecksumCMD"), Qt::LeftButton);
    ASSERT_NE(File(), applied);

    ChooseUndo();
    EXPECT_TRUE(File() == applied);
    EXPECT_EQ(form->tabs->tabData(form->tabs->currentIndex()).toString(), QStringLiteral("misc"));
    EXPECT_TRUE(Text("ROMChecksumTXT")->text().contains(QStringLiteral("should be")));
    ChooseUndo();
    EXPECT_TRUE(File() == original);
    EXPECT_EQ(form->tabs->tabData(form->tabs->currentIndex()).toString(), QStringLiteral("item"));
    EXPECT_FALSE(form->mnuUndo->isEnabled());

    ChooseRedo();
    EXPECT_TRUE(File() == applied);
    ApplyAttack(QStringLiteral("60"));
    EXPECT_FALSE(form->mnuRedo->isEnabled());
    ChooseUndo();
    EXPECT_TRUE(File() == applied);
}

TEST_F(UndoTest, AnUndoIntoAFileReplacedSinceItOpenedWritesNothing) {
    ApplyAttack(QStringLiteral("50"));
    const QByteArray other = BuildSfcRom().replace(0, 4, "NEW!");
    const QString fresh = WriteRom(QStringLiteral("fresh.sfc"), other);
    ReplaceByRename(fresh, path);

    ChooseUndo();

    ASSERT_EQ(seams.messages.size(), 1);
    EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(seams.messages[0].text.startsWith(QStringLiteral(
        "Nothing was undone: the file was moved, replaced or deleted since it was opened")))
        << seams.messages[0].text.toStdString();
    EXPECT_TRUE(File() == other);
    EXPECT_TRUE(form->mnuUndo->isEnabled());
    EXPECT_EQ(Attack()->text(), QStringLiteral("50"));
}

// In a text field Ctrl+Z takes back the typing, as in any text field; the menu still undoes
// the file, after asking about the typing it would drop.
TEST_F(UndoTest, CtrlZInATextFieldUndoesTheTypingNotTheFile) {
    const QByteArray original = File();
    ApplyAttack(QStringLiteral("5"));
    const QByteArray applied = File();
    Attack()->setFocus();
    QTest::keyClick(Attack(), Qt::Key_End);
    QTest::keyClicks(Attack(), QStringLiteral("1"));
    ASSERT_EQ(Attack()->text(), QStringLiteral("51"));

    QTest::keyClick(Attack(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Attack()->text(), QStringLiteral("5"));
    EXPECT_TRUE(File() == applied);
    EXPECT_TRUE(form->mnuUndo->isEnabled());

    QTest::keyClicks(Attack(), QStringLiteral("1"));
    seams.nextChoice = QMessageBox::Cancel;
    ChooseUndo();
    ASSERT_EQ(seams.choices.size(), 1);
    EXPECT_EQ(seams.choices[0].text,
              QStringLiteral("Drop the changes to %1 that are not applied yet?")
                  .arg(List("ItemLST")->item(5)->text()));
    // Enter keeps the typing: only a choice of Discard drops it.
    EXPECT_EQ(seams.choices[0].defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(Attack()->text(), QStringLiteral("51"));
    EXPECT_TRUE(File() == applied);

    seams.nextChoice = QMessageBox::Discard;
    ChooseUndo();
    EXPECT_TRUE(File() == original);
    EXPECT_EQ(Attack()->text(), QStringLiteral("42"));
}

} // namespace
} // namespace mirelle
