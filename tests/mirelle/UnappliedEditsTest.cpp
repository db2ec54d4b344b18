// The questions the main window asks before edits not applied yet would be lost: on the real
// main window, answered through the recorder or on the real message box.
#include "FormDriver.h"
#include "forms/Seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;

// What the real message box of a question showed, answered by Enter.
struct EnterAnswer {
    bool asked = false;
    QString text;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Runs `action` with the real message box in place of the recorder, and presses Enter on the
// box as soon as it is up, as a user does who takes what the box offers. A box that Enter
// leaves open is closed with Escape, so that the test fails instead of waiting forever.
EnterAnswer PressEnterAtTheQuestion(const std::function<void()>& action) {
    // A test before may have ended the program (Exit does) while no event loop ran; Qt then
    // ends every loop started later at once, the box's too, until the program's loop has run.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    const ChoiceHandler recorder = SetChoiceHandler({});
    EnterAnswer answer;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        answer.asked = true;
        answer.text = box->text();
        answer.defaultButton = box->standardButton(box->defaultButton());
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_Return);
        if (box->isVisible())
            QTest::keyClick(box, Qt::Key_Escape);
    });
    poll.start(10);
    action();
    poll.stop();
    SetChoiceHandler(recorder);
    return answer;
}

constexpr QMessageBox::StandardButtons kApplyDiscardCancel =
    QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel;
constexpr struct {
    const char* name;
    QMessageBox::StandardButton button;
} kAnswers[] = {{"Cancel", QMessageBox::Cancel},
                {"Discard", QMessageBox::Discard},
                {"Apply", QMessageBox::Apply}};

// A record of a frame's list and an edit typed into one of its boxes, with the bytes that
// applying the edit writes.
struct RecordEdit {
    const char* tab;
    const char* list;
    int shown; // the record edited
    int next;  // the record chosen next
    const char* box;
    QString typed;
    qint64 offset;
    QByteArray bytes; // in hex
};

class UnappliedEditsTest : public Form1Fixture {
protected:
    static QList<RecordEdit> Edits() {
        return {
            {"enemy", "EnemyLST", 3, 7, "EnemyHPTXT", "999", EnemyStatOffset(3), "E703"},
            {"item", "ItemLST", 100, 101, "ItemArmorDefenseTXT", "77", ArmorOffset(100), "4D"},
            {"char", "CharLST", 2, 4, "CharLevelTXT", "42", CharacterOffset(2) + 0x12, "2A"},
        };
    }
    // A new window with `image` open, the edit's record shown on its tab and the edit typed.
    void MakeEdit(const RecordEdit& e) {
        StartWindow();
        Open();
        ClickTab(*form, QLatin1String(e.tab));
        ClickEntry(List(e.list), e.shown);
        loaded = Text(e.box)->text();
        ASSERT_NE(loaded, e.typed);
        TypeInto(Text(e.box), e.typed);
        seams.choices.clear();
    }
    QByteArray Applied(const RecordEdit& e) const {
        QByteArray applied = image;
        PokeBytes(applied, e.offset, QByteArray::fromHex(e.bytes));
        return applied;
    }
    void ExpectAskedAbout(const RecordEdit& e) const {
        ASSERT_EQ(seams.choices.size(), 1);
        EXPECT_EQ(seams.choices[0].text,
                  "Apply the changes to " + List(e.list)->item(e.shown)->text() + "?");
        EXPECT_EQ(seams.choices[0].buttons, kApplyDiscardCancel);
        EXPECT_EQ(seams.choices[0].defaultButton, QMessageBox::Apply);
    }
    // The list shows `record` as its one selected entry.
    void ExpectSelected(const char* list, int record) const {
        QListWidget* records = List(list);
        EXPECT_EQ(records->currentRow(), record);
        EXPECT_EQ(records->selectedItems(), QList<QListWidgetItem*>{records->item(record)});
    }

    QString loaded; // the box's text before the edit
};

