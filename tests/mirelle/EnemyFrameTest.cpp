// The "Enemy Stats" tab, driven through the real main window.
#include "FormDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;

// The boxes that are disabled until an enemy is shown. The unknowns are left out because they are
// enabled from the start and only read-only, while the name box belongs here although its text
// never reaches the file.
const QStringList kEditableBoxes = {
    "EnemyNameTXT",     "EnemyHPTXT",      "EnemyLevelTXT", "EnemyAttackTXT",  "EnemyDefenseTXT",
    "EnemySpeedTXT",    "EnemyMagicTXT",   "EnemyEvadeTXT", "EnemyBoltDefTXT", "EnemyFireDefTXT",
    "EnemyWaterDefTXT", "EnemyDarkDefTXT", "EnemyEXPTXT",   "EnemyGilTXT",     "EnemyTechTXT"};

// A started Form1; Open() opens `image` and shows the enemy tab, which shows enemy 0.
class EnemyFrameTest : public Form1Fixture {
protected:
    // Hides the base version, which opens the ROM but leaves the tab unclicked. A test that wants
    // special bytes in the ROM changes `image` before this call; later comparisons with `image`
    // then count only what the form wrote.
    void Open() {
        Form1Fixture::Open();
        ClickTab(*form, QStringLiteral("enemy"));
    }
    // The row in the list is the enemy's number, so 250 is the last of the 251 enemies.
    void Select(int enemy) { ClickEntry(List("EnemyLST"), enemy); }
    void Apply() { ClickApply(*form); }
    QString Shown(const char* box) const { return Text(box)->text(); }
};

// No ROM is opened here, so this is the state the started form has by itself.
TEST_F(EnemyFrameTest, FieldsStartDisabledButTheUnknowns) {
    EXPECT_FALSE(List("EnemyLST")->isEnabled());
    for (const QString& name : kEditableBoxes)
        EXPECT_FALSE(Text(name.toLatin1().constData())->isEnabled()) << name.toStdString();
    EXPECT_FALSE(Combo("EnemyItemDropCBO")->isEnabled());
    EXPECT_FALSE(Combo("EnemyItemCharmCBO")->isEnabled());
    // Enabled but read-only is the point of these three: they take no typing, yet are not greyed
    // out like the other fields.
    for (const char* name : {"EnemyUnknown1TXT", "EnemyUnknown2TXT", "EnemyUnknown3TXT"}) {
        EXPECT_TRUE(Text(name)->isEnabled()) << name;
        EXPECT_TRUE(Text(name)->isReadOnly()) << name;
    }
    EXPECT_EQ(Shown("EnemyUnknown1TXT"), QStringLiteral("N/A"));
    EXPECT_EQ(Shown("EnemyUnknown2TXT"), QStringLiteral("N/A"));
    EXPECT_EQ(Find<QLabel>("EnemyAILBL")->text(),
              QStringLiteral("Enemy AI editor possibly coming soon...as long as Dravik doesn't "
                             "code one first."));
}

// The names fill the list at open through the loading display, entry i being enemy i; the
// list is enabled once the tab shows its first enemy.
TEST_F(EnemyFrameTest, TheOpenFillsTheEnemyList) {
    // Renaming the last enemy before the open proves that the list takes its texts from the ROM
    // and reaches its final entry, 250.
    SetEnemyName(image, 250, QStringLiteral("Last O'Wisp"));
    QList<int> maxima;
    // The label is checked at every change of the bar, so that only the steps made while the
    // enemies load are recorded. What is kept is the maximum in force at that moment, not the
    // value.
    QObject::connect(form->pbar, &QProgressBar::valueChanged, [&] {
        if (form->LoadingLBL->text() == QLatin1String(" Loading Enemies..."))
            maxima << form->pbar->maximum();
    });
    // The base version is called on purpose: the list has to be seen filled but still disabled,
    // before a click on the tab shows an enemy.
    Form1Fixture::Open();
    ASSERT_EQ(List("EnemyLST")->count(), 251);
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(List("EnemyLST")->item(i)->text(), EnemyName(i)) << i;
    EXPECT_EQ(List("EnemyLST")->item(250)->text(), QStringLiteral("Last O'Wisp"));
    // QProgressBar signals only when its value really changes, so 251 entries may give one signal
    // fewer, when a step sets the value the bar already has.
    EXPECT_GE(maxima.size(), 250);
    // Holds only if every recorded maximum was 251, one step for each enemy.
    EXPECT_EQ(maxima.count(251), maxima.size());
    EXPECT_FALSE(form->LoadingLBL->isVisibleTo(form.get()));
    EXPECT_FALSE(List("EnemyLST")->isEnabled());
    EXPECT_EQ(List("EnemyLST")->currentRow(), -1);

    // The click selects row 0 and fills the fields, which is what enables the list and the boxes.
    ClickTab(*form, QStringLiteral("enemy"));
    EXPECT_TRUE(List("EnemyLST")->isEnabled());
    EXPECT_EQ(List("EnemyLST")->currentRow(), 0);
    EXPECT_EQ(Shown("EnemyNameTXT"), EnemyName(0));
    for (const QString& name : kEditableBoxes)
        EXPECT_TRUE(Text(name.toLatin1().constData())->isEnabled()) << name.toStdString();
}

