// The "Character Stats" tab, driven through the real main window.
#include "FormDriver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;

const QStringList kNames = {"Tavish", "Quenna", "Dorrit", "Brannock", "Ilsen", "Korrin", "Wystan"};
const QStringList kTextBoxes = {
    "CharNameTXT",  "CharLevelTXT", "CharEXPTXT",   "CharHPMINTXT",        "CharHPMAXTXT",
    "CharMPMINTXT", "CharMPMAXTXT", "CharPowerTXT", "CharStaminaTXT",      "CharSpeedTXT",
    "CharMagicTXT", "CharHitTXT",   "CharEvadeTXT", "CharMagicDefenseTXT", "CharEXP2LevelTXT"};
const QStringList kItemLists = {"CharWeaponCBO", "CharHelmetCBO", "CharArmorCBO",
                                "CharAccessoryCBO"};
const QStringList kUnknownBoxes = {"CharUnknown1TXT", "CharUnknown2TXT", "CharUnknown3TXT",
                                   "CharUnknown4TXT", "CharUnknown5TXT", "CharUnknown6TXT"};

// A started Form1; Open() opens `image` and shows the character tab, which shows character 0.
class CharacterFrameTest : public Form1Fixture {
protected:
    void Open() {
        Form1Fixture::Open();
        ClickTab(*form, QStringLiteral("char"));
    }
    void Select(int character) { ClickEntry(List("CharLST"), character); }
    void Apply() { ClickApply(*form); }
    QString Shown(const char* box) const { return Text(box)->text(); }
};

TEST_F(CharacterFrameTest, FieldsStartDisabledButTheUnknownsAndTheTechBox) {
    ASSERT_EQ(List("CharLST")->count(), 7);
    ASSERT_EQ(Combo("CharPortraitCBO")->count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(List("CharLST")->item(i)->text(), kNames[i]);
        EXPECT_EQ(Combo("CharPortraitCBO")->itemText(i), kNames[i]);
    }
    EXPECT_FALSE(List("CharLST")->isEnabled());
    EXPECT_FALSE(Combo("CharPortraitCBO")->isEnabled());
    for (const QString& name : kTextBoxes)
        EXPECT_FALSE(Text(name.toLatin1().constData())->isEnabled()) << name.toStdString();
    for (const QString& name : kItemLists)
        EXPECT_FALSE(Combo(name.toLatin1().constData())->isEnabled()) << name.toStdString();
    EXPECT_TRUE(Text("CharTech2LevelTXT")->isEnabled());
    EXPECT_TRUE(Text("CharNameTXT")->isReadOnly());
    for (const QString& name : kUnknownBoxes) {
        EXPECT_TRUE(Text(name.toLatin1().constData())->isEnabled()) << name.toStdString();
        EXPECT_TRUE(Text(name.toLatin1().constData())->isReadOnly()) << name.toStdString();
    }
}