// Another record chosen in a frame's list with an edit on the shown one asks first. Cancel keeps
// the record, its entry and the typing, with the mouse and with the keyboard; Discard shows the
// other record and writes nothing; Apply writes the edit, then shows the other record.
TEST_F(UnappliedEditsTest, AnotherRecordChosenWithAnEditAsksFirst) {
    for (const RecordEdit& e : Edits()) {
        for (const auto& [answerName, answer] : kAnswers) {
            SCOPED_TRACE(std::string(e.tab) + ", answered " + answerName);
            MakeEdit(e);
            seams.nextChoice = answer;
            ClickEntry(List(e.list), e.next);
            ExpectAskedAbout(e);
            if (answer == QMessageBox::Cancel) {
                ExpectSelected(e.list, e.shown);
                EXPECT_EQ(Text(e.box)->text(), e.typed);
                QTest::keyClick(List(e.list), Qt::Key_Down);
                EXPECT_EQ(seams.choices.size(), 2);
                ExpectSelected(e.list, e.shown);
                EXPECT_EQ(Text(e.box)->text(), e.typed);
                EXPECT_TRUE(File() == image);
                continue;
            }
            ExpectSelected(e.list, e.next);
            EXPECT_TRUE(File() == (answer == QMessageBox::Apply ? Applied(e) : image));
            // Back on the record: what the file holds, and nothing more to ask about.
            ClickEntry(List(e.list), e.shown);
            EXPECT_EQ(Text(e.box)->text(), answer == QMessageBox::Apply ? e.typed : loaded);
            EXPECT_EQ(seams.choices.size(), 1);
        }
    }
    EXPECT_TRUE(seams.messages.isEmpty());
}

// Another tab chosen with an edit on the shown record asks first, and so does a click on the
// shown tab, which loads the frame's first record again. Cancel keeps the tab, the record and
// the typing; Discard and Apply go on, and the typing is not asked about again.
TEST_F(UnappliedEditsTest, AnotherTabWithAnEditAsksFirst) {
    const RecordEdit e = Edits().at(0);
    const struct {
        const char* name;
        const char* tab;
        const char* frame; // that the tab shows, none for a tab without a frame
    } ways[] = {
        {"another frame's tab", "char", "CharFRA"},
        {"a tab without a frame", "shop", nullptr},
        {"the tab shown, clicked again", "enemy", "EnemyFRA"},
    };
    for (const auto& way : ways) {
        for (const auto& [answerName, answer] : kAnswers) {
            SCOPED_TRACE(std::string(way.name) + ", answered " + answerName);
            MakeEdit(e);
            seams.nextChoice = answer;
            ClickTab(*form, QLatin1String(way.tab));
            ExpectAskedAbout(e);
            if (answer == QMessageBox::Cancel) {
                EXPECT_EQ(form->tabs->currentIndex(), form->TabIndexOf(QStringLiteral("enemy")));
                EXPECT_EQ(form->ShownFrame(), Frame("EnemyFRA"));
                ExpectSelected(e.list, e.shown);
                EXPECT_EQ(Text(e.box)->text(), e.typed);
                EXPECT_TRUE(File() == image);
                continue;
            }
            EXPECT_EQ(form->tabs->currentIndex(), form->TabIndexOf(QLatin1String(way.tab)));
            EXPECT_EQ(form->ShownFrame(), way.frame ? Frame(way.frame) : nullptr);
            EXPECT_TRUE(File() == (answer == QMessageBox::Apply ? Applied(e) : image));
            ClickTab(*form, QStringLiteral("enemy"));
            ExpectSelected(e.list, 0);
            ClickEntry(List(e.list), e.shown);
            EXPECT_EQ(Text(e.box)->text(), answer == QMessageBox::Apply ? e.typed : loaded);
            EXPECT_EQ(seams.choices.size(), 1);
        }
    }
    EXPECT_TRUE(seams.messages.isEmpty());
}