// Puts values at the edges of their ranges into the ROM, checks how they are shown, then applies
// without an edit. A field that loses something between reading and writing shows up as a changed
// byte.
TEST_F(EnemyFrameTest, AnEnemyShowsItsRecordsAndAppliedUnchangedKeepsThem) {
    // Words are stored low byte first: 40 9C is 0x9C40, or 40000. That is above 32767, so a signed
    // reading would show a negative number.
    PokeBytes(image, EnemyStatOffset(250), QByteArray::fromHex("409C"));   // HP 40000
    PokeBytes(image, EnemyRewardOffset(250), QByteArray::fromHex("FFFF")); // experience
    PokeByte(image, EnemyRewardOffset(250) + 4, 250);                      // no item entry
    // The unknown 3 words lie 23 bytes apart: 23 * 250 is 0x1676, which gives 0x0C74E6 for enemy
    // 250. FE FF reads as 0xFFFE, or 65534.
    PokeBytes(image, 0x0C5E70 + 23 * 250, QByteArray::fromHex("FEFF"));    // unknown 3
    PokeByte(image, EnemyStatOffset(1) + 0x0E, 255);
    Open();
    Select(250);
    EXPECT_EQ(Shown("EnemyNameTXT"), EnemyName(250));
    EXPECT_EQ(Shown("EnemyHPTXT"), QStringLiteral("40000"));
    EXPECT_EQ(Shown("EnemyLevelTXT"), QStringLiteral("63"));
    EXPECT_EQ(Shown("EnemySpeedTXT"), QStringLiteral("59"));
    EXPECT_EQ(Shown("EnemyMagicTXT"), QStringLiteral("60"));
    EXPECT_EQ(Shown("EnemyAttackTXT"), QStringLiteral("64"));
    EXPECT_EQ(Shown("EnemyDefenseTXT"), QStringLiteral("65"));
    EXPECT_EQ(Shown("EnemyBoltDefTXT"), QStringLiteral("66"));
    EXPECT_EQ(Shown("EnemyFireDefTXT"), QStringLiteral("67"));
    EXPECT_EQ(Shown("EnemyWaterDefTXT"), QStringLiteral("68"));
    EXPECT_EQ(Shown("EnemyDarkDefTXT"), QStringLiteral("69"));
    EXPECT_EQ(Shown("EnemyEvadeTXT"), QStringLiteral("70"));
    EXPECT_EQ(Shown("EnemyEXPTXT"), QStringLiteral("65535"));
    EXPECT_EQ(Shown("EnemyGilTXT"), QString::number(12 + 17 * 250));
    EXPECT_EQ(Shown("EnemyTechTXT"), QStringLiteral("7"));
    // The stored byte 250 matches no entry, so nothing is selected. The apply below must still
    // write 250 back, not a byte made from the index -1.
    EXPECT_EQ(Combo("EnemyItemDropCBO")->currentIndex(), -1);
    EXPECT_EQ(Combo("EnemyItemCharmCBO")->currentText(), ItemName(191));
    EXPECT_EQ(Shown("EnemyUnknown3TXT"), QStringLiteral("65534"));
    EXPECT_EQ(Shown("EnemyUnknown1TXT"), QStringLiteral("N/A"));

    // Enemy 250 carries the odd values set above and enemy 1 the attack of 255; 0 and 125 are
    // plain records from the start and the middle of the list.
    for (int enemy : {250, 0, 1, 125}) {
        Select(enemy);
        Apply();
    }
    // The comparison is with `image` after the pokes, so the bytes placed above do not count as
    // changes.
    EXPECT_TRUE(ChangedSince(image).empty());
    EXPECT_TRUE(seams.messages.isEmpty());
    Select(1);
    EXPECT_EQ(Shown("EnemyAttackTXT"), QStringLiteral("255")); // in a 3-character box, whole
}

