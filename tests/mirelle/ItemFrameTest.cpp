#include "editors/ItemFrame.h"
#include "FormDriver.h"
#include "core/ItemResistance.h"
#include "editors/ResistanceBoxes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;
// The fixture's own offsets, not the program's.
using fixtures::ItemNameOffset;

// The resistance boxes as one text: fire, water, shadow, lightning, 50%, 80%, each as
// C (checked, enabled), c (checked, disabled), U (unchecked, enabled) or u (unchecked,
// disabled), then a blank and the holder's text.
struct Resistance {
    // For example "CuuuCu" means fire and 50% are checked and enabled while the other four boxes
    // are unchecked and disabled.
    QString boxes;
    QString holder;
    bool operator==(const Resistance&) const = default;
};

// GoogleTest finds this operator through the type's namespace and prints a failed comparison as,
// say, "CuuuCu 21".
std::ostream& operator<<(std::ostream& out, const Resistance& r) {
    return out << r.boxes.toStdString() << ' ' << r.holder.toStdString();
}

// The stored byte is a sum: fire 16, water 32, shadow 64 or lightning 128, plus 5 for 50% or 15
// for 80%. So 37 is water with 50% (32 + 5) and 143 is lightning with 80% (128 + 15). An element
// without an amount, such as 16, has no entry here.
const std::map<int, Resistance> kDisplays = {
    {0, {"UUUUuu", "0"}},   {21, {"CuuuCu", "21"}},   {31, {"CuuuuC", "31"}},
    {37, {"uCuuCu", "37"}}, {47, {"uCuuuC", "47"}},   {69, {"uuCuCu", "69"}},
    {79, {"uuCuuC", "79"}}, {133, {"uuuCCu", "133"}}, {143, {"uuuCuC", "143"}},
};

// Shown when the changes are applied while an element is ticked without an amount.
const QString kResistanceMessage = QStringLiteral(
    "You need to check one of either 50% Resistance or 80% Resistance checkboxes before you "
    "can proceed.");

// A started Form1; Open() opens `image` and shows the item tab, which shows item 0.
class ItemFrameTest : public Form1Fixture {
protected:
    void Open() {
        Form1Fixture::Open();
        ClickTab(*form, QStringLiteral("item"));
    }
    // Clicks the item's entry. An item already selected is first left for a separator, which
    // does not touch the resistance boxes, so that the click shows the item again.
    void Select(int item) {
        // 148 is the usual stop on the way, and 188 takes its place when 148 itself is wanted.
        // Clicking the current row would not change the selection, so nothing would be loaded
        // again.
        if (Items()->currentRow() == item)
            ClickEntry(Items(), item == 148 ? 188 : 148);
        ClickEntry(Items(), item);
    }
    void Apply() { ClickApply(*form); }

    QListWidget* Items() const { return List("ItemLST"); }
    // The texts come in list order, so expected lists must be written in that order too. For the
    // flag lists, entry n stands for bit n of the stored byte.
    QStringList Ticked(const char* name) const {
        QStringList ticked;
        QListWidget* list = List(name);
        for (int n = 0; n < list->count(); ++n)
            if (list->item(n)->checkState() == Qt::Checked)
                ticked << list->item(n)->text();
        return ticked;
    }
    // Toggles only when the state differs, so a caller may ask for a state that is already there.
    // The closing check catches a click that had no effect, but it ends just this helper, not the
    // test.
    void Tick(const char* name, int entry, bool on) {
        if ((List(name)->item(entry)->checkState() == Qt::Checked) != on)
            ToggleEntry(List(name), entry);
        ASSERT_EQ(List(name)->item(entry)->checkState() == Qt::Checked, on);
    }
    QLineEdit* Holder() const { return Text("ElementalResistanceTXT"); }

    // The order of the names below fixes the position of the letters and must match the order used
    // in kDisplays. A disabled box gives the lower-case letter, so checked but disabled reads "c".
    Resistance ShownResistance() const {
        QString boxes;
        for (const char* name :
             {"FireCHK", "WaterCHK", "ShadowCHK", "BoltCHK", "FiftyCHK", "EightyCHK"}) {
            const QAbstractButton* box = Box(name);
            const QChar code = box->isChecked() ? u'C' : u'U';
            boxes += box->isEnabled() ? code : code.toLower();
        }
        return {boxes, Holder()->text()};
    }
};

// No ROM is opened here, so these are the states of the form before any item has been loaded.
TEST_F(ItemFrameTest, FieldsStartAsDesigned) {
    for (const char* name :
         {"ItemWeaponAttackTXT", "ItemWeaponCriticalTXT", "ItemWeaponUnknown1TXT",
          "ItemArmorDefenseTXT", "ItemAccEffectValueTXT", "ItemPriceTXT"}) {
        EXPECT_FALSE(Text(name)->isEnabled()) << name;
        // 32767 is QLineEdit's own default, which means that no length limit is set through
        // maxLength on these fields.
        EXPECT_EQ(Text(name)->maxLength(), 32767) << name;
    }
    EXPECT_TRUE(Text("ItemWeaponUnknown1TXT")->isReadOnly());
    for (const char* name : {"ItemWeaponAilmentCBO", "ItemArmorAilmentCBO"}) {
        // There are 57 entries until a ROM is loaded; loading then fills the list up to 257.
        EXPECT_EQ(Combo(name)->count(), 57) << name;
        EXPECT_FALSE(Combo(name)->isEnabled()) << name;
    }
    EXPECT_EQ(Combo("ItemWeaponAilmentCBO")->itemText(38), QStringLiteral("\"Stop\" - weapon"));
    EXPECT_EQ(Combo("ItemIconCBO")->count(), 11);
    EXPECT_EQ(Combo("ItemIconCBO")->itemText(10), QStringLiteral("Accessory"));
    EXPECT_EQ(Combo("ItemStatBoostCBO")->count(), 0);
    // isVisibleTo asks whether the widget would show if the frame did, so the answer does not
    // depend on which tab is in front.
    EXPECT_FALSE(Combo("ItemEffectsCBO")->isVisibleTo(Frame("ItemFRA")));
    EXPECT_FALSE(Find<QLabel>("ItemEffectsLBL")->isVisibleTo(Frame("ItemFRA")));
    EXPECT_EQ(Find<QLabel>("ItemEffectsLBL")->text(), QStringLiteral("Effect Types:"));
    for (const char* name : {"ItemWeaponDoesInflictCHK", "ItemArmorDoesInflictCHK"}) {
        EXPECT_TRUE(Box(name)->isEnabled()) << name;
        EXPECT_EQ(Box(name)->text(), QStringLiteral("Does Inflict Status?:"));
    }
    for (const char* name :
         {"ItemAccEffected1LST", "ItemAccEffected2LST", "ItemEquipLST", "ItemSecondaryLST"}) {
        EXPECT_EQ(List(name)->count(), 8) << name;
        EXPECT_FALSE(List(name)->isEnabled()) << name;
    }
    EXPECT_EQ(List("ItemEquipLST")->item(7)->text(), QStringLiteral("Tavish"));
    EXPECT_EQ(List("ItemAccEffected2LST")->item(7)->text(), QStringLiteral("Effects in Battle"));
    EXPECT_EQ(ShownResistance(), (Resistance{"UUUUuu", "0"}));
    EXPECT_EQ(Box("BoltCHK")->text(), QStringLiteral("Resist Lightning"));
    EXPECT_EQ(Items()->count(), 0);
}

