#include "ItemFrame.h"

#include "BitList.h"
#include "ResistanceBoxes.h"
#include "core/ApplyDispatch.h"
#include "core/ItemEntryTexts.h"
#include "core/RomFile.h"
#include "forms/FieldConversion.h"
#include "forms/FrameControls.h"
#include "forms/LoadingDisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace mirelle {

namespace {

// A box whose grey state comes from the file only: a click toggles between checked and
// unchecked, never into grey.
class DataTristateCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

Qt::CheckState InflictState(quint8 flag) {
    switch (flag) {
    case 0:
        return Qt::Unchecked;
    case 1:
        return Qt::Checked;
    default:
        return Qt::PartiallyChecked;
    }
}

const QString kNotApplicable = QStringLiteral("[N/A]");

} // namespace

ItemFrame::ItemFrame(RomFile& rom, QWidget* parent) : RecordFrame(rom, "ItemFRA", parent) {
    BuildFields();
    connect(ItemLST, &QListWidget::currentRowChanged, this, [this] { ItemLST_Click(); });
}

void ItemFrame::BuildFields() {
    ItemLST = NewListBox("ItemLST");
    ItemLST->setFixedWidth(kRecordListWidth);

    weaponAttack = NewTextBox("ItemWeaponAttackTXT");
    weaponCritical = NewTextBox("ItemWeaponCriticalTXT");
    weaponAilment = NewDropDown("ItemWeaponAilmentCBO", StatusEntries());
    weaponInflict =
        Named(new DataTristateCheckBox(tr("Does Inflict Status?:")), "ItemWeaponDoesInflictCHK");
    // The unknown weapon byte is shown, never written: it is read-only like the program's
    // other unknown fields.
    weaponUnknown = NewTextBox("ItemWeaponUnknown1TXT");
    weaponUnknown->setReadOnly(true);

    armorDefense = NewTextBox("ItemArmorDefenseTXT");
    armorAilment = NewDropDown("ItemArmorAilmentCBO", StatusEntries());
    armorInflict = Named(new QCheckBox(tr("Does Inflict Status?:")), "ItemArmorDoesInflictCHK");
    resistance = new ResistanceBoxes;

    effects1 = new BitList("ItemAccEffected1LST", Effects1Entries());
    effects2 = new BitList("ItemAccEffected2LST", Effects2Entries());
    effectValue = NewTextBox("ItemAccEffectValueTXT");
    effectTypes = NewDropDown("ItemEffectsCBO");

    statBoost = NewDropDown("ItemStatBoostCBO");
    icon = NewDropDown("ItemIconCBO", IconEntries());
    price = NewTextBox("ItemPriceTXT");
    equip = new BitList("ItemEquipLST", EquipEntries());
    secondary = new BitList("ItemSecondaryLST", SecondaryFlagEntries());

    auto* weaponBox = new QGroupBox(tr("Weapon:"));
    auto* weaponForm = new QFormLayout(weaponBox);
    weaponForm->addRow(tr("Attack:"), weaponAttack);
    weaponForm->addRow(tr("Critical %:"), weaponCritical);
    weaponForm->addRow(tr("Status Inflicted:"), weaponAilment);
    weaponForm->addRow(weaponInflict);
    weaponForm->addRow(tr("Unknown:"), weaponUnknown);

    auto* armorBox = new QGroupBox(tr("Armor:"));
    auto* armorForm = new QFormLayout(armorBox);
    armorForm->addRow(tr("Defense:"), armorDefense);
    armorForm->addRow(tr("Status Inflicted:"), armorAilment);
    armorForm->addRow(armorInflict);
    armorForm->addRow(resistance);

    auto* accessoryBox = new QGroupBox(tr("Accessory:"));
    auto* accessoryForm = new QFormLayout(accessoryBox);
    auto* effectLists = new QHBoxLayout;
    effectLists->addWidget(effects1);
    effectLists->addWidget(effects2);
    accessoryForm->addRow(new QLabel(tr("Item Effects:")));
    accessoryForm->addRow(effectLists);
    accessoryForm->addRow(tr("Effect Value:"), effectValue);
    auto* effectTypesLabel = Named(new QLabel(tr("Effect Types:")), "ItemEffectsLBL");
    accessoryForm->addRow(effectTypesLabel, effectTypes);
    effectTypesLabel->hide();
    effectTypes->hide();

    auto* commonBox = new QGroupBox(tr("Normal Items:"));
    auto* commonForm = new QFormLayout(commonBox);
    commonForm->addRow(tr("Item Icon:"), icon);
    commonForm->addRow(tr("Price:"), price);
    commonForm->addRow(tr("Stat Boosted:"), statBoost);
    auto* bitLists = new QHBoxLayout;
    auto* equipColumn = new QVBoxLayout;
    equipColumn->addWidget(new QLabel(tr("Equipped by:")));
    equipColumn->addWidget(equip);
    auto* secondaryColumn = new QVBoxLayout;
    secondaryColumn->addWidget(new QLabel(tr("Secondary Stats:")));
    secondaryColumn->addWidget(secondary);
    bitLists->addLayout(equipColumn);
    bitLists->addLayout(secondaryColumn);
    commonForm->addRow(bitLists);

    auto* grid = new QGridLayout(this);
    grid->addWidget(ItemLST, 0, 0, 2, 1);
    grid->addWidget(weaponBox, 0, 1);
    grid->addWidget(armorBox, 1, 1);
    grid->addWidget(accessoryBox, 0, 2);
    grid->addWidget(commonBox, 1, 2);

    // The list, the weapon and armor column, then the accessory and normal item column.
    QList<QWidget*> order = {ItemLST,       weaponAttack,  weaponCritical,
                             weaponAilment, weaponInflict, weaponUnknown,
                             armorDefense,  armorAilment,  armorInflict};
    order += resistance->ReadingOrder();
    order +=
        {effects1, effects2, effectValue, effectTypes, icon, price, statBoost, equip, secondary};
    SetReadingOrder(order);
}