// Each field changed alone writes its own bytes and nothing else: not the stat bytes between
// the fields, not "Unknown 3", not the name.
TEST_F(EnemyFrameTest, EachFieldChangedAloneChangesOnlyItsOwnBytes) {
    Open();
    Select(7);
    const qint64 stats = EnemyStatOffset(7);
    const qint64 rewards = EnemyRewardOffset(7);
    const struct {
        const char* control;
        std::function<void()> change;
        qint64 offset;
        QByteArray stored;
    } cases[] = {
        {"level", [&] { TypeInto(Text("EnemyLevelTXT"), "200"); }, stats + 0x02, "C8"},
        {"speed", [&] { TypeInto(Text("EnemySpeedTXT"), "30"); }, stats + 0x09, "1E"},
        {"magic", [&] { TypeInto(Text("EnemyMagicTXT"), "31"); }, stats + 0x0A, "1F"},
        {"attack", [&] { TypeInto(Text("EnemyAttackTXT"), "255"); }, stats + 0x0E, "FF"},
        {"defense", [&] { TypeInto(Text("EnemyDefenseTXT"), "0"); }, stats + 0x0F, "00"},
        {"lightning", [&] { TypeInto(Text("EnemyBoltDefTXT"), "99"); }, stats + 0x10, "63"},
        {"fire", [&] { TypeInto(Text("EnemyFireDefTXT"), "98"); }, stats + 0x11, "62"},
        {"water", [&] { TypeInto(Text("EnemyWaterDefTXT"), "97"); }, stats + 0x12, "61"},
        {"shadow", [&] { TypeInto(Text("EnemyDarkDefTXT"), "96"); }, stats + 0x13, "60"},
        {"evade", [&] { TypeInto(Text("EnemyEvadeTXT"), "95"); }, stats + 0x14, "5F"},
        {"item dropped", [&] { ChooseEntry(Combo("EnemyItemDropCBO"), 10); }, rewards + 4, "0A"},
        {"item charmed", [&] { ChooseEntry(Combo("EnemyItemCharmCBO"), 200); }, rewards + 5, "C8"},
        {"tech", [&] { TypeInto(Text("EnemyTechTXT"), "123"); }, rewards + 6, "7B"},
        {"HP", [&] { TypeInto(Text("EnemyHPTXT"), "40000"); }, stats + 0x00, "409C"},
        {"experience", [&] { TypeInto(Text("EnemyEXPTXT"), "65535"); }, rewards + 0, "FFFF"},
        {"gil", [&] { TypeInto(Text("EnemyGilTXT"), "-1"); }, rewards + 2, "FFFF"},
        {"name, read-only", [&] { TypeInto(Text("EnemyNameTXT"), "Renamed"); }, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const QByteArray before = File();
        const QByteArray stored = QByteArray::fromHex(c.stored);
        std::set<qint64> expected;
        for (int n = 0; n < stored.size(); ++n)
            if (before[c.offset + n] != stored[n])
                expected.insert(c.offset + n);

        c.change();
        Apply();
        EXPECT_EQ(ChangedSince(before), expected);
        EXPECT_EQ(FileBytes(c.offset, stored.size()).toHex().toUpper(), c.stored);
    }
    EXPECT_TRUE(seams.messages.isEmpty());
    // The name box took no typing, and the list keeps its entry.
    EXPECT_EQ(Shown("EnemyNameTXT"), EnemyName(7));
    EXPECT_EQ(List("EnemyLST")->item(7)->text(), EnemyName(7));
    // The enemy is shown again from the file: HP 40000 reads 40000.
    EXPECT_EQ(Shown("EnemyHPTXT"), QStringLiteral("40000"));
}

// No saver writes an enemy's name, so its box only shows the name of the enemy chosen: typing
// into it changes nothing, and there is nothing to apply or to ask about.
TEST_F(EnemyFrameTest, TheNameBoxOnlyShowsTheChosenEnemysName) {
    Open();
    Select(4);
    QLineEdit* name = Text("EnemyNameTXT");
    EXPECT_TRUE(name->isEnabled());
    EXPECT_TRUE(name->isReadOnly());
    TypeInto(name, QStringLiteral("Renamed"));
    EXPECT_EQ(name->text(), EnemyName(4));
    Select(5);
    EXPECT_EQ(name->text(), EnemyName(5));
    form->close();
    EXPECT_TRUE(seams.choices.isEmpty());
    EXPECT_TRUE(ChangedSince(image).empty());
}

// A shown enemy enables every box and list of the frame; each bound control names its field,
// where the shown enemy's bytes lie and what it accepts, and carries its caption as its
// accessible name.
TEST_F(EnemyFrameTest, AShownEnemyEnablesEveryControlAndTheirTipsNameItsBytes) {
    Open();
    // The addresses in the tips below are those of enemy 250. Its stat record starts at 0x0C5D76,
    // so level at +0x02 is 0x0C5D78 and dark defense at +0x13 is 0x0C5D89.
    Select(250);
    QWidget* frame = Find<QWidget>("EnemyFRA");
    for (QWidget* control : frame->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)) {
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        }
    }
    // Tip and caption may word the same field differently, as with "Dark defense" and "Shadow
    // Defense", so both are compared.
    const struct {
        const char* control;
        const char* tip;
        const char* caption;
    } cases[] = {
        {"EnemyHPTXT", "HP: 0x0C5D76, 0 to 65535", "HP"},
        {"EnemyLevelTXT", "Level: 0x0C5D78, 0 to 255", "Level"},
        {"EnemyDarkDefTXT", "Dark defense: 0x0C5D89, 0 to 255", "Shadow Defense"},
        {"EnemyItemCharmCBO", "Item charmed: 0x0C64DB, an item of the list", "Item Charmed"},
        {"EnemyUnknown3TXT", "Unknown 3: 0x0C74E6, shown only", "Unknown 3"},
    };
    for (const auto& c : cases) {
        const QWidget* control = Find<QWidget>(c.control);
        EXPECT_EQ(control->toolTip(), QLatin1String(c.tip));
        EXPECT_EQ(control->accessibleName(), QLatin1String(c.caption));
    }
}

