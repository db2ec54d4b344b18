#include "ItemFrame.h"

#include "ItemEntryTexts.h"
#include "core/ItemRecords.h"
#include "core/ItemResistance.h"
#include "core/ItemTable.h"
#include "core/RomFile.h"
#include "core/Version.h"
#include "editors/FrameLayout.h"
#include "ui/LoadingDisplay.h"
#include "ui/Seams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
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

constexpr int ElementValues[4] = {FireValue, WaterValue, ShadowValue, BoltValue};
// The element boxes each element handler clears, in the order it clears them.
constexpr int OtherElements[4][3] = {{1, 2, 3}, {0, 2, 3}, {1, 0, 3}, {1, 2, 0}};

template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* NewTextBox(const char* name) {
    auto* box = Named(new QLineEdit, name);
    box->setEnabled(false);
    return box;
}

QComboBox* NewDropDown(const char* name, const QStringList& entries) {
    auto* list = Named(new QComboBox, name);
    list->setEditable(false);
    list->setEnabled(false);
    // Some entries are long sentences; the closed list shows their start, the open one all.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(8);
    const QSignalBlocker quiet(list);
    list->addItems(entries);
    list->setCurrentIndex(-1);
    return list;
}

QListWidget* NewBitList(const char* name, const QStringList& entries) {
    auto* list = Named(new QListWidget, name);
    list->setEnabled(false);
    for (const QString& text : entries) {
        auto* entry = new QListWidgetItem(text, list);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    // All eight entries in view, without scroll bars.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * list->frameWidth();
    list->setFixedSize(list->sizeHintForColumn(0) + frame + 4,
                       list->sizeHintForRow(0) * list->count() + frame);
    return list;
}

void SetBits(QListWidget* list, quint8 value) {
    const BitList bits = BitsOfByte(value);
    for (int n = 0; n < 8; ++n)
        list->item(n)->setCheckState(bits[n] ? Qt::Checked : Qt::Unchecked);
}

quint8 GetBits(const QListWidget* list) {
    BitList bits{};
    for (int n = 0; n < 8; ++n)
        bits[n] = list->item(n)->checkState() == Qt::Checked;
    return ByteOfBits(bits);
}

void FillStatusList(QComboBox* list) {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(StatusEntries());
    list->setCurrentIndex(-1);
}

void SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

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

} // namespace

ItemFrame::ItemFrame(RomFile& rom, QWidget* parent) : QGroupBox(parent), rom(rom) {
    setObjectName(QStringLiteral("ItemFRA"));
    BuildFields();
    ConnectResistanceBoxes();
    connect(ItemLST, &QListWidget::currentRowChanged, this, [this] { ItemLST_Click(); });
}

void ItemFrame::BuildFields() {
    ItemLST = Named(new QListWidget, "ItemLST");
    // One line per entry: the view measures one entry instead of all of them again after every
    // entry added while the list fills.
    ItemLST->setUniformItemSizes(true);
    ItemLST->setFixedWidth(kRecordListWidth);
    // The holder is never shown; its three-character limit is for typing only, so that code
    // can keep any value in it.
    ElementalResistanceTXT =
        Named(new QLineEdit(QStringLiteral("0"), this), "ElementalResistanceTXT");
    ElementalResistanceTXT->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,3}")), this));
    ElementalResistanceTXT->hide();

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

    effects1 = NewBitList("ItemAccEffected1LST", Effects1Entries());
    effects2 = NewBitList("ItemAccEffected2LST", Effects2Entries());
    effectValue = NewTextBox("ItemAccEffectValueTXT");
    effectTypes = NewDropDown("ItemEffectsCBO", {});

    statBoost = NewDropDown("ItemStatBoostCBO", {});
    icon = NewDropDown("ItemIconCBO", IconEntries());
    price = NewTextBox("ItemPriceTXT");
    equip = NewBitList("ItemEquipLST", EquipEntries());
    secondary = NewBitList("ItemSecondaryLST", SecondaryFlagEntries());

    const char* elementNames[4] = {"FireCHK", "WaterCHK", "ShadowCHK", "BoltCHK"};
    const QString elementCaptions[4] = {tr("Resist Fire"), tr("Resist Water"), tr("Resist Shadow"),
                                        tr("Resist Lightning")};
    for (int e = 0; e < 4; ++e)
        elements[e] = Named(new QCheckBox(elementCaptions[e]), elementNames[e]);
    fifty = Named(new QCheckBox(tr("50% Resistance")), "FiftyCHK");
    eighty = Named(new QCheckBox(tr("80% Resistance")), "EightyCHK");
    fifty->setEnabled(false);
    eighty->setEnabled(false);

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
    auto* resistance = new QGridLayout;
    for (int e = 0; e < 4; ++e)
        resistance->addWidget(elements[e], e / 2, e % 2);
    resistance->addWidget(fifty, 2, 0);
    resistance->addWidget(eighty, 2, 1);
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

    auto* grid = new QGridLayout;
    grid->addWidget(ItemLST, 0, 0, 2, 1);
    grid->addWidget(weaponBox, 0, 1);
    grid->addWidget(armorBox, 1, 1);
    grid->addWidget(accessoryBox, 0, 2);
    grid->addWidget(commonBox, 1, 2);
    setLayout(grid);
}