QStringList ItemFrame::LoadItems(LoadingDisplay& loading) {
    // The frame is drawn once its lists are complete: redrawing them after every entry would
    // cost more than the whole fill, while the progress bar shows how far the fill is.
    setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(ItemLST);
        ItemLST->clear();
    }
    // The list starts without a selection and runs no handler while it is filled.
    QStringList names;
    loading.Fill(tr(" Loading Items..."), layout::kItemCount - 1, layout::kItemCount, [&](int k) {
        names << ReadItemName(rom, k);
        const QSignalBlocker quiet(ItemLST);
        ItemLST->addItem(names.back());
    });

    // The generated entries let pending events run too, as often as the item list does.
    EventPacer events;
    {
        const QSignalBlocker quiet(statBoost);
        statBoost->clear();
        for (const QString& entry : StatBoostEntries()) {
            if (entry == QLatin1String("Undocumented / Unknown"))
                events.RunWhenDue();
            statBoost->addItem(entry);
        }
        statBoost->setCurrentIndex(-1);
    }

    FillEntries(weaponAilment, StatusEntries());
    FillEntries(armorAilment, StatusEntries());
    for (int n = 0; n < StatusFillerCount; ++n) {
        events.RunWhenDue();
        for (QComboBox* list : {weaponAilment, armorAilment}) {
            const QSignalBlocker quiet(list);
            list->addItem(QString::fromLatin1(StatusFillerEntry));
            list->setCurrentIndex(-1);
        }
    }
    setUpdatesEnabled(true);
    return names;
}

void ItemFrame::ShowFirstRecord() {
    SelectFirstEntry(ItemLST);
}

void ItemFrame::ShowRecord(int record) {
    ShowEntry(ItemLST, record);
}

void ItemFrame::SaveShownRecord() {
    SaveItem(ItemKindToSave(SelectedItem(), true));
}

void ItemFrame::ShowRecordAgain() {
    if (SelectedItem() >= 0 && ShowsRecordOfOpenRom())
        ItemLST_Click();
}

void ItemFrame::SaveWhileHidden() {
    SaveItem(ItemKindToSave(SelectedItem(), false));
}

bool ItemFrame::ResistanceLacksAmount() const {
    return resistance->LacksAmount();
}

QString ItemFrame::ShownRecordName() const {
    return SelectedEntryText(ItemLST);
}

int ItemFrame::SelectedItem() const {
    return ItemLST->currentRow();
}

void ItemFrame::ItemLST_Click() {
    const int item = SelectedItem();
    // An emptied list selects nothing; there is no item to load.
    if (item < 0)
        return;
    DisableAll();
    const ItemKind kind = ItemKindOf(item);
    if (kind != ItemKind::Separator) {
        LoadItem(kind);
        return;
    }
    // The separator behind the weapons has a weapon's records: it is shown as a weapon, then
    // blanked. The other separators are only blanked.
    if (ItemKindOf(item - 1) == ItemKind::Weapon) {
        LoadItem(ItemKind::Weapon);
        DisableAll();
    }
    // Blank fields are all a separator shows, and nothing of it can be applied.
    MarkRecordShown();
}

void ItemFrame::DisableAll() {
    SetEnabled(
        {weaponAttack, weaponUnknown, weaponCritical, weaponAilment, weaponInflict, weaponAilment},
        false);
    weaponAttack->setText(kNotApplicable);
    weaponUnknown->setText(kNotApplicable);
    weaponCritical->setText(kNotApplicable);
    weaponInflict->setCheckState(Qt::Unchecked);

    SetEnabled({armorDefense, armorAilment, armorInflict, effects1, effects2, effectValue,
                statBoost, effectTypes, armorAilment},
               false);
    armorDefense->setText(kNotApplicable);
    armorInflict->setCheckState(Qt::Unchecked);
    effectValue->setText(kNotApplicable);

    SetEnabled({price, equip, secondary}, false);
    price->setText(kNotApplicable);
}

