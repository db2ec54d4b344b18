// The "Miscellaneous" tab, the cartridge header, driven through the real main window.
#include "FormDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;

// The checksum the file should carry: every byte summed modulo 0x10000, with the four bytes of
// the pair counted as FF FF 00 00.
quint16 IndependentChecksum(QByteArray file) {
    file.replace(0xFFDC, 4, QByteArray::fromHex("FFFF0000"));
    quint32 sum = 0;
    for (const char byte : std::as_const(file))
        sum += static_cast<quint8>(byte);
    return static_cast<quint16>(sum);
}

QString Hex4(quint16 word) {
    return QStringLiteral("%1").arg(word, 4, 16, QLatin1Char('0')).toUpper();
}

// A started Form1; Open() opens `image` and shows the header tab.
class MiscFrameTest : public Form1Fixture {
protected:
    void Open() {
        Form1Fixture::Open();
        ClickTab(*form, QStringLiteral("misc"));
    }
    void Apply() { ClickApply(*form); }
    QString Shown(const char* box) const { return Text(box)->text(); }
};

TEST_F(MiscFrameTest, TheHeaderShowsAsStored) {
    PokeBytes(image, 0xFFD8, QByteArray::fromHex("0502AA03000FFFF0"));
    Open();
    // Every field is enabled from the start.
    for (const char* name : {"ROMNameTXT", "ROMVersionTXT", "ROMChecksumTXT"})
        EXPECT_TRUE(Text(name)->isEnabled()) << name;
    EXPECT_TRUE(Text("ROMChecksumTXT")->isReadOnly());
    ASSERT_EQ(List("SRAMSizeLST")->count(), 6);
    ASSERT_EQ(List("ROMFormatLST")->count(), 14);
    EXPECT_EQ(List("ROMFormatLST")->item(13)->text(), QStringLiteral("Korea (PAL)"));

    EXPECT_EQ(Shown("ROMNameTXT"), kInternalName); // trailing spaces included
    EXPECT_EQ(List("SRAMSizeLST")->currentItem()->text(), QStringLiteral("256 KBit"));
    EXPECT_EQ(List("ROMFormatLST")->currentItem()->text(),
              QStringLiteral("Europe/Oceania/Asia (PAL)"));
    EXPECT_EQ(Find<QLabel>("ROMVersionLBL")->text(), QStringLiteral("1."));
    EXPECT_EQ(Shown("ROMVersionTXT"), QStringLiteral("3"));
    EXPECT_EQ(Shown("ROMChecksumTXT"),
              "F00 F0FF (should be " + Hex4(IndependentChecksum(File())) + ")");

    Apply();
    EXPECT_TRUE(ChangedSince(image).empty());
    EXPECT_TRUE(seams.messages.isEmpty());
}

// Each control names its field, the file offset of its bytes and what it accepts, and carries
// its caption as its accessible name.
TEST_F(MiscFrameTest, ControlsNameTheirBytesInTheirTooltips) {
    Open();
    const struct {
        const char* control;
        const char* tip;
        const char* caption;
    } cases[] = {
        {"ROMNameTXT", "Internal name: 0x00FFC0, up to 21 Latin-1 characters", "Internal ROM Name"},
        {"SRAMSizeLST", "SRAM size: 0x00FFD8, an SRAM size of the list", "SRAM Size"},
        {"ROMFormatLST", "ROM format: 0x00FFD9, a ROM format of the list", "ROM Format"},
        {"ROMVersionTXT", "ROM version: 0x00FFDB, 0 to 255", "ROM Version"},
        {"ROMChecksumTXT", "Checksum: 0x00FFDC, written by \"Update Checksum\"", "Checksum"},
    };
    for (const auto& c : cases) {
        const QWidget* control = Find<QWidget>(c.control);
        EXPECT_EQ(control->toolTip(), QLatin1String(c.tip)) << c.control;
        EXPECT_EQ(control->accessibleName(), QLatin1String(c.caption)) << c.control;
    }
}

// The name is written over 21 spaces; the codes are the chosen entries; the checksum pair is
// left as it was.
TEST_F(MiscFrameTest, ApplyWritesTheEditedFieldsAndNeverTheChecksum) {
    Open();
    TypeInto(Text("ROMNameTXT"), QStringLiteral("ABC"));
    ClickEntry(List("ROMFormatLST"), 2);
    ClickEntry(List("SRAMSizeLST"), 5);
    TypeInto(Text("ROMVersionTXT"), QStringLiteral("7"));
    const QByteArray checksum = FileBytes(0xFFDC, 4);
    Apply();
    EXPECT_TRUE(seams.messages.isEmpty());
    EXPECT_EQ(FileBytes(0xFFC0, 21), QByteArray("ABC") + QByteArray(18, ' '));
    EXPECT_EQ(FileByte(0xFFD9), 0x02);
    EXPECT_EQ(FileByte(0xFFD8), 0x05);
    EXPECT_EQ(FileByte(0xFFDB), 0x07);
    EXPECT_EQ(FileBytes(0xFFDC, 4), checksum);
    std::set<qint64> expected;
    for (qint64 offset = 0xFFC0; offset < 0xFFC0 + 21; ++offset)
        if (image[offset] != File()[offset])
            expected.insert(offset);
    expected.insert({0xFFD8, 0xFFD9, 0xFFDB});
    EXPECT_EQ(ChangedSince(image), expected);
    // Not shown again: the box keeps the name as typed.
    EXPECT_EQ(Shown("ROMNameTXT"), QStringLiteral("ABC"));
}