// Another ROM opened with an edit on the shown record asks first, and once it is open nothing
// read from the first ROM is written into it: not the typing, not the fields as they were read,
// whether Apply runs on the frame's tab or on a tab without a frame.
TEST_F(UnappliedEditsTest, AfterAnotherOpenNoFrameWritesWhatItReadFromTheFirstRom) {
    QByteArray second = image;
    PokeByte(second, ArmorOffset(100), 12);
    PokeWord(second, SecondaryOffset(100) + 1, 4321);
    PokeByte(second, CharacterOffset(2) + 0x12, 7);
    PokeWord(second, CharacterOffset(2) + 0x14, 4321);
    PokeWord(second, EnemyStatOffset(3), 4321);
    PokeByte(second, EnemyStatOffset(3) + 0x02, 7);
    PokeByte(second, 0xFFDB, 4);
    SetInternalName(second, QStringLiteral("SECOND"));
    QList<RecordEdit> edits = Edits();
    edits.append({"misc", nullptr, 0, 0, "ROMVersionTXT", "9", 0xFFDB, "09"});
    for (const RecordEdit& e : edits) {
        SCOPED_TRACE(e.tab);
        StartWindow();
        Open();
        ClickTab(*form, QLatin1String(e.tab));
        if (e.list)
            ClickEntry(List(e.list), e.shown);
        TypeInto(Text(e.box), e.typed);
        seams.choices.clear();
        ASSERT_NO_FATAL_FAILURE(OpenSecondRomDiscardingEdits(second));
        EXPECT_EQ(seams.choices[0].text.left(21), QStringLiteral("Apply the changes to "));

        ClickApply(*form);
        ClickTab(*form, QStringLiteral("shop"));
        ClickApply(*form);
        EXPECT_TRUE(File() == second);
    }
}

// What the frame on screen shows in its boxes, lists and ticks.
QStringList ShownFields(const QWidget* frame) {
    QStringList shown;
    for (const QLineEdit* box : frame->findChildren<QLineEdit*>())
        shown << box->objectName() + '=' + box->text();
    for (const QComboBox* list : frame->findChildren<QComboBox*>())
        shown << list->objectName() + '=' + QString::number(list->currentIndex());
    for (const QAbstractButton* box : frame->findChildren<QAbstractButton*>())
        shown << box->objectName() + '=' + QString::number(box->isChecked());
    for (const QListWidget* list : frame->findChildren<QListWidget*>()) {
        shown << list->objectName() + '=' + QString::number(list->currentRow());
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->flags() & Qt::ItemIsUserCheckable)
                shown << QString::number(list->item(row)->checkState());
        }
    }
    return shown;
}

// Once another ROM is open, the frame on screen shows that file's first record, as a window that
// opened it first shows it on the same tab: nothing of the first ROM stays in view.
TEST_F(UnappliedEditsTest, AfterAnotherOpenTheShownFrameShowsTheNewFile) {
    QByteArray second = image;
    PokeByte(second, WeaponOffset(0), 77);
    PokeByte(second, CharacterOffset(0) + 0x12, 7);
    PokeWord(second, EnemyStatOffset(0), 4321);
    const QString secondPath = WriteRom(QStringLiteral("second.sfc"), second);
    for (const RecordEdit& e : Edits()) {
        SCOPED_TRACE(e.tab);
        StartWindow();
        OpenThroughMenu(secondPath);
        ClickTab(*form, QLatin1String(e.tab));
        const QStringList fresh = ShownFields(form->ShownFrame());

        StartWindow();
        Open();
        ClickTab(*form, QLatin1String(e.tab));
        ClickEntry(List(e.list), e.shown);
        OpenThroughMenu(secondPath);
        EXPECT_EQ(ShownFields(form->ShownFrame()), fresh);
    }
}