TEST_F(ItemFrameTest, LoadItemsFillsEveryItemListEntryKAsItemK) {
    // While the items load, "Cancel" is disabled and the bar runs to 240.
    int itemSteps = 0;
    QList<bool> quitEnabled;
    QList<int> maxima;
    QObject::connect(form->pbar, &QProgressBar::valueChanged, [&] {
        // The label tells which load is running. Steps of the bar under another label are skipped,
        // as they say nothing about the items.
        if (form->LoadingLBL->text() != QLatin1String(" Loading Items..."))
            return;
        ++itemSteps;
        quitEnabled << form->QuitCMD->isEnabled();
        maxima << form->pbar->maximum();
    });
    const char* nameLists[] = {"CharWeaponCBO",    "CharHelmetCBO",    "CharArmorCBO",
                               "CharAccessoryCBO", "EnemyItemDropCBO", "EnemyItemCharmCBO"};
    // A second ROM, with other names for items 7 and 240, replaces every entry.
    for (int open = 0; open < 2; ++open) {
        // The image is changed between the two opens, so stale text from the first ROM would show
        // up at entries 7 and 240.
        if (open == 1) {
            SetItemName(image, 7, 33, QStringLiteral("Reed Bow"));
            SetItemName(image, 240, 31, QStringLiteral("Last Tonic"));
        }
        Open();
        // Items 0 to 240 make 241 entries. After the second open the same count proves that the
        // lists were refilled and not appended to.
        ASSERT_EQ(Items()->count(), 241);
        EXPECT_EQ(Items()->currentRow(), 0); // the item tab selected entry 0
        for (int k = 0; k < 241; ++k) {
            const QString name = open == 1 && k == 7     ? QStringLiteral("Reed Bow")
                                 : open == 1 && k == 240 ? QStringLiteral("Last Tonic")
                                                         : ItemName(k);
            ASSERT_EQ(Items()->item(k)->text(), name) << k;
            for (const char* list : nameLists)
                ASSERT_EQ(Combo(list)->itemText(k), name) << list << " " << k;
        }
        for (const char* list : nameLists)
            EXPECT_EQ(Combo(list)->count(), 241) << list;
        EXPECT_EQ(Combo("ItemStatBoostCBO")->count(), 256);
        // Status codes 0 to 255 have an entry each, and entry 256 is an extra one that stands for
        // no code.
        EXPECT_EQ(Combo("ItemWeaponAilmentCBO")->count(), 257);
        EXPECT_EQ(Combo("ItemArmorAilmentCBO")->count(), 257);
    }
    EXPECT_EQ(Combo("CharWeaponCBO")->currentIndex(), -1);
    EXPECT_EQ(Combo("ItemStatBoostCBO")->itemText(128), QStringLiteral("Always Evade"));
    EXPECT_EQ(Combo("ItemStatBoostCBO")->itemText(21), QStringLiteral("Undocumented / Unknown"));
    EXPECT_EQ(Combo("ItemArmorAilmentCBO")->itemText(256),
              QStringLiteral("Nothing or Undocumented"));
    // valueChanged fires only when the value really changes, so two loads that run the bar up to
    // 240 give at least 480 steps. This also keeps the two checks below from passing on empty
    // lists.
    EXPECT_GE(itemSteps, 240 * 2);
    EXPECT_FALSE(quitEnabled.contains(true));
    EXPECT_EQ(maxima.count(240), maxima.size());
    // The buttons must come back once loading is over, or the form could not be used afterwards.
    EXPECT_TRUE(form->QuitCMD->isEnabled());
    EXPECT_TRUE(form->ApplyCMD->isEnabled());
}