// SRAM and region codes without an entry show none and are kept until one is chosen.
TEST_F(MiscFrameTest, CodesWithoutAnEntryAreKept) {
    PokeByte(image, 0xFFD8, 9);
    PokeByte(image, 0xFFD9, 20);
    Open();
    EXPECT_EQ(List("SRAMSizeLST")->currentRow(), -1);
    EXPECT_EQ(List("ROMFormatLST")->currentRow(), -1);
    Apply();
    EXPECT_TRUE(ChangedSince(image).empty());
    ClickEntry(List("ROMFormatLST"), 0);
    Apply();
    EXPECT_EQ(ChangedSince(image), std::set<qint64>{0xFFD9});
}

TEST_F(MiscFrameTest, ATextThatDoesNotConvertWritesNothing) {
    Open();
    // Each case leaves the typing of the one before; the question on the way is answered
    // Discard.
    seams.nextChoice = QMessageBox::Discard;
    const struct {
        const char* box;
        QString text;
        const char* message;
    } cases[] = {
        {"ROMNameTXT", QString(22, u'N'),
         "\"Internal ROM Name\" accepts at most 21 characters of the Latin-1 set."},
        {"ROMNameTXT", QStringLiteral("PRICE \u20AC5"),
         "\"Internal ROM Name\" accepts at most 21 characters of the Latin-1 set."},
        {"ROMVersionTXT", QStringLiteral("256"), "\"ROM Version\" accepts a number from 0 to 255."},
        {"ROMVersionTXT", QStringLiteral(""), "\"ROM Version\" accepts a number from 0 to 255."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ClickTab(*form, QStringLiteral("misc")); // the header afresh
        ClickEntry(List("SRAMSizeLST"), 0);      // a change that must not be written either
        PasteInto(Text(c.box), c.text);
        seams.messages.clear();
        Apply();
        ASSERT_EQ(MessageTexts(), QStringList{QLatin1String(c.message) + " Nothing was saved."});
        EXPECT_TRUE(ChangedSince(image).empty());
    }
}

// A click on the tab reads the header again, dropping what was not applied once the question
// about it is answered Discard; a second ROM opened while the tab shows is shown at once.
TEST_F(MiscFrameTest, TheTabAndASecondOpenShowTheHeaderAgain) {
    Open();
    TypeInto(Text("ROMVersionTXT"), QStringLiteral("9"));
    seams.nextChoice = QMessageBox::Discard;
    ClickTab(*form, QStringLiteral("misc"));
    EXPECT_EQ(seams.choices.size(), 1);
    EXPECT_EQ(Shown("ROMVersionTXT"), QStringLiteral("0"));

    QByteArray second = image;
    SetInternalName(second, QStringLiteral("SECOND"));
    PokeByte(second, 0xFFDB, 4);
    OpenThroughMenu(WriteRom(QStringLiteral("second.sfc"), second));
    EXPECT_EQ(Shown("ROMNameTXT"), QStringLiteral("SECOND               "));
    EXPECT_EQ(Shown("ROMVersionTXT"), QStringLiteral("4"));
}

// "Update Checksum" writes the pair over the file as it stands, and only the pair; the box then
// says it is correct. A header change applied afterwards makes it wrong again.
TEST_F(MiscFrameTest, UpdateChecksumWritesTheSumOfTheFileAndTheBoxSaysCorrect) {
    PokeBytes(image, 0xFFDC, QByteArray::fromHex("34120000"));
    Open();
    const quint16 sum = IndependentChecksum(image);
    EXPECT_EQ(Shown("ROMChecksumTXT"), "1234 0 (should be " + Hex4(sum) + ")");
    auto* button = Find<QPushButton>("ROMChecksumCMD");
    EXPECT_EQ(button->text(), QStringLiteral("Update Checksum"));

    QTest::mouseClick(button, Qt::LeftButton);
    QByteArray expected = image;
    PokeWord(expected, 0xFFDC, sum ^ 0xFFFF);
    PokeWord(expected, 0xFFDE, sum);
    EXPECT_EQ(File(), expected);
    EXPECT_TRUE(seams.messages.isEmpty());
    const auto hex = [](quint16 word) { return QString::number(word, 16).toUpper(); };
    EXPECT_EQ(Shown("ROMChecksumTXT"), hex(sum ^ 0xFFFF) + ' ' + hex(sum) + " (correct)");

    // The version byte goes from 0 to 9.
    TypeInto(Text("ROMVersionTXT"), QStringLiteral("9"));
    Apply();
    const QString wrong = "(should be " + Hex4(static_cast<quint16>(sum + 9)) + ")";
    EXPECT_TRUE(Shown("ROMChecksumTXT").endsWith(wrong)) << Shown("ROMChecksumTXT").toStdString();
    ClickTab(*form, QStringLiteral("misc"));
    EXPECT_TRUE(Shown("ROMChecksumTXT").endsWith(wrong)) << Shown("ROMChecksumTXT").toStdString();
}

} // namespace
} // namespace mirelle