void ItemFrame::ConnectResistanceBoxes() {
    // Connected directly: a state change made by code runs the handler at once, to its end,
    // even inside another handler; setting the state a box already has runs nothing.
    for (int e = 0; e < 4; ++e)
        connect(elements[e], &QCheckBox::stateChanged, this, [this, e] { ElementClicked(e); });
    connect(fifty, &QCheckBox::stateChanged, this,
            [this] { AmountClicked(fifty, eighty, FiftyValue); });
    connect(eighty, &QCheckBox::stateChanged, this,
            [this] { AmountClicked(eighty, fifty, EightyValue); });
}

void ItemFrame::LoadItems(LoadingDisplay& loading, const QList<QComboBox*>& itemNameLists) {
    // The frame is drawn once its lists are complete: redrawing them after every entry would
    // cost more than the whole fill, while the progress bar shows how far the fill is.
    setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(ItemLST);
        ItemLST->clear();
    }
    for (QComboBox* list : itemNameLists) {
        const QSignalBlocker quiet(list);
        list->clear();
    }

    // The lists start without a selection and run no handler while they are filled.
    loading.Fill(tr(" Loading Items..."), layout::kItemCount - 1, layout::kItemCount, [&](int k) {
        const QString name = ReadItemName(rom, k);
        {
            const QSignalBlocker quiet(ItemLST);
            ItemLST->addItem(name);
        }
        for (QComboBox* list : itemNameLists) {
            const QSignalBlocker quiet(list);
            list->addItem(name);
            list->setCurrentIndex(-1);
        }
    });

    {
        const QSignalBlocker quiet(statBoost);
        statBoost->clear();
        for (const QString& entry : StatBoostEntries()) {
            if (entry == QLatin1String("Undocumented / Unknown"))
                QCoreApplication::processEvents();
            statBoost->addItem(entry);
        }
        statBoost->setCurrentIndex(-1);
    }

    FillStatusList(weaponAilment);
    FillStatusList(armorAilment);
    for (int n = 0; n < StatusFillerCount; ++n) {
        QCoreApplication::processEvents();
        for (QComboBox* list : {weaponAilment, armorAilment}) {
            const QSignalBlocker quiet(list);
            list->addItem(QString::fromLatin1(StatusFillerEntry));
            list->setCurrentIndex(-1);
        }
    }
    setUpdatesEnabled(true);
}

int ItemFrame::SelectedItem() const {
    return ItemLST->currentRow();
}

void ItemFrame::ItemLST_Click() {
    // An emptied list selects nothing; there is no item to load.
    if (SelectedItem() < 0)
        return;
    DisableAll();
    if (SelectedItem() < 87)
        LoadWeapon();
    if (SelectedItem() == 86)
        DisableAll();
    if (SelectedItem() > 86 && SelectedItem() < 148)
        LoadArmor();
    if (SelectedItem() == 148)
        DisableAll();
    if (SelectedItem() > 148 && SelectedItem() < 188)
        LoadAccessory();
    if (SelectedItem() > 188)
        LoadNormalItem();
}