// Which fields each kind enables; every other field is disabled and its text reads "[N/A]".
TEST_F(ItemFrameTest, SelectionLoadsTheItemByItsKind) {
    PokeByte(image, ItemNameOffset(86), 36);
    Open();
    const QStringList texts = {"ItemWeaponAttackTXT", "ItemArmorDefenseTXT",
                               "ItemAccEffectValueTXT", "ItemPriceTXT"};
    const struct {
        int item;
        QStringList enabledTexts;
        bool lists; // equip list and stat boost
    } cases[] = {
        {0, {"ItemWeaponAttackTXT", "ItemPriceTXT"}, true},
        {85, {"ItemWeaponAttackTXT", "ItemPriceTXT"}, true},
        {86, {}, false},
        {87, {"ItemArmorDefenseTXT", "ItemPriceTXT"}, true},
        {147, {"ItemArmorDefenseTXT", "ItemPriceTXT"}, true},
        {148, {}, false},
        {149, {"ItemAccEffectValueTXT"}, true},
        {187, {"ItemAccEffectValueTXT"}, true},
        {188, {}, false},
        {189, {"ItemPriceTXT"}, false},
        {240, {"ItemPriceTXT"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Select(c.item);
        for (const QString& name : texts) {
            QLineEdit* text = Text(name.toLatin1().constData());
            EXPECT_EQ(text->isEnabled(), c.enabledTexts.contains(name)) << name.toStdString();
            if (!c.enabledTexts.contains(name)) {
                EXPECT_EQ(text->text(), QStringLiteral("[N/A]")) << name.toStdString();
            }
        }
        EXPECT_EQ(List("ItemEquipLST")->isEnabled(), c.lists);
        EXPECT_EQ(Combo("ItemStatBoostCBO")->isEnabled(), c.lists);
        EXPECT_EQ(List("ItemSecondaryLST")->isEnabled(), !c.enabledTexts.isEmpty());
    }

    // The shown texts of each kind.
    Select(85);
    EXPECT_EQ(Text("ItemWeaponAttackTXT")->text(), QString::number(8 + 2 * 85));
    EXPECT_EQ(Text("ItemPriceTXT")->text(), QString::number(50 + 25 * 85));
    EXPECT_EQ(Combo("ItemIconCBO")->currentIndex(), ItemIcon(85) - 31);
    Select(147);
    EXPECT_EQ(Text("ItemArmorDefenseTXT")->text(), QString::number(3 + 147 - 87));
    Select(149);
    EXPECT_EQ(Text("ItemAccEffectValueTXT")->text(), QStringLiteral("9"));
    Select(189);
    EXPECT_EQ(Text("ItemPriceTXT")->text(), QStringLiteral("90"));
    EXPECT_EQ(Ticked("ItemSecondaryLST"), QStringList({"Usable in Menu", "Usable in Battle"}));

    // Item 86 is loaded as a weapon, then blanked; the icon list keeps its icon. Nothing of a
    // separator is saved, so the icon list and the resistance boxes are disabled too.
    Select(86);
    EXPECT_FALSE(Combo("ItemIconCBO")->isEnabled());
    EXPECT_FALSE(Box("FireCHK")->isEnabled());
    EXPECT_EQ(Combo("ItemIconCBO")->currentText(), QStringLiteral("Sword"));
    EXPECT_FALSE(Box("ItemWeaponDoesInflictCHK")->isEnabled());

    // 148 and 188 only blank the fields: the icon list, the selections of the drop-down lists
    // and the ticks of the bit lists keep what the previous item showed.
    Select(1);
    const int icon = Combo("ItemIconCBO")->currentIndex();
    const int statBoost = Combo("ItemStatBoostCBO")->currentIndex();
    const int status = Combo("ItemWeaponAilmentCBO")->currentIndex();
    const QStringList equipped = Ticked("ItemEquipLST");
    const QStringList flags = Ticked("ItemSecondaryLST");
    for (int separator : {148, 188}) {
        Select(separator);
        EXPECT_EQ(Combo("ItemIconCBO")->currentIndex(), icon);
        EXPECT_FALSE(Combo("ItemIconCBO")->isEnabled());
        EXPECT_FALSE(Box("FireCHK")->isEnabled());
        EXPECT_EQ(Combo("ItemStatBoostCBO")->currentIndex(), statBoost);
        EXPECT_EQ(Combo("ItemWeaponAilmentCBO")->currentIndex(), status);
        EXPECT_EQ(Ticked("ItemEquipLST"), equipped);
        EXPECT_EQ(Ticked("ItemSecondaryLST"), flags);
        EXPECT_EQ(Text("ItemWeaponAttackTXT")->text(), QStringLiteral("[N/A]"));
    }
}

// Each control names the field of the shown item's kind, where its bytes lie and what it
// accepts, and carries its caption as its accessible name; a control that several kinds share
// names the bytes of the kind shown.
TEST_F(ItemFrameTest, ControlsNameTheShownItemsBytesInTheirTooltips) {
    Open();
    // Only the digits pass through toUpper, which keeps the "x" small: offset 0x0C0475 becomes
    // "0x0C0475", padded to six digits.
    const auto hex = [](qint64 offset) {
        return "0x" + QStringLiteral("%1").arg(offset, 6, 16, QLatin1Char('0')).toUpper();
    };
    // The price appears for a weapon and again for a normal item to show that one control changes
    // its tooltip with the item. The expected addresses come from the fixture's offsets, plus the
    // position of the byte within the record.
    const struct {
        int item;
        const char* control;
        QString tip;
        const char* caption;
    } cases[] = {
        {5, "ItemWeaponAttackTXT", "Attack: " + hex(WeaponOffset(5)) + ", 0 to 255", "Attack"},
        {5, "ItemWeaponDoesInflictCHK",
         "Inflicts status: " + hex(WeaponOffset(5) + 4) + ", 0 to 255", "Does Inflict Status?"},
        {5, "ItemPriceTXT", "Price: " + hex(SecondaryOffset(5) + 1) + ", 0 to 65535", "Price"},
        {5, "ItemIconCBO", "Icon: " + hex(ItemNameOffset(5)) + ", an icon of the list",
         "Item Icon"},
        {87, "ItemArmorAilmentCBO",
         "Status: " + hex(ArmorOffset(87) + 1) + ", a status of the list", "Status Inflicted"},
        {150, "ItemAccEffected2LST",
         "Effects 2: " + hex(AccessoryOffset(150) + 1) + ", any of its 8 flags", "Item Effects"},
        {150, "ItemEquipLST", "Equip: " + hex(SecondaryOffset(150) + 3) + ", any of its 8 flags",
         "Equipped by"},
        {189, "ItemPriceTXT", "Price: " + hex(SecondaryOffset(189) + 1) + ", 0 to 65535", "Price"},
    };
    for (const auto& c : cases) {
        Select(c.item);
        const QWidget* control = Find<QWidget>(c.control);
        EXPECT_EQ(control->toolTip(), c.tip) << c.item << " " << c.control;
        // The accessible name is the caption without its closing colon: the box labelled "Does
        // Inflict Status?:" is named "Does Inflict Status?".
        EXPECT_EQ(control->accessibleName(), QLatin1String(c.caption)) << c.control;
    }
}

TEST_F(ItemFrameTest, AWeaponShowsItsRecordAndSavesExactlyItsOwnBytes) {
    // The five bytes are attack 42, an unknown 7, critical 10, status 37 and the inflict flag 1.
    PokeBytes(image, WeaponOffset(5), QByteArray::fromHex("2A070A2501"));
    // In order: flags 8A, which tick entries 1, 3 and 7; price FFFF, low byte first; equip bits
    // 6F; stat boost 80, entry 128; and resistance 85, which is 133, lightning with 50%.
    PokeBytes(image, SecondaryOffset(5), QByteArray::fromHex("8AFFFF6F8085"));
    PokeByte(image, ItemNameOffset(5), 45);
    Open();
    Select(5);
    EXPECT_EQ(Text("ItemWeaponAttackTXT")->text(), QStringLiteral("42"));
    EXPECT_EQ(Text("ItemWeaponUnknown1TXT")->text(), QStringLiteral("7"));
    EXPECT_EQ(Text("ItemWeaponCriticalTXT")->text(), QStringLiteral("10"));
    EXPECT_EQ(Combo("ItemWeaponAilmentCBO")->currentText(),
              QStringLiteral("instant death - weapon"));
    EXPECT_EQ(Box("ItemWeaponDoesInflictCHK")->checkState(), Qt::Checked);
    EXPECT_EQ(Text("ItemPriceTXT")->text(), QStringLiteral("65535"));
    EXPECT_EQ(Combo("ItemStatBoostCBO")->currentText(), QStringLiteral("Always Evade"));
    EXPECT_EQ(Combo("ItemIconCBO")->currentText(), QStringLiteral("Nothing"));
    EXPECT_EQ(Ticked("ItemSecondaryLST"),
              QStringList({"Usable in Menu", "Key Item", "Usable in Battle"}));
    EXPECT_EQ(Ticked("ItemEquipLST"),
              QStringList({"Ignored", "Wystan", "Korrin", "Ilsen", "Dorrit", "Quenna"}));
    EXPECT_EQ(ShownResistance(), kDisplays.at(133));

    // Unchanged but for the icon (45 has no entry and is saved as 31), and the unknown byte
    // is never written.
    const QByteArray before = File();
    TypeInto(Text("ItemWeaponUnknown1TXT"), QStringLiteral("99"));
    Apply();
    // Comparing the whole set shows that the other fields were saved back with the values they
    // had, even though the unknown field showed 99 at the time.
    EXPECT_EQ(ChangedSince(before), std::set<qint64>{ItemNameOffset(5)});
    EXPECT_EQ(FileByte(ItemNameOffset(5)), 31);
    EXPECT_EQ(Text("ItemWeaponUnknown1TXT")->text(), QStringLiteral("7"));

    // Every field changed: the name's first byte, the record but +1, the secondary record.
    TypeInto(Text("ItemWeaponAttackTXT"), QStringLiteral("2.5"));
    TypeInto(Text("ItemWeaponCriticalTXT"), QStringLiteral("3.5"));
    ChooseEntry(Combo("ItemWeaponAilmentCBO"), 200);
    ClickBox(Box("ItemWeaponDoesInflictCHK"));
    ChooseEntry(Combo("ItemIconCBO"), 5);
    ChooseEntry(Combo("ItemStatBoostCBO"), 3);
    Tick("ItemSecondaryLST", 1, false);
    Tick("ItemEquipLST", 7, true);
    // Starting from 133, unticking lightning leaves the 50% amount, and ticking fire then gives 16
    // + 5 = 21, stored as 15 hex.
    ClickBox(Box("BoltCHK"));
    ClickBox(Box("FireCHK"));
    TypeInto(Text("ItemPriceTXT"), QStringLiteral("70000"));
    // Taken after the edits, since typing alone leaves the file as it is; the difference below
    // belongs to the apply.
    const QByteArray second = File();
    Apply();
    EXPECT_TRUE(seams.messages.isEmpty());
    // 2.5 became 2 and 3.5 became 4, because halves round to the even neighbour. The second byte
    // is still the unknown 7, status 200 is C8 and the cleared box is 00.
    EXPECT_EQ(FileBytes(WeaponOffset(5), 5), QByteArray::fromHex("020704C800"));
    // The price 70000 wraps to 70000 - 65536 = 4464, or 1170 hex, and is stored low byte first as
    // 70 11. Flags went from 8A to 88 with entry 1 off, and equip from 6F to EF with entry 7 on.
    EXPECT_EQ(FileBytes(SecondaryOffset(5), 6), QByteArray::fromHex("887011EF0315"));
    EXPECT_EQ(FileByte(ItemNameOffset(5)), 36);
    // The unknown byte at +1 is left out on purpose, so a write to it would fail. The check asks
    // whether changed bytes are owned, not whether each owned byte changed.
    std::set<qint64> owned = {ItemNameOffset(5)};
    for (int b : {0, 2, 3, 4})
        owned.insert(WeaponOffset(5) + b);
    for (int b = 0; b < 6; ++b)
        owned.insert(SecondaryOffset(5) + b);
    for (qint64 offset : ChangedSince(second))
        EXPECT_TRUE(owned.count(offset)) << std::hex << offset;
    EXPECT_EQ(Text("ItemPriceTXT")->text(), QStringLiteral("4464"));
    // Entry 200 was chosen and its code stored, but that code has no description, so its entry
    // shows the filler text.
    EXPECT_EQ(Combo("ItemWeaponAilmentCBO")->currentText(),
              QStringLiteral("Nothing or Undocumented"));
}

TEST_F(ItemFrameTest, PricesAndByteFieldsFollowTheirRules) {
    Open();
    Select(10);
    // Prices from -32768 to 98303 are accepted and stored modulo 65536, then shown unsigned. 98303
    // gives 32767, stored as FF 7F, while -1 gives 65535. Halves go to the even number: 100.5
    // becomes 100 and 101.5 becomes 102.
    const struct {
        const char* price;
        const char* stored;
        const char* shown;
    } prices[] = {
        {"65535", "FFFF", "65535"}, {"70000", "7011", "4464"},  {"-1", "FFFF", "65535"},
        {"32768", "0080", "32768"}, {"98303", "FF7F", "32767"}, {"-32768", "0080", "32768"},
        {"100.5", "6400", "100"},   {"101.5", "6600", "102"},
    };
    for (const auto& p : prices) {
        TypeInto(Text("ItemPriceTXT"), QLatin1String(p.price));
        Apply();
        // The price word starts at +1, after the flag byte.
        EXPECT_EQ(FileBytes(SecondaryOffset(10) + 1, 2).toHex().toUpper(), QByteArray(p.stored))
            << p.price;
        EXPECT_EQ(Text("ItemPriceTXT")->text(), QLatin1String(p.shown)) << p.price;
    }
    // Byte fields round the same way but do not wrap. Both ends of the range are accepted, and so
    // are blanks around the number.
    const struct {
        const char* text;
        int stored;
    } bytes[] = {{"2.5", 2}, {"3.5", 4}, {"255", 255}, {"0", 0}, {" 17 ", 17}};
    for (const auto& b : bytes) {
        TypeInto(Text("ItemWeaponCriticalTXT"), QLatin1String(b.text));
        Apply();
        EXPECT_EQ(FileByte(WeaponOffset(10) + 2), b.stored) << b.text;
    }
    EXPECT_TRUE(seams.messages.isEmpty());
}

// A field that does not convert is named in a message and nothing at all is written.
TEST_F(ItemFrameTest, BadInputWritesNothing) {
    Open();
    // Each case leaves the typing of the one before; the question on the way is answered
    // Discard.
    seams.nextChoice = QMessageBox::Discard;
    const struct {
        int item;
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {3, "ItemWeaponAttackTXT", "abc", "\"Attack\" accepts a number from 0 to 255."},
        {3, "ItemWeaponAttackTXT", "-1", "\"Attack\" accepts a number from 0 to 255."},
        {3, "ItemWeaponAttackTXT", "256", "\"Attack\" accepts a number from 0 to 255."},
        {3, "ItemWeaponAttackTXT", "255.5", "\"Attack\" accepts a number from 0 to 255."},
        {3, "ItemWeaponCriticalTXT", "", "\"Critical %\" accepts a number from 0 to 255."},
        {3, "ItemPriceTXT", "98304", "\"Price\" accepts a number from -32768 to 98303."},
        {3, "ItemPriceTXT", "-32769", "\"Price\" accepts a number from -32768 to 98303."},
        {3, "ElementalResistanceTXT", "300",
         "\"Elemental Resistance\" accepts a number from 0 to 255."},
        {100, "ItemArmorDefenseTXT", "1e2", "\"Defense\" accepts a number from 0 to 255."},
        {100, "ItemPriceTXT", "12,5", "\"Price\" accepts a number from -32768 to 98303."},
        {150, "ItemAccEffectValueTXT", "-0.6", "\"Effect Value\" accepts a number from 0 to 255."},
        {200, "ItemPriceTXT", "lots", "\"Price\" accepts a number from -32768 to 98303."},
    };
    const QByteArray before = File();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        Select(c.item);
        ChooseEntry(Combo("ItemIconCBO"), 3); // a change that must not be written either
        Tick("ItemSecondaryLST", 2, true);
        // No one can type into the hidden holder; its text is put there to show that the
        // saver checks it as it checks every other field.
        if (Text(c.field) == Holder())
            Holder()->setText(QLatin1String(c.text));
        else
            TypeInto(Text(c.field), QLatin1String(c.text));
        seams.messages.clear();
        Apply();
        ASSERT_EQ(seams.messages.size(), 1);
        EXPECT_EQ(seams.messages[0].text, QLatin1String(c.message) + " Nothing was saved.");
        EXPECT_EQ(seams.messages[0].icon, QMessageBox::Warning);
        EXPECT_EQ(seams.messages[0].title, QStringLiteral("Mirelle"));
        EXPECT_TRUE(ChangedSince(before).empty());
        if (Text(c.field) == Holder())
            Holder()->setText(QStringLiteral("0"));
    }

    // The status entry 256 holds no code.
    for (int item : {3, 100}) {
        Select(item);
        ChooseEntry(Combo(item == 3 ? "ItemWeaponAilmentCBO" : "ItemArmorAilmentCBO"), 256);
        seams.messages.clear();
        Apply();
        ASSERT_EQ(seams.messages.size(), 1);
        EXPECT_EQ(seams.messages[0].text,
                  QStringLiteral("\"Status Inflicted\" accepts one of the entries 0 to 255. "
                                 "Nothing was saved."));
        EXPECT_TRUE(ChangedSince(before).empty());
    }
}

TEST_F(ItemFrameTest, TheWeaponInflictFlagKeepsValuesTheBoxCannotShow) {
    PokeByte(image, WeaponOffset(1) + 4, 2);
    PokeByte(image, WeaponOffset(2) + 4, 3);
    PokeByte(image, WeaponOffset(3) + 4, 0xFF);
    PokeByte(image, WeaponOffset(4) + 3, 200);
    Open();
    const struct {
        int item;
        bool click;
        int stored;
    } cases[] = {{1, false, 2}, {2, false, 3}, {3, false, 0xFF}, {2, true, 1}, {4, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Select(c.item);
        QCheckBox* box = Box("ItemWeaponDoesInflictCHK");
        if (c.item != 4) {
            EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
        }
        if (c.click)
            ClickBox(box);
        Apply();
        EXPECT_EQ(FileByte(WeaponOffset(c.item) + 4), c.stored);
    }
    // A click on a grey box checks it; a second click unchecks it, never grey.
    Select(1);
    QCheckBox* box = Box("ItemWeaponDoesInflictCHK");
    ClickBox(box);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    ClickBox(box);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    // A status code of 200 shows the filler and is written back as 200.
    seams.nextChoice = QMessageBox::Discard; // the clicks on weapon 1 are not kept
    Select(4);
    EXPECT_EQ(Combo("ItemWeaponAilmentCBO")->currentText(),
              QStringLiteral("Nothing or Undocumented"));
    Apply();
    EXPECT_EQ(FileByte(WeaponOffset(4) + 3), 200);
}

TEST_F(ItemFrameTest, ArmorReadsItsRecordAndWritesInflictAsTheBoxShows) {
    // The address is written out as a number, so it checks where armor records begin independently
    // of ArmorOffset. The bytes are defense 30, status 45 and inflict 2.
    PokeBytes(image, 0x0C0475, QByteArray::fromHex("1E2D02"));
    // 35 hex is 53, which is not one of the nine displays, and neither is the 16 given to item 88.
    // Both must show as empty.
    PokeByte(image, SecondaryOffset(87) + 5, 0x35);
    PokeByte(image, SecondaryOffset(88) + 5, 16);
    Open();
    Select(87);
    EXPECT_EQ(Text("ItemArmorDefenseTXT")->text(), QStringLiteral("30"));
    EXPECT_EQ(Combo("ItemArmorAilmentCBO")->currentIndex(), 45);
    // Unlike the weapon's box, this one shows 2 as unchecked and not grey, so the value is lost on
    // saving.
    EXPECT_EQ(Box("ItemArmorDoesInflictCHK")->checkState(), Qt::Unchecked);
    EXPECT_EQ(ShownResistance(), kDisplays.at(0));

    const QByteArray before = File();
    Apply();
    // Inflict 2 is saved as the unchecked box shows it; 0x35 has no display and is saved as 0.
    EXPECT_EQ(ChangedSince(before), (std::set<qint64>{0x0C0477, SecondaryOffset(87) + 5}));
    EXPECT_EQ(FileByte(0x0C0477), 0);
    EXPECT_EQ(FileByte(SecondaryOffset(87) + 5), 0);

    Select(88);
    EXPECT_EQ(ShownResistance(), kDisplays.at(0));
    // Typed with a fraction: the reload after the save shows the stored whole number.
    TypeInto(Text("ItemArmorDefenseTXT"), QStringLiteral("200.4"));
    ChooseEntry(Combo("ItemArmorAilmentCBO"), 42);
    ClickBox(Box("ItemArmorDoesInflictCHK"));
    ClickBox(Box("WaterCHK"));
    ClickBox(Box("EightyCHK"));
    TypeInto(Text("ItemPriceTXT"), QStringLiteral("1234"));
    const QByteArray second = File();
    Apply();
    // C8 is 200, rounded from 200.4; 2A is status 42 and 01 the ticked box.
    EXPECT_EQ(FileBytes(ArmorOffset(88), 3), QByteArray::fromHex("C82A01"));
    // 1234 is 04D2 hex, stored as D2 04. The last byte 2F is 47, water with 80%. Flags, equip and
    // stat boost keep their old values, so +0, +3 and +4 are missing from the set below.
    EXPECT_EQ(FileBytes(SecondaryOffset(88), 6), QByteArray::fromHex("00D204FE042F"));
    EXPECT_EQ(ChangedSince(second),
              (std::set<qint64>{ArmorOffset(88), ArmorOffset(88) + 1, ArmorOffset(88) + 2,
                                SecondaryOffset(88) + 1, SecondaryOffset(88) + 2,
                                SecondaryOffset(88) + 5}));
    EXPECT_EQ(Text("ItemArmorDefenseTXT")->text(), QStringLiteral("200"));
    EXPECT_EQ(ShownResistance(), kDisplays.at(47));
}

TEST_F(ItemFrameTest, AccessoriesShowTheirEffectBitsAndSaveThemBack) {
    // 41 hex ticks entries 0 and 6 of the first effect list, 50 hex ticks 4 and 6 of the second,
    // 80 is stat boost 128 and 0A the value 10.
    PokeBytes(image, AccessoryOffset(160), QByteArray::fromHex("4150800A"));
    Open();
    Select(160);
    EXPECT_EQ(Ticked("ItemAccEffected1LST"),
              QStringList({"Turns EXP into Gil", "Counter Attack %"}));
    EXPECT_EQ(Ticked("ItemAccEffected2LST"), QStringList({"Effects HP", "Effects Stats"}));
    EXPECT_EQ(Combo("ItemStatBoostCBO")->currentText(), QStringLiteral("Always Evade"));
    EXPECT_EQ(Text("ItemAccEffectValueTXT")->text(), QStringLiteral("10"));
    EXPECT_EQ(Text("ItemPriceTXT")->text(), QStringLiteral("[N/A]"));
    EXPECT_FALSE(Text("ItemPriceTXT")->isEnabled());

    // Saving without an edit must give back the same bytes, which proves that each field is read
    // and written by matching rules.
    const QByteArray before = File();
    Apply();
    EXPECT_TRUE(ChangedSince(before).empty());

    Tick("ItemAccEffected1LST", 0, false);
    Tick("ItemAccEffected2LST", 7, true);
    ChooseEntry(Combo("ItemStatBoostCBO"), 19);
    TypeInto(Text("ItemAccEffectValueTXT"), QStringLiteral("250.4"));
    Tick("ItemEquipLST", 1, false);
    Tick("ItemSecondaryLST", 3, true);
    ChooseEntry(Combo("ItemIconCBO"), 8);
    Apply();
    // Clearing entry 0 turns 41 into 40, and ticking entry 7 turns 50 into D0. 13 hex is stat
    // boost 19, and FA is 250, rounded from 250.4.
    EXPECT_EQ(FileBytes(AccessoryOffset(160), 4), QByteArray::fromHex("40D013FA"));
    // The two price bytes stay zero: an accessory shows "[N/A]" there, and that text must not be
    // saved. Clearing equip entry 1 turns FE into FC.
    EXPECT_EQ(FileBytes(SecondaryOffset(160), 4), QByteArray::fromHex("080000FC"));
    EXPECT_EQ(FileByte(ItemNameOffset(160)), 39);
    EXPECT_EQ(
        ChangedSince(before),
        (std::set<qint64>{AccessoryOffset(160), AccessoryOffset(160) + 1, AccessoryOffset(160) + 2,
                          AccessoryOffset(160) + 3, SecondaryOffset(160), SecondaryOffset(160) + 3,
                          ItemNameOffset(160)}));
    // The reload shows what was written.
    EXPECT_EQ(Text("ItemAccEffectValueTXT")->text(), QStringLiteral("250"));
    EXPECT_EQ(Combo("ItemStatBoostCBO")->currentIndex(), 19);
}

TEST_F(ItemFrameTest, NormalItemsSaveFlagsPriceAndIcon) {
    PokeWord(image, SecondaryOffset(200) + 1, 0x0064);
    Open();
    Select(200);
    EXPECT_EQ(Text("ItemPriceTXT")->text(), QStringLiteral("100"));
    const QByteArray before = File();
    // Switching off all eight entries must store a flag byte of 0.
    for (int n = 0; n < 8; ++n)
        Tick("ItemSecondaryLST", n, false);
    TypeInto(Text("ItemPriceTXT"), QStringLiteral("250.4"));
    ChooseEntry(Combo("ItemIconCBO"), 2);
    Apply();
    EXPECT_EQ(FileBytes(SecondaryOffset(200), 3), QByteArray::fromHex("00FA00"));
    EXPECT_EQ(FileByte(ItemNameOffset(200)), 33);
    // The price goes from 100 to 250, or 0064 to 00FA hex, so its high byte is 00 both before and
    // after and does not appear in the set.
    EXPECT_EQ(
        ChangedSince(before),
        (std::set<qint64>{SecondaryOffset(200), SecondaryOffset(200) + 1, ItemNameOffset(200)}));
    // The reload shows what was written.
    EXPECT_EQ(Text("ItemPriceTXT")->text(), QStringLiteral("250"));
    EXPECT_EQ(Combo("ItemIconCBO")->currentText(), QStringLiteral("Bow"));
}

TEST_F(ItemFrameTest, ApplyingAnUntouchedItemKeepsAnIconTheListCannotShow) {
    // The eleven entries cover codes 31 to 41. 5 and 7 lie below that range and 45 above it, so
    // none of them has an entry.
    PokeByte(image, ItemNameOffset(5), 5);
    PokeByte(image, ItemNameOffset(200), 7);
    PokeByte(image, ItemNameOffset(201), 45);
    Open();
    const QByteArray before = File();
    for (int item : {5, 200, 201}) {
        Select(item);
        EXPECT_EQ(Combo("ItemIconCBO")->currentText(), QStringLiteral("Nothing"));
        Apply();
    }
    EXPECT_TRUE(ChangedSince(before).empty());
}

TEST_F(ItemFrameTest, ApplyWritesOnlyTheSelectedKindsSaver) {
    // Separators have nothing to save, so applying on them must neither write nor complain about
    // the "[N/A]" texts.
    Open();
    const QByteArray before = File();
    for (int separator : {86, 148, 188}) {
        Select(separator);
        Apply();
    }
    EXPECT_TRUE(ChangedSince(before).empty());
    EXPECT_TRUE(seams.messages.isEmpty());

    // An armor selected on the item tab is still saved while the shop tab shows.
    Select(100);
    TypeInto(Text("ItemArmorDefenseTXT"), QStringLiteral("77"));
    ClickTab(*form, QStringLiteral("shop"));
    Apply();
    // The save follows the item selected in the list, not the tab in front.
    EXPECT_EQ(FileByte(ArmorOffset(100)), 77);
}

// The lists are refilled from a second ROM and the tab shows its first item, so nothing of the
// first ROM's item, the discarded typing included, is shown or written into the second.
TEST_F(ItemFrameTest, AfterASecondOpenApplyOnTheItemTabWritesNothing) {
    Open();
    Select(100);
    TypeInto(Text("ItemArmorDefenseTXT"), QStringLiteral("77"));
    const QByteArray first = File();
    const QString firstPath = path;
    PokeByte(image, ArmorOffset(100), 12);
    ASSERT_NO_FATAL_FAILURE(OpenSecondRomDiscardingEdits(image));
    ASSERT_EQ(form->ShownFrame(), Frame("ItemFRA"));

    EXPECT_EQ(Items()->currentRow(), 0);
    EXPECT_NE(Text("ItemArmorDefenseTXT")->text(), QStringLiteral("77"));
    Apply();
    EXPECT_TRUE(ChangedSince(image).empty());
    EXPECT_TRUE(fixtures::ReadFile(firstPath) == first);
    EXPECT_TRUE(seams.messages.isEmpty());
}

// The boxes run each other's handlers as they change; the holder follows every step.
TEST_F(ItemFrameTest, ResistanceBoxesCascadeThroughTheHolder) {
    Open();
    // Each step leaves the clicks of the one before; the question on the way is answered
    // Discard.
    seams.nextChoice = QMessageBox::Discard;
    Select(1);
    ASSERT_EQ(ShownResistance(), kDisplays.at(0));
    ClickBox(Box("FireCHK"));
    EXPECT_EQ(ShownResistance(), (Resistance{"CuuuCu", "21"}));
    ClickBox(Box("FireCHK"));
    EXPECT_EQ(ShownResistance(), (Resistance{"UUUUcu", "5"}));

    Select(1);
    ClickBox(Box("WaterCHK"));
    EXPECT_EQ(ShownResistance(), (Resistance{"uCuuUU", "32"}));
    ClickBox(Box("EightyCHK"));
    EXPECT_EQ(ShownResistance(), (Resistance{"uCuuuC", "47"}));
    ClickBox(Box("EightyCHK"));
    EXPECT_EQ(ShownResistance(), (Resistance{"uCuuUU", "32"}));

    // An accessory has no resistance byte: the boxes are unticked and disabled, and a click
    // on one changes nothing.
    Select(150);
    EXPECT_EQ(ShownResistance(), (Resistance{"uuuuuu", "0"}));
    ClickBox(Box("EightyCHK"));
    EXPECT_EQ(ShownResistance(), (Resistance{"uuuuuu", "0"}));
}

// Only weapons and armor carry the resistance byte. Fire ticked without its amount on one, then
// dropped for a normal item, does not stop the normal item's price: it is written, and nothing
// else.
TEST_F(ItemFrameTest, ANormalItemsPriceIsAppliedAfterAResistanceTickElsewhere) {
    Open();
    const struct {
        int ticked; // a weapon or armor
        int normal;
    } cases[] = {{1, 200}, {100, 201}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticked);
        Select(c.ticked);
        ClickBox(Box("FireCHK"));
        ClickBox(Box("FiftyCHK"));
        ASSERT_EQ(ShownResistance(), (Resistance{"CuuuUU", "16"}));
        seams.nextChoice = QMessageBox::Discard;
        Select(c.normal);
        ASSERT_EQ(seams.choices.size(), 1);
        seams.choices.clear();
        const QByteArray before = File();
        TypeInto(Text("ItemPriceTXT"), QStringLiteral("4660"));
        Apply();
        EXPECT_TRUE(seams.messages.isEmpty());
        QByteArray expected = before;
        PokeWord(expected, SecondaryOffset(c.normal) + 1, 0x1234);
        EXPECT_TRUE(File() == expected);
    }
}

// An item shows nothing of the kind shown before it: the controls its saver does not write are
// disabled and empty, the resistance boxes of an accessory or a normal item unticked. A weapon
// shown afterwards shows its own as before.
TEST_F(ItemFrameTest, AnItemShowsNothingOfTheKindShownBefore) {
    PokeByte(image, SecondaryOffset(88) + 5, 47); // water, 80%
    PokeByte(image, SecondaryOffset(2) + 5, 37);  // water, 50%
    PokeBytes(image, AccessoryOffset(160), QByteArray::fromHex("4150800A"));
    Open();
    const Resistance none{"uuuuuu", "0"};
    const struct {
        int before;
        int item;
        QStringList emptyLists;  // tick lists
        QStringList emptyCombos; // drop-downs
        Resistance resistance;
    } cases[] = {
        {88, 150, {}, {"ItemWeaponAilmentCBO", "ItemArmorAilmentCBO"}, none},
        {160,
         200,
         {"ItemAccEffected1LST", "ItemAccEffected2LST", "ItemEquipLST"},
         {"ItemStatBoostCBO", "ItemWeaponAilmentCBO", "ItemArmorAilmentCBO"},
         none},
        {160,
         2,
         {"ItemAccEffected1LST", "ItemAccEffected2LST"},
         {"ItemArmorAilmentCBO"},
         kDisplays.at(37)},
        {88, 189, {"ItemEquipLST"}, {"ItemStatBoostCBO", "ItemArmorAilmentCBO"}, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.item));
        Select(c.before);
        // What the item before shows of its own kind.
        for (const QString& name : c.emptyLists)
            ASSERT_FALSE(Ticked(name.toLatin1().constData()).isEmpty()) << name.toStdString();
        for (const QString& name : c.emptyCombos) {
            const QComboBox* combo = Combo(name.toLatin1().constData());
            if (combo->isEnabled()) {
                ASSERT_NE(combo->currentIndex(), -1) << name.toStdString();
            }
        }
        Select(c.item);
        for (const QString& name : c.emptyLists) {
            EXPECT_TRUE(Ticked(name.toLatin1().constData()).isEmpty()) << name.toStdString();
            EXPECT_FALSE(List(name.toLatin1().constData())->isEnabled()) << name.toStdString();
        }
        for (const QString& name : c.emptyCombos) {
            EXPECT_EQ(Combo(name.toLatin1().constData())->currentIndex(), -1) << name.toStdString();
            EXPECT_FALSE(Combo(name.toLatin1().constData())->isEnabled()) << name.toStdString();
        }
        EXPECT_EQ(ShownResistance(), c.resistance);
    }
    EXPECT_TRUE(seams.choices.isEmpty());
}