// After "Apply Changes" the fields show what the file holds: 12.5 reads 12.
TEST_F(EnemyFrameTest, ApplyShowsTheEnemyAgainFromTheFile) {
    Open();
    Select(9);
    // A half goes to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. Two values are
    // needed, because one alone would also fit plain cutting off or rounding up.
    PasteInto(Text("EnemyLevelTXT"), QStringLiteral("12.5"));
    PasteInto(Text("EnemyMagicTXT"), QStringLiteral("13.5"));
    Apply();
    EXPECT_EQ(Shown("EnemyLevelTXT"), QStringLiteral("12"));
    EXPECT_EQ(Shown("EnemyMagicTXT"), QStringLiteral("14"));
    EXPECT_EQ(FileByte(EnemyStatOffset(9) + 0x02), 12);
    EXPECT_EQ(FileByte(EnemyStatOffset(9) + 0x0A), 14);
}

TEST_F(EnemyFrameTest, ATextThatDoesNotConvertWritesNothing) {
    Open();
    // Each case leaves the typing of the one before; the question on the way is answered
    // Discard.
    seams.nextChoice = QMessageBox::Discard;
    const struct {
        const char* box;
        const char* text;
        const char* message;
    } cases[] = {
        {"EnemyHPTXT", "98304", "\"HP\" accepts a number from -32768 to 98303."},
        {"EnemyGilTXT", "", "\"Gil\" accepts a number from -32768 to 98303."},
        {"EnemyLevelTXT", "256", "\"Level\" accepts a number from 0 to 255."},
        {"EnemyDarkDefTXT", "-1", "\"Shadow Defense\" accepts a number from 0 to 255."},
        {"EnemyTechTXT", "7a", "\"Tech Points\" accepts a number from 0 to 255."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Select(5); // shows enemy 4 afresh, without the last case's text
        Select(4);
        TypeInto(Text("EnemyAttackTXT"), QStringLiteral("1")); // must not be written either
        PasteInto(Text(c.box), QLatin1String(c.text));
        seams.messages.clear();
        Apply();
        ASSERT_EQ(MessageTexts(), QStringList{QLatin1String(c.message) + " Nothing was saved."});
        EXPECT_TRUE(ChangedSince(image).empty());
    }
}

// A second ROM opened while the tab shows: the list is refilled and the tab shows the new file's
// first enemy, so neither the discarded typing nor the first ROM's enemy stays in view, and
// "Apply Changes" then writes back what the second file holds.
TEST_F(EnemyFrameTest, AfterASecondOpenTheTabShowsTheNewFilesFirstEnemy) {
    Open();
    Select(3);
    TypeInto(Text("EnemyHPTXT"), QStringLiteral("999"));
    QByteArray second = image;
    SetEnemyName(second, 3, QStringLiteral("Other"));
    PokeWord(second, EnemyStatOffset(0), 4321);
    ASSERT_NO_FATAL_FAILURE(OpenSecondRomDiscardingEdits(second));
    EXPECT_EQ(List("EnemyLST")->currentRow(), 0);
    EXPECT_EQ(List("EnemyLST")->item(3)->text(), QStringLiteral("Other"));
    EXPECT_EQ(Shown("EnemyHPTXT"), QStringLiteral("4321"));

    Apply();
    EXPECT_TRUE(MessageTexts().isEmpty());
    EXPECT_TRUE(ChangedSince(second).empty());
}

} // namespace
} // namespace mirelle
