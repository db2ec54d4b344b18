/*
 * Drives the two naming windows through their controls and checks what reaches the editor state.
 * Selecting an entry fills a text field and a list of decimal character codes; an edit in either
 * one updates the other, the size label, the list of entries and the name table in the state. The
 * name lists used by other windows follow only when the naming window closes, while SaveRom takes
 * the names from the tables directly. The windows work on the fixture's own state, so the tests
 * can prepare it beforehand and inspect it afterwards.
 */
#include "editors/NamingWindow.h"
#include "editors/Item.h"

#include "core/OpenSave.h"

#include "EditorTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace halvard {
namespace {

using namespace testing_support;

// Gives each test a newly opened fixture state and short ways to reach the controls shared by both
// windows. The helpers look controls up by object name, so renaming one in a window breaks the
// tests here.
class NamingWindowTest : public ::testing::Test {
protected:
    // A naming window over the state, with entry `index` selected.
    template <typename Window> std::unique_ptr<Window> OpenAt(int index) {
        auto window = std::make_unique<Window>(state);
        window->show();
        window->selectEntry(index);
        return window;
    }
    QString Name(const QWidget* w) { return Control<QLineEdit>(w, "txtName")->text(); }
    QString Codes(const QWidget* w) {
        return Control<QPlainTextEdit>(w, "txtNameData")->toPlainText();
    }
    void SetCodes(const QWidget* w, const QString& text) {
        Control<QPlainTextEdit>(w, "txtNameData")->setPlainText(text);
    }
    // Text that is not a number reads as 0, so a blank or broken label shows up as a wrong size.
    int Size(const QWidget* w) { return Control<QLabel>(w, "lblSize")->text().toInt(); }

