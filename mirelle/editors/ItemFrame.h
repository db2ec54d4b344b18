#pragma once

#include "core/FieldTables.h"
#include "core/ItemTable.h"
#include "forms/RecordFrame.h"
#include "forms/TableFields.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace mirelle {

class BitList;
class LoadingDisplay;
class ResistanceBoxes;

// The "Item Stats" frame (`ItemFRA`): the item list and the fields of weapons, armor,
// accessories and normal items. Item i is entry i of `ItemLST`; its selection handler is
// connected to currentRowChanged, so selecting an entry from code loads it as a click does.
// Loaders read straight from the open ROM; savers write straight into it.
class ItemFrame : public RecordFrame {
    Q_OBJECT
public:
    ItemFrame(RomFile& rom, QWidget* parent);

    // Fills `ItemLST` from the open ROM through the loading display, then the generated
    // entries of the stat boost and status lists; then hands out the item names.
    void Load(LoadingDisplay& loading) override;
    // A resistance element ticked without its amount stops the save of a weapon or armor.
    bool CheckBeforeApply(const RecordFrame* shown) override;
    bool ShowsRecordsOf(const RecordTable& table) const override;

    void ShowFirstRecord() override;
    void ShowRecord(int record) override;
    int ShownRecord() const override;
    void ShowRecordAgain() override;
    // Saves the selected item by its kind. A saver converts every field first; a field that
    // does not convert is reported and nothing is written. Otherwise the fields are written
    // and the item is shown again.
    void SaveShownRecord() override;
    // A selected armor or accessory is still saved from the hidden fields.
    void SaveWhileHidden() override;
    QString ShownRecordName() const override;

private:
    void BuildFields();
    void BindFields();
    int SelectedItem() const;
    // The kind whose saver runs while `shown` is the frame whose record is saved (see
    // CheckBeforeApply).
    ItemKind KindToSave(const RecordFrame* shown) const;

    // The selection handler of the item list: loads the selected item by its kind.
    void ItemLST_Click();
    void DisableAll();
    void BlankOtherKinds(ItemKind kind);
    void LoadItem(ItemKind kind);
    void SaveItem(ItemKind kind);

    QListWidget* ItemLST = nullptr;
    QLineEdit* weaponAttack = nullptr;
    QLineEdit* weaponCritical = nullptr;
    QComboBox* weaponAilment = nullptr;
    QCheckBox* weaponInflict = nullptr;
    QLineEdit* weaponUnknown = nullptr;
    QLineEdit* armorDefense = nullptr;
    QComboBox* armorAilment = nullptr;
    QCheckBox* armorInflict = nullptr;
    BitList* effects1 = nullptr;
    BitList* effects2 = nullptr;
    QLineEdit* effectValue = nullptr;
    QComboBox* statBoost = nullptr;
    QComboBox* effectTypes = nullptr;
    QComboBox* icon = nullptr;
    QLineEdit* price = nullptr;
    BitList* equip = nullptr;
    BitList* secondary = nullptr;
    ResistanceBoxes* resistance = nullptr;
    // The controls bound to the fields of each kind's table, by ItemKind.
    QList<BoundField> bound[4];
    // The item's record as read: what a field keeps that its control cannot show.
    RecordValues shown;
};

} // namespace mirelle
