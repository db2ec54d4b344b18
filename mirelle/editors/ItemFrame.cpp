#include "ItemFrame.h"

#include "BitList.h"
#include "ResistanceBoxes.h"
#include "core/ApplyDispatch.h"
#include "core/FieldTables.h"
#include "core/ItemEntryTexts.h"
#include "core/ItemRecords.h"
#include "core/RomFile.h"
#include "forms/FieldConversion.h"
#include "forms/FrameControls.h"
#include "forms/LoadingDisplay.h"
#include "forms/TableFields.h"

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

#include <functional>
#include <utility>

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

constexpr ItemKind kKinds[] = {ItemKind::Weapon, ItemKind::Armor, ItemKind::Accessory,
                               ItemKind::NormalItem};

// A grey box stands for the flag as stored (2, or a value the box cannot show).
qint64 InflictToSave(Qt::CheckState state, qint64 stored) {
    switch (state) {
    case Qt::PartiallyChecked:
        return stored >= 2 ? stored : 2;
    case Qt::Checked:
        return 1;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

// A control of another kind than the item shown: disabled, and showing nothing of the item
// shown before.
void Blank(QWidget* control) {
    control->setEnabled(false);
    if (auto* bits = qobject_cast<BitList*>(control))
        bits->Set(0);
    else if (auto* resistance = qobject_cast<ResistanceBoxes*>(control))
        resistance->Show(0);
    else if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(-1);
    else if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setCheckState(Qt::Unchecked);
    else if (auto* box = qobject_cast<QLineEdit*>(control))
        box->setText(kNotApplicable);
}

} // namespace

ItemFrame::ItemFrame(RomFile& rom, QWidget* parent) : RecordFrame(rom, "ItemFRA", parent) {
    BuildFields();
    BindFields();
    AskBeforeLeaving(ItemLST);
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

// Which control shows which field of each kind's table, in the order an item is shown. Controls
// of the frame's own kinds say how they show a value and what they give back to write.
void ItemFrame::BindFields() {
    using Convert = std::function<qint64(FieldConversion&, qint64 stored, ItemKind kind)>;
    const auto of = [](ItemKind kind) { return 1u << static_cast<int>(kind); };
    const unsigned weapon = of(ItemKind::Weapon);
    const unsigned armor = of(ItemKind::Armor);
    const unsigned accessory = of(ItemKind::Accessory);
    const unsigned normal = of(ItemKind::NormalItem);
    const unsigned all = weapon | armor | accessory | normal;
    const auto bits = [](BitList* list) {
        return std::pair{
            std::function<void(qint64)>(
                [list](qint64 value) { list->Set(static_cast<quint8>(value)); }),
            Convert([list](FieldConversion&, qint64, ItemKind) { return list->Get(); })};
    };
    const struct Row {
        QWidget* control;
        const char* field;
        const char* caption;
        unsigned kinds; // of(kind) for each kind the field belongs to
        std::pair<std::function<void(qint64)>, Convert> hooks = {};
    } rows[] = {
        {weaponAttack, "Attack", "Attack", weapon},
        {weaponUnknown, "Unknown", "Unknown", weapon},
        {weaponCritical, "Critical", "Critical %", weapon},
        {weaponAilment, "Status", "Status Inflicted", weapon},
        {weaponInflict,
         "Inflicts status",
         "Does Inflict Status?",
         weapon,
         {[this](qint64 flag) {
              weaponInflict->setCheckState(InflictState(static_cast<quint8>(flag)));
          },
          [this](FieldConversion&, qint64 stored, ItemKind) {
              return InflictToSave(weaponInflict->checkState(), stored);
          }}},
        {armorDefense, "Defense", "Defense", armor},
        {armorAilment, "Status", "Status Inflicted", armor},
        // The box has no state for larger flags; it stays unchecked.
        {armorInflict,
         "Inflicts status",
         "Does Inflict Status?",
         armor,
         {[this](qint64 flag) {
              if (flag <= 1)
                  armorInflict->setCheckState(InflictState(static_cast<quint8>(flag)));
          },
          [this](FieldConversion&, qint64, ItemKind) -> qint64 {
              return armorInflict->isChecked() ? 1 : 0;
          }}},
        {effectValue, "Effect value", "Effect Value", accessory},
        {icon,
         "Icon",
         "Item Icon",
         all,
         {[this](qint64 code) {
              icon->setCurrentIndex(IconEntryForCode(static_cast<quint8>(code)));
          },
          [this](FieldConversion& convert, qint64 stored, ItemKind kind) -> qint64 {
              return convert.Icon(icon->currentIndex(), static_cast<quint8>(stored), kind,
                                  tr("Item Icon"));
          }}},
        {statBoost, "Stat boost", "Stat Boosted", weapon | armor | accessory},
        {resistance,
         "Resistance",
         "Elemental Resistance",
         weapon | armor,
         {[this](qint64 value) { resistance->Show(static_cast<quint8>(value)); },
          [this](FieldConversion& convert, qint64, ItemKind) -> qint64 {
              return convert.Byte(resistance->HolderText(), tr("Elemental Resistance"));
          }}},
        {equip, "Equip", "Equipped by", weapon | armor | accessory, bits(equip)},
        {secondary, "Flags", "Secondary Stats", all, bits(secondary)},
        {effects1, "Effects 1", "Item Effects", accessory, bits(effects1)},
        {effects2, "Effects 2", "Item Effects", accessory, bits(effects2)},
        {price, "Price", "Price", weapon | armor | normal},
    };
    for (const ItemKind kind : kKinds) {
        for (const Row& row : rows) {
            if ((row.kinds & of(kind)) == 0)
                continue;
            BoundField b = BindControl(row.control, *ItemTableOf(kind), row.field, tr(row.caption));
            b.show = row.hooks.first;
            if (const Convert& convert = row.hooks.second)
                b.convert = [convert, kind](FieldConversion& f, qint64 stored) {
                    return convert(f, stored, kind);
                };
            bound[static_cast<int>(kind)].append(b);
        }
    }
}

void ItemFrame::Load(LoadingDisplay& loading) {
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
    emit ItemNamesLoaded(names);
}

void ItemFrame::ShowFirstRecord() {
    SelectFirstEntry(ItemLST);
}

void ItemFrame::ShowRecord(int record) {
    ShowEntry(ItemLST, record);
}

int ItemFrame::ShownRecord() const {
    return ItemLST->currentRow();
}

void ItemFrame::SaveShownRecord() {
    SaveItem(KindToSave(this));
}

void ItemFrame::ShowRecordAgain() {
    if (SelectedItem() >= 0 && ShowsRecordOfOpenRom())
        ItemLST_Click();
}

void ItemFrame::SaveWhileHidden() {
    SaveItem(KindToSave(nullptr));
}

ItemKind ItemFrame::KindToSave(const RecordFrame* shown) const {
    if (shown == this)
        return ItemKindToSave(SelectedItem(), true);
    return shown ? ItemKind::None : ItemKindToSave(SelectedItem(), false);
}

bool ItemFrame::CheckBeforeApply(const RecordFrame* shown) {
    const ItemKind kind = KindToSave(shown);
    if ((kind != ItemKind::Weapon && kind != ItemKind::Armor) || !resistance->LacksAmount())
        return true;
    Warn(tr("You need to check one of either 50% Resistance or 80% Resistance checkboxes "
            "before you can proceed."));
    return false;
}

bool ItemFrame::ShowsRecordsOf(const RecordTable& table) const {
    return &table == &WeaponTable() || &table == &ArmorTable() || &table == &AccessoryTable() ||
           &table == &NormalItemTable();
}

QString ItemFrame::ShownRecordName() const {
    return SelectedEntryName(ItemLST);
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

// Nothing of a separator is saved, so nothing there can be edited: every control is disabled.
// The texts read "[N/A]"; the lists and boxes keep what the item before showed.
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

    SetEnabled({price, equip, secondary, icon, resistance}, false);
    price->setText(kNotApplicable);
}

// The controls of the kinds other than `kind` that `kind` has not: disabled and empty, so that
// nothing the previous item showed stays on screen where this item's saver writes nothing.
void ItemFrame::BlankOtherKinds(ItemKind kind) {
    QList<QWidget*> done;
    for (const BoundField& b : bound[static_cast<int>(kind)])
        done << b.control;
    for (const QList<BoundField>& fields : bound) {
        for (const BoundField& b : fields) {
            if (done.contains(b.control))
                continue;
            Blank(b.control);
            done << b.control;
        }
    }
}

// Shows item i as an item of `kind`. Every control of another kind is disabled and shows
// nothing: its text reads "[N/A]", its list selects no entry, its ticks and resistance boxes are
// cleared.
void ItemFrame::LoadItem(ItemKind kind) {
    const QList<BoundField>& fields = bound[static_cast<int>(kind)];
    shown = ReadRecord(rom, *ItemTableOf(kind), SelectedItem());
    DisableAll();
    BlankOtherKinds(kind);
    EnableFields(fields, true);
    ShowFields(rom, fields, SelectedItem(), shown);
    MarkRecordShown();
}

// Converts every field of `kind` first; a field that does not convert is reported and nothing is
// written. Otherwise the fields are written and the item is shown again. Fields that still show
// an item of the ROM opened before are never written.
void ItemFrame::SaveItem(ItemKind kind) {
    if (kind == ItemKind::None || !ShowsRecordOfOpenRom())
        return;
    const QString notSaved =
        SaveFields(rom, *ItemTableOf(kind), bound[static_cast<int>(kind)], SelectedItem(), shown);
    if (!notSaved.isEmpty()) {
        Warn(notSaved);
        return;
    }
    LoadItem(kind);
}

} // namespace mirelle