// From water with an amount, unticking water and ticking shadow leaves the old amount ticked
// but disabled; ticking the other amount then runs three handlers inside each other. Both
// orders end at 64, shadow without an amount, with the mouse and with the Space key; "Apply
// Changes" then refuses and the file stays as it was.
TEST_F(ItemFrameTest, BothResistanceSequencesEndAtShadowWithoutAmount) {
    PokeByte(image, SecondaryOffset(2) + 5, 37);
    PokeByte(image, SecondaryOffset(3) + 5, 47);
    Open();
    const struct {
        int item;
        Resistance shown;
        Resistance afterShadow;
        const char* amount;
        Resistance end;
    } sequences[] = {
        {2, kDisplays.at(37), {"uuCuCU", "69"}, "EightyCHK", {"uuCuuU", "64"}},
        {3, kDisplays.at(47), {"uuCuUC", "79"}, "FiftyCHK", {"uuCuUu", "64"}},
    };
    const struct {
        const char* name;
        void (*press)(QAbstractButton*);
    } ways[] = {{"mouse", ClickBox}, {"Space", PressSpace}};
    // Each sequence leaves its clicks, not applied; the question on the way is answered Discard.
    seams.nextChoice = QMessageBox::Discard;
    for (const auto& way : ways) {
        for (const auto& s : sequences) {
            SCOPED_TRACE(std::string(way.name) + " from " + s.shown.holder.toStdString());
            Select(s.item);
            ASSERT_EQ(ShownResistance(), s.shown);
            way.press(Box("WaterCHK"));
            way.press(Box("ShadowCHK"));
            EXPECT_EQ(ShownResistance(), s.afterShadow);
            way.press(Box(s.amount));
            EXPECT_EQ(ShownResistance(), s.end);

            const QByteArray before = File();
            seams.messages.clear();
            Apply();
            EXPECT_EQ(MessageTexts(), QStringList{kResistanceMessage});
            EXPECT_TRUE(ChangedSince(before).empty());
        }
    }
}