// Every value is shown whole, also where it is longer than the box lets one type.
TEST_F(CharacterFrameTest, ACharacterShowsItsRecord) {
    const qint64 record = CharacterOffset(2);
    PokeBytes(image, record + 0x03, QByteArray::fromHex("0080")); // HP -32768
    PokeBytes(image, record + 0x13, QByteArray::fromHex("409C")); // experience 40000
    PokeBytes(image, record + 0x17, QByteArray::fromHex("FEFF")); // unknown 3, signed
    PokeByte(image, record + 0x12, 255);                          // level, in a 2-character box
    PokeBytes(image, record + 0x2B, QByteArray::fromHex("FFFF"));
    PokeBytes(image, record + 0x2D, QByteArray::fromHex("3412"));
    PokeBytes(image, record + 0x2F, QByteArray::fromHex("7856")); // not the tech field
    Open();
    Select(2);

    EXPECT_EQ(Shown("CharNameTXT"), QStringLiteral("Dorrit"));
    EXPECT_EQ(Combo("CharPortraitCBO")->currentText(), QStringLiteral("Dorrit"));
    EXPECT_EQ(Shown("CharHPMINTXT"), QStringLiteral("-32768"));
    EXPECT_EQ(Shown("CharHPMAXTXT"), QStringLiteral("500"));
    EXPECT_EQ(Shown("CharMPMINTXT"), QStringLiteral("18"));
    EXPECT_EQ(Shown("CharMPMAXTXT"), QStringLiteral("78"));
    EXPECT_EQ(Shown("CharPowerTXT"), QStringLiteral("8"));
    EXPECT_EQ(Shown("CharMagicDefenseTXT"), QStringLiteral("20"));
    EXPECT_EQ(Shown("CharLevelTXT"), QStringLiteral("255"));
    EXPECT_EQ(Shown("CharEXPTXT"), QStringLiteral("40000"));
    EXPECT_EQ(Shown("CharEXP2LevelTXT"), QStringLiteral("65535"));
    EXPECT_EQ(Shown("CharTech2LevelTXT"), QStringLiteral("4660"));
    EXPECT_EQ(Combo("CharHelmetCBO")->currentIndex(), 89);
    EXPECT_EQ(Combo("CharArmorCBO")->currentIndex(), 102);
    EXPECT_EQ(Combo("CharWeaponCBO")->currentText(), ItemName(14));
    EXPECT_EQ(Combo("CharAccessoryCBO")->currentIndex(), 151);
    EXPECT_EQ(Shown("CharUnknown1TXT"), QStringLiteral("12"));
    EXPECT_EQ(Shown("CharUnknown2TXT"), QStringLiteral("22"));
    EXPECT_EQ(Shown("CharUnknown3TXT"), QStringLiteral("-2"));
    EXPECT_EQ(Shown("CharUnknown4TXT"), QStringLiteral("2"));
    // Bytes 01 02 03 04: unknown 5 is the long, unknown 6 its third byte.
    EXPECT_EQ(Shown("CharUnknown5TXT"), QStringLiteral("67305985"));
    EXPECT_EQ(Shown("CharUnknown6TXT"), QStringLiteral("3"));

    EXPECT_TRUE(List("CharLST")->isEnabled());
    for (const QString& name : kTextBoxes)
        EXPECT_TRUE(Text(name.toLatin1().constData())->isEnabled()) << name.toStdString();
    for (const QString& name : kItemLists)
        EXPECT_TRUE(Combo(name.toLatin1().constData())->isEnabled()) << name.toStdString();

    // Applied unchanged, every value goes back as it was.
    Apply();
    EXPECT_TRUE(ChangedSince(image).empty());
    EXPECT_TRUE(seams.messages.isEmpty());
}

// A shown character enables every box and list of the frame; each bound control names its
// field, where the shown character's bytes lie and what it accepts, and carries its caption as
// its accessible name.
TEST_F(CharacterFrameTest, AShownCharacterEnablesEveryControlAndTheirTipsNameItsBytes) {
    Open();
    Select(6);
    QWidget* frame = Find<QWidget>("CharFRA");
    for (QWidget* control : frame->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)) {
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        }
    }
    const struct {
        const char* control;
        const char* tip;
        const char* caption;
    } cases[] = {
        {"CharPortraitCBO", "Portrait: 0x0C01E0, a character of the list", "Character Portrait"},
        {"CharHPMAXTXT", "HP max: 0x0C01E5, -32768 to 32767", "HP (Max)"},
        {"CharPowerTXT", "Power: 0x0C01EB, 0 to 255", "Power"},
        {"CharTech2LevelTXT", "Tech to next level: 0x0C020D, 0 to 65535", "Tech to Level"},
        {"CharUnknown5TXT", "Unknown 5: 0x0C0213, shown only", "Unknown 5"},
    };
    for (const auto& c : cases) {
        const QWidget* control = Find<QWidget>(c.control);
        EXPECT_EQ(control->toolTip(), QLatin1String(c.tip));
        EXPECT_EQ(control->accessibleName(), QLatin1String(c.caption));
    }
}