    EditorState state = OpenedFixtureState();
};

TEST_F(NamingWindowTest, LoadsTheTableWithNothingSelected) {
    NameItemClass items(state);
    EXPECT_EQ(items.windowTitle(), "Naming Items, Classes");
    EXPECT_EQ(Control<QComboBox>(&items, "cboName")->count(), 160);
    // No entry is chosen at first, so both edit fields stay disabled and there is no name that
    // typing could change.
    EXPECT_EQ(Control<QComboBox>(&items, "cboName")->currentIndex(), -1);
    // The list runs through the items first, so index 128 is class 0.
    EXPECT_EQ(Control<QComboBox>(&items, "cboName")->itemText(128), state.lists.classNames[0]);
    EXPECT_FALSE(Control<QLineEdit>(&items, "txtName")->isEnabled());
    EXPECT_FALSE(Control<QPlainTextEdit>(&items, "txtNameData")->isEnabled());
    EXPECT_EQ(Size(&items), NameTableSize(state.itemClassNames));
    EXPECT_EQ(Control<QLabel>(&items, "lblMax")->text(), "1680");

    NameSpellHeroMonster spells(state);
    EXPECT_EQ(spells.windowTitle(), "Naming Spells, Heroes, Monsters");
    EXPECT_EQ(Control<QComboBox>(&spells, "cboName")->count(), 177);
    EXPECT_EQ(Control<QLabel>(&spells, "lblMax")->text(), "1594");
}

TEST_F(NamingWindowTest, RelocatedTablesHideTheSizeLabelsOfTheItemWindowOnly) {
    state.tablesRelocated = true;
    for (bool itemWindow : {true, false}) {
        std::unique_ptr<QWidget> window;
        if (itemWindow)
            window = std::make_unique<NameItemClass>(state);
        else
            window = std::make_unique<NameSpellHeroMonster>(state);
        // A child counts as visible only once its window is shown, so without this call the checks
        // for visible labels would fail.
        window->show();
        // The captions and the warning vanish from the item window but stay in the other one,
        // although the relocation setting is the same for both.
        for (const char* label : {"lblSizeCaption", "lblMaxCaption", "lblWarning"})
            EXPECT_EQ(Control<QLabel>(window.get(), label)->isVisible(), !itemWindow) << label;
        // The two numbers stay on view in both windows, even where their captions are hidden.
        EXPECT_TRUE(Control<QLabel>(window.get(), "lblSize")->isVisible());
        EXPECT_TRUE(Control<QLabel>(window.get(), "lblMax")->isVisible());
    }
}

TEST_F(NamingWindowTest, SelectingShowsTheNameAndItsCodesWithoutStoring) {
    state.itemClassNames.names[3] = NameText(QByteArray("A\x80\x9F", 3));
    state.itemClassNames.names[4] = NameText(QByteArray());
    // Selecting fills both fields from code, which must not count as an edit. The copy is compared
    // at the end to show that nothing was written back.
    const NameTable before = state.itemClassNames;
    auto window = OpenAt<NameItemClass>(3);
    EXPECT_EQ(Name(window.get()), QString::fromUtf16(u"A\u0080\u009F"));
    EXPECT_EQ(Codes(window.get()), "65\n128\n159");
    window->selectEntry(4);
    EXPECT_EQ(Name(window.get()), "");
    EXPECT_EQ(Codes(window.get()), "");
    EXPECT_EQ(state.itemClassNames.names, before.names);
}

TEST_F(NamingWindowTest, TypingANameStoresItsBytesAndShowsItsCodes) {
    state.itemClassNames.names[3] = NameText(QByteArray("\x80\x9F", 2));
    auto window = OpenAt<NameItemClass>(3);
    const int size = Size(window.get());
    auto* txtName = Control<QLineEdit>(window.get(), "txtName");
    // Puts the cursor behind the last character with nothing selected, so the key is appended and
    // the existing bytes stay.
    txtName->end(false);
    QTest::keyClicks(txtName, "x");
    EXPECT_EQ(NameBytes(state.itemClassNames.names[3]), QByteArray("\x80\x9Fx", 3));
    EXPECT_EQ(Codes(window.get()), "128\n159\n120");
    EXPECT_EQ(Size(window.get()), size + 1);

    // Control bytes survive an edit of the text as well.
    state.itemClassNames.names[5] = NameText(QByteArray("\x00\x0A\x0D\x09Z", 5));
    window->selectEntry(5);
    txtName->end(false);
    QTest::keyClicks(txtName, "y");
    EXPECT_EQ(NameBytes(state.itemClassNames.names[5]), QByteArray("\x00\x0A\x0D\x09Zy", 6));

    // 255 characters fit; a 256th is not taken.
    window->selectEntry(3);
    // The length byte of an entry limits a name to 255 characters, and the field holds to that
    // limit while typing.
    TypeInto(txtName, QString(255, 'n'));
    EXPECT_EQ(NameBytes(state.itemClassNames.names[3]), QByteArray(255, 'n'));
    QTest::keyClicks(txtName, "m");
    EXPECT_EQ(NameBytes(state.itemClassNames.names[3]), QByteArray(255, 'n'));
    EXPECT_EQ(txtName->text().size(), 255);
}

TEST_F(NamingWindowTest, CodeLinesSetTheNameOnlyWhenEveryLineIsACode) {
    auto window = OpenAt<NameSpellHeroMonster>(kFirstHeroEntry);
    const int size = Size(window.get());
    const auto oldLength =
        static_cast<int>(state.spellHeroMonsterNames.names[kFirstHeroEntry].size());
    SetCodes(window.get(), "65\n66\n67");
    EXPECT_EQ(state.spellHeroMonsterNames.names[kFirstHeroEntry], "ABC");
    EXPECT_EQ(Name(window.get()), "ABC");
    // Only the characters count here, as the entry keeps its one length byte: the old length goes
    // out and 3 comes in.
    EXPECT_EQ(Size(window.get()), size - oldLength + 3);

    QStringList tooLong;
    for (int i = 0; i < 256; ++i)
        tooLong.append("65");
    // The four texts fail for different reasons: 256 does not fit in a byte, B is not a number,
    // the trailing line break leaves an empty last line, and the last text has 256 valid codes,
    // one more than a name can hold.
    for (const QString& bad :
         {QString("65\n256"), QString("65\nB"), QString("65\n66\n"), tooLong.join('\n')}) {
        SetCodes(window.get(), bad);
        EXPECT_EQ(state.spellHeroMonsterNames.names[kFirstHeroEntry], "ABC")
            << bad.left(20).toStdString();
        EXPECT_EQ(Name(window.get()), "ABC");
    }
    // Codes with a fraction are accepted: 66.5 gives 66, which is B, and 0.4 gives 0. The upper
    // end of the range, 255, is valid too.
    SetCodes(window.get(), "66.5\n0.4\n255");
    EXPECT_EQ(NameBytes(state.spellHeroMonsterNames.names[kFirstHeroEntry]),
              QByteArray("B\x00\xFF", 3));
    SetCodes(window.get(), "");
    EXPECT_EQ(NameBytes(state.spellHeroMonsterNames.names[kFirstHeroEntry]), QByteArray());
    // An entry without characters is allowed and still counts with its length byte in the table
    // size.
    EXPECT_EQ(Size(window.get()), NameTableSize(state.spellHeroMonsterNames));
}

TEST_F(NamingWindowTest, TheListShowsARenamedEntryByItsNewName) {
    auto window = OpenAt<NameItemClass>(kFirstClassEntry);
    auto* cboName = Control<QComboBox>(window.get(), "cboName");
    auto* txtName = Control<QLineEdit>(window.get(), "txtName");
    // Created after the entry was selected, so it counts only selection changes caused by the
    // renames. There must be none, since the list entry is changed in place.
    QSignalSpy selections(cboName, &QComboBox::currentIndexChanged);
    TypeInto(txtName, "Reaver");
    EXPECT_EQ(cboName->itemText(kFirstClassEntry), "Reaver");
    SetCodes(window.get(), "65\n66");
    EXPECT_EQ(cboName->itemText(kFirstClassEntry), "AB");
    EXPECT_EQ(cboName->currentIndex(), kFirstClassEntry);
    EXPECT_EQ(selections.count(), 0);
    // A refused edit leaves the entry as it was.
    SetCodes(window.get(), "65\n");
    EXPECT_EQ(cboName->itemText(kFirstClassEntry), "AB");
}

TEST_F(NamingWindowTest, ClosingRefreshesTheNameListsForWindowsOpenedLater) {
    // This window is opened before the rename and keeps the names it was filled with, in contrast
    // to the one opened after the naming window has closed.
    Item before(state);
    auto window = OpenAt<NameItemClass>(0);
    TypeInto(Control<QLineEdit>(window.get(), "txtName"), "Glass Blade");
    // The rename is already in the name table at this point, but the lists take it over only at
    // closing.
    EXPECT_NE(state.lists.itemNames[0], "Glass Blade");
    window->close();
    EXPECT_EQ(state.lists.itemNames[0], "Glass Blade");
    EXPECT_NE(Control<QComboBox>(&before, "cboName")->itemText(0), "Glass Blade");
    Item after(state);
    EXPECT_EQ(Control<QComboBox>(&after, "cboName")->itemText(0), "Glass Blade");

    auto heroes = OpenAt<NameSpellHeroMonster>(kFirstHeroEntry + 2);
    TypeInto(Control<QLineEdit>(heroes.get(), "txtName"), "Orla");
    // Moving to another entry must keep the first rename, and closing must carry both over, one to
    // the heroes and one to the monsters.
    heroes->selectEntry(kFirstMonsterEntry + 1);
    TypeInto(Control<QLineEdit>(heroes.get(), "txtName"), "Bogwisp");
    heroes->close();
    EXPECT_EQ(state.lists.heroNames[2], "Orla");
    EXPECT_EQ(state.lists.monsterNames[1], "Bogwisp");
}

TEST_F(NamingWindowTest, RenamedHeroIsSavedWithLaterNamesMovedAndPointersRewritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Directs the save into the temporary folder.
    state.romPath = dir.filePath("game.bin");
    const RomImage original = state.image;
    const std::uint32_t monsters = ReadRomPointer(original, rom::kMonsterNamesPointer);
    auto window = OpenAt<NameSpellHeroMonster>(kFirstHeroEntry);
    auto* txtName = Control<QLineEdit>(window.get(), "txtName");
    txtName->end(false);
    QTest::keyClicks(txtName, "ab");
    // The window is still open, so the save cannot depend on the lists being refreshed at closing.
    ASSERT_EQ(SaveRom(state).outcome, SaveOutcome::Saved);

    // Saving also updates the image in memory, so the new pointers and names can be read there
    // without opening the file again.
    EXPECT_EQ(ReadRomPointer(state.image, rom::kHeroNamesPointer),
              ReadRomPointer(original, rom::kHeroNamesPointer));
    EXPECT_EQ(ReadRomPointer(state.image, rom::kMonsterNamesPointer), monsters + 2);
    const auto names = DecodeNameTable(state.image, state.spellHeroMonsterNamesOffset,
                                       SpellHeroMonsterNameLayout());
    ASSERT_TRUE(names);
    EXPECT_TRUE(names->names[kFirstHeroEntry].endsWith("ab"));
    EXPECT_EQ(names->names, state.spellHeroMonsterNames.names);
}

} // namespace
} // namespace halvard