void ItemFrame::DisableAll() {
    SetEnabled(
        {weaponAttack, weaponUnknown, weaponCritical, weaponAilment, weaponInflict, weaponAilment},
        false);
    weaponAttack->setText(QStringLiteral("[N/A]"));
    weaponUnknown->setText(QStringLiteral("[N/A]"));
    weaponCritical->setText(QStringLiteral("[N/A]"));
    weaponInflict->setCheckState(Qt::Unchecked);

    SetEnabled({armorDefense, armorAilment, armorInflict, effects1, effects2, effectValue,
                statBoost, effectTypes, armorAilment},
               false);
    armorDefense->setText(QStringLiteral("[N/A]"));
    armorInflict->setCheckState(Qt::Unchecked);
    effectValue->setText(QStringLiteral("[N/A]"));

    SetEnabled({price, equip, secondary}, false);
    price->setText(QStringLiteral("[N/A]"));
}

void ItemFrame::LoadWeapon() {
    const int i = SelectedItem();
    const WeaponFields f = ReadWeapon(rom, i);
    DisableAll();
    SetEnabled({weaponAttack, weaponUnknown, weaponCritical, weaponAilment, weaponInflict, price,
                equip, secondary, icon, statBoost},
               true);
    weaponAttack->setText(QString::number(f.attack));
    weaponUnknown->setText(QString::number(f.unknown));
    weaponCritical->setText(QString::number(f.critical));
    weaponAilment->setCurrentIndex(f.status);
    weaponInflictStored = f.inflict;
    weaponInflict->setCheckState(InflictState(f.inflict));
    ShowIcon(f.icon);
    statBoost->setCurrentIndex(f.statBoost);
    ShowResistance(f.resistance);
    SetEquipList(f.equip);
    SetSecondaryList(f.flags);
    LoadPrice();
}

void ItemFrame::LoadArmor() {
    const int i = SelectedItem();
    const ArmorFields f = ReadArmor(rom, i);
    SetEnabled({armorDefense, armorAilment, armorInflict, price, equip, secondary, icon, statBoost},
               true);
    armorDefense->setText(QString::number(f.defense));
    armorAilment->setCurrentIndex(f.status);
    // The box has no state for larger flags; it keeps the state it has.
    if (f.inflict <= 1)
        armorInflict->setCheckState(InflictState(f.inflict));
    ShowIcon(f.icon);
    statBoost->setCurrentIndex(f.statBoost);
    ShowResistance(f.resistance);
    SetEquipList(f.equip);
    SetSecondaryList(f.flags);
    LoadPrice();
}

void ItemFrame::LoadAccessory() {
    const int i = SelectedItem();
    const AccessoryFields f = ReadAccessory(rom, i);
    SetEnabled({effects1, effects2, effectValue, equip, secondary, icon, statBoost}, true);
    ShowIcon(f.icon);
    effectValue->setText(QString::number(f.effectValue));
    statBoost->setCurrentIndex(f.statBoost);
    SetEquipList(f.equip);
    SetSecondaryList(f.flags);
    SetEffects1List(f.effects1);
    SetEffects2List(f.effects2);
}

void ItemFrame::LoadNormalItem() {
    const int i = SelectedItem();
    const NormalItemFields f = ReadNormalItem(rom, i);
    DisableAll();
    SetEnabled({price, secondary, icon}, true);
    ShowIcon(f.icon);
    SetSecondaryList(f.flags);
    LoadPrice2();
}

void ItemFrame::LoadPrice() {
    price->setText(PriceText(rom.ReadWord(WidePriceOffset(SelectedItem()))));
}

void ItemFrame::LoadPrice2() {
    price->setText(PriceText(rom.ReadWord(NormalPriceOffset(SelectedItem()))));
}

void ItemFrame::ShowIcon(quint8 code) {
    iconStored = code;
    icon->setCurrentIndex(IconEntryForCode(code));
}