// A portrait or an item without a list entry shows none and is kept until one is chosen.
TEST_F(CharacterFrameTest, EveryCharacterAppliedUnchangedLeavesTheFileAsItWas) {
    PokeByte(image, CharacterOffset(4) + 0x00, 9);   // no portrait entry
    PokeByte(image, CharacterOffset(5) + 0x29, 250); // no item entry
    Open();
    for (int character = 0; character < 7; ++character) {
        Select(character);
        Apply();
    }
    EXPECT_TRUE(ChangedSince(image).empty());

    Select(4);
    EXPECT_EQ(Combo("CharPortraitCBO")->currentIndex(), -1);
    Select(5);
    EXPECT_EQ(Combo("CharWeaponCBO")->currentIndex(), -1);
    ChooseEntry(Combo("CharWeaponCBO"), 4);
    Apply();
    EXPECT_EQ(ChangedSince(image), std::set<qint64>{CharacterOffset(5) + 0x29});
    EXPECT_EQ(FileByte(CharacterOffset(5) + 0x29), 4);
    EXPECT_TRUE(seams.messages.isEmpty());
}

// Each field changed alone writes its own bytes and nothing else: never the unknown fields,
// the bytes between the fields or 0x2F, where the tech points are not kept.
TEST_F(CharacterFrameTest, EachFieldChangedAloneChangesOnlyItsOwnBytes) {
    Open();
    Select(3);
    const qint64 record = CharacterOffset(3);
    const struct {
        const char* control;
        std::function<void()> change;
        qint64 offset;
        QByteArray stored;
    } cases[] = {
        {"portrait", [&] { ChooseEntry(Combo("CharPortraitCBO"), 5); }, 0x00, "05"},
        {"HP min", [&] { TypeInto(Text("CharHPMINTXT"), "-1"); }, 0x03, "FFFF"},
        {"HP max", [&] { TypeInto(Text("CharHPMAXTXT"), "300"); }, 0x05, "2C01"},
        {"MP min", [&] { TypeInto(Text("CharMPMINTXT"), "-5"); }, 0x07, "FBFF"},
        {"MP max", [&] { TypeInto(Text("CharMPMAXTXT"), "999"); }, 0x09, "E703"},
        {"power", [&] { TypeInto(Text("CharPowerTXT"), "10"); }, 0x0B, "0A"},
        {"stamina 12.5", [&] { PasteInto(Text("CharStaminaTXT"), "12.5"); }, 0x0C, "0C"},
        {"speed 13.5", [&] { PasteInto(Text("CharSpeedTXT"), "13.5"); }, 0x0D, "0E"},
        {"magic", [&] { TypeInto(Text("CharMagicTXT"), "99"); }, 0x0E, "63"},
        {"hit", [&] { TypeInto(Text("CharHitTXT"), "0"); }, 0x0F, "00"},
        {"evade", [&] { TypeInto(Text("CharEvadeTXT"), "77"); }, 0x10, "4D"},
        {"magic defense", [&] { TypeInto(Text("CharMagicDefenseTXT"), "88"); }, 0x11, "58"},
        {"level", [&] { TypeInto(Text("CharLevelTXT"), "50"); }, 0x12, "32"},
        {"experience", [&] { TypeInto(Text("CharEXPTXT"), "40000"); }, 0x13, "409C"},
        {"helmet", [&] { ChooseEntry(Combo("CharHelmetCBO"), 95); }, 0x27, "5F"},
        {"armor", [&] { ChooseEntry(Combo("CharArmorCBO"), 120); }, 0x28, "78"},
        {"weapon", [&] { ChooseEntry(Combo("CharWeaponCBO"), 3); }, 0x29, "03"},
        {"accessory", [&] { ChooseEntry(Combo("CharAccessoryCBO"), 160); }, 0x2A, "A0"},
        {"experience to level", [&] { TypeInto(Text("CharEXP2LevelTXT"), "65535"); }, 0x2B, "FFFF"},
        {"tech to level", [&] { TypeInto(Text("CharTech2LevelTXT"), "4660"); }, 0x2D, "3412"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const QByteArray before = File();
        const QByteArray stored = QByteArray::fromHex(c.stored);
        std::set<qint64> expected;
        for (int n = 0; n < stored.size(); ++n)
            if (before[record + c.offset + n] != stored[n])
                expected.insert(record + c.offset + n);
        ASSERT_FALSE(expected.empty());

        c.change();
        Apply();
        EXPECT_EQ(ChangedSince(before), expected);
        EXPECT_EQ(FileBytes(record + c.offset, stored.size()).toHex().toUpper(), c.stored);
    }
    EXPECT_TRUE(seams.messages.isEmpty());
    // The fields are not shown again after saving: a fraction stays as typed.
    EXPECT_EQ(Shown("CharStaminaTXT"), QStringLiteral("12.5"));
}

// A field that does not convert is named, with what it accepts, and nothing is written.
TEST_F(CharacterFrameTest, ATextThatDoesNotConvertWritesNothing) {
    Open();
    // Each case leaves the typing of the one before; the question on the way is answered
    // Discard.
    seams.nextChoice = QMessageBox::Discard;
    const struct {
        const char* box;
        const char* text;
        const char* message;
    } cases[] = {
        {"CharHPMINTXT", "40000", "\"HP (Min)\" accepts a number from -32768 to 32767."},
        {"CharMPMAXTXT", "-32769", "\"MP (Max)\" accepts a number from -32768 to 32767."},
        {"CharLevelTXT", "256", "\"Level\" accepts a number from 0 to 255."},
        {"CharStaminaTXT", "", "\"Stamina\" accepts a number from 0 to 255."},
        {"CharPowerTXT", "1e2", "\"Power\" accepts a number from 0 to 255."},
        {"CharEXPTXT", "98304", "\"Experience\" accepts a number from -32768 to 98303."},
        {"CharTech2LevelTXT", "x", "\"Tech to Level\" accepts a number from -32768 to 98303."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Select(2); // shows character 1 afresh, without the last case's text
        Select(1);
        ChooseEntry(Combo("CharWeaponCBO"), 20); // a change that must not be written either
        TypeInto(Text("CharEvadeTXT"), QStringLiteral("55"));
        PasteInto(Text(c.box), QLatin1String(c.text));
        seams.messages.clear();
        Apply();
        ASSERT_EQ(MessageTexts(), QStringList{QLatin1String(c.message) + " Nothing was saved."});
        EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(ChangedSince(image).empty());
    }
}

TEST_F(CharacterFrameTest, ThePowerBoxTakesOnlyDigits) {
    Open();
    QLineEdit* power = Text("CharPowerTXT");
    TypeInto(power, QStringLiteral("a-"));
    EXPECT_EQ(power->text(), QString());
    QTest::keyClicks(power, QStringLiteral("1"));
    QTest::keyClicks(power, QStringLiteral("-0"));
    EXPECT_EQ(power->text(), QStringLiteral("10"));
    // Other boxes take any key.
    TypeInto(Text("CharHitTXT"), QStringLiteral("-a"));
    EXPECT_EQ(Shown("CharHitTXT"), QStringLiteral("-a"));
}

// A second ROM opened while the tab shows: the fields keep the first ROM's values, and "Apply
// Changes" refuses to write them into the second until a character of it is shown.
TEST_F(CharacterFrameTest, AfterASecondOpenTheTabShowsTheNewFilesFirstCharacter) {
    Open();
    Select(3);
    TypeInto(Text("CharLevelTXT"), QStringLiteral("42"));
    QByteArray second = image;
    PokeByte(second, CharacterOffset(3) + 0x12, 7);
    PokeByte(second, CharacterOffset(0) + 0x12, 9);
    // The tab shows the new file's first character, not the discarded typing.
    ASSERT_NO_FATAL_FAILURE(OpenSecondRomDiscardingEdits(second));
    EXPECT_EQ(List("CharLST")->currentRow(), 0);
    EXPECT_EQ(Shown("CharLevelTXT"), QStringLiteral("9"));

    Apply();
    EXPECT_TRUE(MessageTexts().isEmpty());
    EXPECT_TRUE(ChangedSince(second).empty());

    seams.messages.clear();
    Select(4);
    Select(3);
    EXPECT_EQ(Shown("CharLevelTXT"), QStringLiteral("7"));
    TypeInto(Text("CharLevelTXT"), QStringLiteral("42"));
    Apply();
    EXPECT_TRUE(seams.messages.isEmpty());
    EXPECT_EQ(ChangedSince(second), std::set<qint64>{CharacterOffset(3) + 0x12});
}

} // namespace
} // namespace mirelle