// Shows item i as an item of `kind`: every field of another kind is disabled and reads
// "[N/A]", and the resistance boxes keep the last weapon or armor unless `kind` has them.
void ItemFrame::LoadItem(ItemKind kind) {
    const ItemFields f = ReadItem(rom, SelectedItem(), kind);
    const ItemKindFields& has = FieldsOfKind(kind);
    DisableAll();
    if (has.weaponStats) {
        SetEnabled({weaponAttack, weaponUnknown, weaponCritical, weaponAilment, weaponInflict},
                   true);
        weaponAttack->setText(QString::number(f.attack));
        weaponUnknown->setText(QString::number(f.unknown));
        weaponCritical->setText(QString::number(f.critical));
        weaponAilment->setCurrentIndex(f.status);
        weaponInflictStored = f.inflict;
        weaponInflict->setCheckState(InflictState(f.inflict));
    }
    if (has.armorStats) {
        SetEnabled({armorDefense, armorAilment, armorInflict}, true);
        armorDefense->setText(QString::number(f.defense));
        armorAilment->setCurrentIndex(f.status);
        // The box has no state for larger flags; it stays unchecked.
        if (f.inflict <= 1)
            armorInflict->setCheckState(InflictState(f.inflict));
    }
    if (has.accessoryStats) {
        SetEnabled({effects1, effects2, effectValue}, true);
        effectValue->setText(QString::number(f.effectValue));
    }
    SetEnabled({price}, has.price);
    SetEnabled({equip}, has.equip);
    SetEnabled({secondary, icon}, true);
    SetEnabled({statBoost}, has.statBoost);

    ShowIcon(f.icon);
    if (has.statBoost)
        statBoost->setCurrentIndex(f.statBoost);
    if (has.resistance)
        resistance->Show(f.resistance);
    if (has.equip)
        equip->Set(f.equip);
    secondary->Set(f.flags);
    if (has.accessoryStats) {
        effects1->Set(f.effects1);
        effects2->Set(f.effects2);
    }
    if (has.price)
        price->setText(QString::number(f.price));
    MarkRecordShown();
}

void ItemFrame::ShowIcon(quint8 code) {
    iconStored = code;
    icon->setCurrentIndex(IconEntryForCode(code));
}

void ItemFrame::SaveItem(ItemKind kind) {
    if (kind == ItemKind::None)
        return;
    const std::optional<ItemFields> fields = ConvertShownFields(kind);
    if (!fields)
        return;
    WriteItem(rom, SelectedItem(), kind, *fields);
    LoadItem(kind);
}

std::optional<ItemFields> ItemFrame::ConvertShownFields(ItemKind kind) {
    const ItemKindFields& has = FieldsOfKind(kind);
    FieldConversion convert;
    ItemFields f;
    f.icon = convert.Icon(icon->currentIndex(), iconStored, kind, tr("Item Icon"));
    f.flags = secondary->Get();
    if (has.equip)
        f.equip = equip->Get();
    if (has.weaponStats) {
        f.attack = convert.Byte(weaponAttack->text(), tr("Attack"));
        f.critical = convert.Byte(weaponCritical->text(), tr("Critical %"));
        f.status = convert.Selection(weaponAilment->currentIndex(), tr("Status Inflicted"));
        f.inflict = WeaponInflictToSave();
    }
    if (has.armorStats) {
        f.defense = convert.Byte(armorDefense->text(), tr("Defense"));
        f.status = convert.Selection(armorAilment->currentIndex(), tr("Status Inflicted"));
        f.inflict = armorInflict->isChecked() ? 1 : 0;
    }
    if (has.accessoryStats) {
        f.effects1 = effects1->Get();
        f.effects2 = effects2->Get();
        f.effectValue = convert.Byte(effectValue->text(), tr("Effect Value"));
    }
    if (has.statBoost)
        f.statBoost = convert.Selection(statBoost->currentIndex(), tr("Stat Boosted"));
    if (has.resistance)
        f.resistance = convert.Byte(resistance->HolderText(), tr("Elemental Resistance"));
    if (has.price)
        f.price = convert.UnsignedWord(price->text(), tr("Price"));
    if (convert.Failed()) {
        Warn(convert.Message());
        return std::nullopt;
    }
    return f;
}

// A grey box stands for the flag as stored (2, or a value the box cannot show).
quint8 ItemFrame::WeaponInflictToSave() const {
    switch (weaponInflict->checkState()) {
    case Qt::PartiallyChecked:
        return weaponInflictStored >= 2 ? weaponInflictStored : 2;
    case Qt::Checked:
        return 1;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

} // namespace mirelle