void ItemFrame::SaveWeapon() {
    const int i = SelectedItem();
    if (ItemKindOf(i) != ItemKind::Weapon)
        return;
    FieldConversion convert;
    WeaponFields f;
    f.icon = convert.Icon(icon->currentIndex(), iconStored, ItemKind::Weapon, tr("Item Icon"));
    f.flags = GetSecondaryList();
    f.equip = GetEquipList();
    f.attack = convert.Byte(weaponAttack->text(), tr("Attack"));
    f.critical = convert.Byte(weaponCritical->text(), tr("Critical %"));
    f.status = convert.Selection(weaponAilment->currentIndex(), tr("Status Inflicted"));
    // A grey box stands for the flag as stored (2, or a value the box cannot show).
    if (weaponInflict->checkState() == Qt::PartiallyChecked)
        f.inflict = weaponInflictStored >= 2 ? weaponInflictStored : 2;
    else
        f.inflict = weaponInflict->checkState() == Qt::Checked ? 1 : 0;
    f.statBoost = convert.Selection(statBoost->currentIndex(), tr("Stat Boosted"));
    f.resistance = convert.Byte(ElementalResistanceTXT->text(), tr("Elemental Resistance"));
    f.price = convert.Price(price->text(), tr("Price"));
    if (convert.Failed()) {
        Warn(convert.Message());
        return;
    }
    WriteWeapon(rom, i, f);
    LoadWeapon();
}

void ItemFrame::SaveArmor() {
    const int i = SelectedItem();
    if (ItemKindOf(i) != ItemKind::Armor)
        return;
    FieldConversion convert;
    ArmorFields f;
    f.icon = convert.Icon(icon->currentIndex(), iconStored, ItemKind::Armor, tr("Item Icon"));
    f.flags = GetSecondaryList();
    f.equip = GetEquipList();
    f.defense = convert.Byte(armorDefense->text(), tr("Defense"));
    f.status = convert.Selection(armorAilment->currentIndex(), tr("Status Inflicted"));
    f.inflict = armorInflict->checkState() == Qt::Checked ? 1 : 0;
    f.statBoost = convert.Selection(statBoost->currentIndex(), tr("Stat Boosted"));
    f.resistance = convert.Byte(ElementalResistanceTXT->text(), tr("Elemental Resistance"));
    f.price = convert.Price(price->text(), tr("Price"));
    if (convert.Failed()) {
        Warn(convert.Message());
        return;
    }
    WriteArmor(rom, i, f);
    LoadArmor();
}

void ItemFrame::SaveAccessory() {
    const int i = SelectedItem();
    if (ItemKindOf(i) != ItemKind::Accessory)
        return;
    FieldConversion convert;
    AccessoryFields f;
    f.icon = convert.Icon(icon->currentIndex(), iconStored, ItemKind::Accessory, tr("Item Icon"));
    f.flags = GetSecondaryList();
    f.equip = GetEquipList();
    f.effects1 = GetEffects1List();
    f.effects2 = GetEffects2List();
    f.statBoost = convert.Selection(statBoost->currentIndex(), tr("Stat Boosted"));
    f.effectValue = convert.Byte(effectValue->text(), tr("Effect Value"));
    if (convert.Failed()) {
        Warn(convert.Message());
        return;
    }
    WriteAccessory(rom, i, f);
    LoadAccessory();
}

void ItemFrame::SaveNormalItem() {
    const int i = SelectedItem();
    if (ItemKindOf(i) != ItemKind::NormalItem)
        return;
    FieldConversion convert;
    NormalItemFields f;
    // The icon list is offered for editing, so a changed icon is stored as for the other kinds.
    f.icon = convert.Icon(icon->currentIndex(), iconStored, ItemKind::NormalItem, tr("Item Icon"));
    f.flags = GetSecondaryList();
    f.price = convert.Price(price->text(), tr("Price"));
    if (convert.Failed()) {
        Warn(convert.Message());
        return;
    }
    WriteNormalItem(rom, i, f);
    LoadNormalItem();
}

void ItemFrame::Warn(const QString& message) {
    ShowMessage(window(), QMessageBox::Warning, kApplicationTitle, message);
}