// Apply at the question runs the ordinary Apply: when it refuses, nothing changes but the
// warning, neither the record nor the tab.
TEST_F(UnappliedEditsTest, ARefusedApplyAtTheQuestionKeepsTheRecordAndTheTab) {
    const RecordEdit e = Edits().at(0);
    const struct {
        const char* name;
        std::function<void()> leave;
    } ways[] = {
        {"another enemy", [&] { ClickEntry(List(e.list), e.next); }},
        {"another tab", [&] { ClickTab(*form, QStringLiteral("char")); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        MakeEdit(e);
        TypeInto(Text(e.box), QStringLiteral("lots"));
        seams.messages.clear();
        seams.nextChoice = QMessageBox::Apply;
        way.leave();
        EXPECT_EQ(seams.choices.size(), 1);
        EXPECT_EQ(MessageTexts(),
                  QStringList{"\"HP\" accepts a number from -32768 to 98303. Nothing was saved."});
        EXPECT_EQ(form->ShownFrame(), Frame("EnemyFRA"));
        ExpectSelected(e.list, e.shown);
        EXPECT_EQ(Text(e.box)->text(), QStringLiteral("lots"));
        EXPECT_TRUE(File() == image);
    }
}

// Enter never drops an edit: it applies the edit where the question offers Apply, and keeps it
// where the question offers only Discard and Cancel.
TEST_F(UnappliedEditsTest, EnterAtTheRealQuestionAppliesOrKeepsTheEdit) {
    Open();
    ClickTab(*form, QStringLiteral("item"));
    ClickEntry(List("ItemLST"), 100);
    QLineEdit* defense = Text("ItemArmorDefenseTXT");
    TypeInto(defense, QStringLiteral("77"));
    ClickApply(*form);
    QByteArray applied = image;
    PokeByte(applied, ArmorOffset(100), 77);
    ASSERT_TRUE(File() == applied);

    // Undo would drop the typing.
    TypeInto(defense, QStringLiteral("78"));
    const EnterAnswer undo =
        PressEnterAtTheQuestion([&] { ChooseMenuItem(*form, form->mnuEdit, form->mnuUndo); });
    ASSERT_TRUE(undo.asked);
    EXPECT_EQ(undo.text, QStringLiteral("Drop the changes to Elm Helm that are not applied yet?"));
    EXPECT_EQ(undo.defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(defense->text(), QStringLiteral("78"));
    EXPECT_TRUE(File() == applied);

    // Another item would drop it.
    const QString next = List("ItemLST")->item(101)->text();
    const EnterAnswer another = PressEnterAtTheQuestion([&] { ClickEntry(List("ItemLST"), 101); });
    ASSERT_TRUE(another.asked);
    EXPECT_EQ(another.text, QStringLiteral("Apply the changes to Elm Helm?"));
    EXPECT_EQ(another.defaultButton, QMessageBox::Apply);
    PokeByte(applied, ArmorOffset(100), 78);
    EXPECT_TRUE(File() == applied);
    EXPECT_EQ(List("ItemLST")->currentRow(), 101);

    // Closing the window would drop it.
    TypeInto(defense, QStringLiteral("79"));
    const EnterAnswer close = PressEnterAtTheQuestion([&] { form->close(); });
    ASSERT_TRUE(close.asked);
    EXPECT_EQ(close.text, "Apply the changes to " + next + "?");
    EXPECT_EQ(close.defaultButton, QMessageBox::Apply);
    EXPECT_FALSE(form->isVisible());
    PokeByte(applied, ArmorOffset(101), 79);
    EXPECT_TRUE(File() == applied);
    EXPECT_TRUE(seams.messages.isEmpty());
}

// Names are padded with spaces to their fixed length; the question and the status bar name the
// record without them.
TEST_F(UnappliedEditsTest, TheQuestionAndTheStatusBarNameRecordsWithoutTheirPadding) {
    SetEnemyName(image, 4, QStringLiteral("Mekege     "));
    SetItemName(image, 100, ItemIcon(100), QStringLiteral("Elm Helm  "));
    Open();
    const struct {
        const char* tab;
        const char* list;
        int record;
        const char* box;
        QString name;
    } cases[] = {
        {"enemy", "EnemyLST", 4, "EnemyHPTXT", "Mekege"},
        {"item", "ItemLST", 100, "ItemArmorDefenseTXT", "Elm Helm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        ClickTab(*form, QLatin1String(c.tab));
        ClickEntry(List(c.list), c.record);
        ASSERT_EQ(List(c.list)->item(c.record)->text().trimmed(), c.name);
        ASSERT_TRUE(List(c.list)->item(c.record)->text().endsWith(u' '));
        TypeInto(Text(c.box), QStringLiteral("77"));
        seams.choices.clear();
        seams.nextChoice = QMessageBox::Cancel;
        form->close();
        ASSERT_EQ(seams.choices.size(), 1);
        EXPECT_EQ(seams.choices[0].text, "Apply the changes to " + c.name + "?");

        ClickApply(*form);
        EXPECT_EQ(StatusText("lblResult"), "Applied " + c.name);
    }
    EXPECT_TRUE(seams.messages.isEmpty());
}

} // namespace
} // namespace mirelle