// Every display, shown after every other one, leaves exactly its own boxes and holder. A byte
// without a display only clears the boxes once, so 50% stays enabled after an 80% display.
TEST_F(ItemFrameTest, EachResistanceDisplayHoldsWhateverWasShownBefore) {
    // Eleven values, the nine displays and two bytes without one, go into items 0 to 10. These are
    // all weapons, so a single loader is used for the 121 ordered pairs.
    std::vector<int> values;
    for (const auto& [value, look] : kDisplays)
        values.push_back(value);
    values.push_back(16);
    values.push_back(0x35);
    for (std::size_t n = 0; n < values.size(); ++n)
        PokeByte(image, SecondaryOffset(static_cast<int>(n)) + 5, static_cast<quint8>(values[n]));
    Open();
    for (std::size_t before = 0; before < values.size(); ++before) {
        for (std::size_t after = 0; after < values.size(); ++after) {
            Select(static_cast<int>(before));
            Select(static_cast<int>(after));
            const int value = values[after];
            // An enabled, checked 80% box is the last letter "C", which holds for the four 80%
            // displays and no other.
            const bool afterEighty = kDisplays.count(values[before]) &&
                                     kDisplays.at(values[before]).boxes.endsWith(u'C');
            // A value with a display must look the same whatever came before. One without a
            // display depends on its predecessor: after an 80% display the 50% box is still
            // enabled, otherwise the boxes look as they do for 0.
            const Resistance expected = kDisplays.count(value) ? kDisplays.at(value)
                                        : afterEighty          ? Resistance{"UUUUUu", "0"}
                                                               : kDisplays.at(0);
            ASSERT_EQ(ShownResistance(), expected) << values[before] << " then " << value;
        }
    }
    // The same through the armor loader and the display procedures on their own.
    Select(100);
    auto* boxes = form->findChild<ResistanceBoxes*>();
    boxes->Display(ResistanceDisplay::Bolt80);
    EXPECT_EQ(ShownResistance(), kDisplays.at(143));
    // The first clearing unticks 80% but leaves 50% enabled. It takes the second one to reach the
    // look of a stored 0.
    boxes->Display(ResistanceDisplay::Empty);
    EXPECT_EQ(ShownResistance(), (Resistance{"UUUUUu", "0"}));
    boxes->Display(ResistanceDisplay::Empty);
    EXPECT_EQ(ShownResistance(), kDisplays.at(0));
}

} // namespace
} // namespace mirelle