void ItemFrame::SetSecondaryList(quint8 value) {
    SetBits(secondary, value);
}
void ItemFrame::SetEquipList(quint8 value) {
    SetBits(equip, value);
}
void ItemFrame::SetEffects1List(quint8 value) {
    SetBits(effects1, value);
}
void ItemFrame::SetEffects2List(quint8 value) {
    SetBits(effects2, value);
}
quint8 ItemFrame::GetSecondaryList() const {
    return GetBits(secondary);
}
quint8 ItemFrame::GetEquipList() const {
    return GetBits(equip);
}
quint8 ItemFrame::GetEffects1List() const {
    return GetBits(effects1);
}
quint8 ItemFrame::GetEffects2List() const {
    return GetBits(effects2);
}

void ItemFrame::ShowResistance(quint8 value) {
    ElementalResistanceTXT->setText(QString::number(value));
    SetEmptyChecks();
    // The first pass can leave 50% enabled when the previous item showed 80%; the second
    // leaves both amount boxes disabled.
    if (value == 0)
        SetEmptyChecks();
    if (const auto display = DisplayForByte(value); display && value != 0)
        ShowLook(*display);
}

void ItemFrame::ShowLook(ResistanceDisplay display) {
    // Each state change runs that box's handler; the holder is set last, so it always ends
    // with the procedure's value.
    const ResistanceLook& look = LookOf(display);
    for (int e = 0; e < 4; ++e) {
        elements[e]->setChecked(look.elements[e].checked);
        elements[e]->setEnabled(look.elements[e].enabled);
    }
    fifty->setEnabled(look.fifty.enabled);
    fifty->setChecked(look.fifty.checked);
    eighty->setEnabled(look.eighty.enabled);
    eighty->setChecked(look.eighty.checked);
    ElementalResistanceTXT->setText(QString::number(look.holder));
}

void ItemFrame::SetEmptyChecks() {
    ShowLook(ResistanceDisplay::Empty);
}
void ItemFrame::SetFire50() {
    ShowLook(ResistanceDisplay::Fire50);
}
void ItemFrame::SetFire80() {
    ShowLook(ResistanceDisplay::Fire80);
}
void ItemFrame::SetWater50() {
    ShowLook(ResistanceDisplay::Water50);
}
void ItemFrame::SetWater80() {
    ShowLook(ResistanceDisplay::Water80);
}
void ItemFrame::SetShadow50() {
    ShowLook(ResistanceDisplay::Shadow50);
}
void ItemFrame::SetShadow80() {
    ShowLook(ResistanceDisplay::Shadow80);
}
void ItemFrame::SetBolt50() {
    ShowLook(ResistanceDisplay::Bolt50);
}
void ItemFrame::SetBolt80() {
    ShowLook(ResistanceDisplay::Bolt80);
}

void ItemFrame::AddToHolder(int amount) {
    ElementalResistanceTXT->setText(
        QString::number(ElementalResistanceTXT->text().toInt() + amount));
}

void ItemFrame::ElementClicked(int element) {
    QCheckBox* box = elements[element];
    if (box->checkState() == Qt::Checked) {
        for (int other : OtherElements[element]) {
            elements[other]->setChecked(false);
            elements[other]->setEnabled(false);
        }
        fifty->setEnabled(true);
        // Fire comes with 50% at once; the other elements leave the amount to the user.
        if (element == 0)
            fifty->setChecked(true);
        else
            eighty->setEnabled(true);
        AddToHolder(ElementValues[element]);
    } else if (box->checkState() == Qt::Unchecked) {
        for (int other : OtherElements[element]) {
            elements[other]->setChecked(false);
            elements[other]->setEnabled(true);
        }
        fifty->setEnabled(false);
        eighty->setEnabled(false);
        AddToHolder(-ElementValues[element]);
    }
}

void ItemFrame::AmountClicked(QCheckBox* box, QCheckBox* other, int value) {
    if (box->checkState() == Qt::Checked) {
        other->setChecked(false);
        other->setEnabled(false);
        AddToHolder(value);
    } else if (box->checkState() == Qt::Unchecked) {
        other->setChecked(false);
        other->setEnabled(true);
        AddToHolder(-value);
    }
}

} // namespace mirelle
