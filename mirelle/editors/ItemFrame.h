#pragma once

#include "core/ItemRecords.h"
#include "forms/RecordFrame.h"

#include <optional>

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
    // A resistance element ticked without its amount stops every saver.
    bool CheckBeforeApply() override;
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
    int SelectedItem() const;

    // The selection handler of the item list: loads the selected item by its kind.
    void ItemLST_Click();
    void DisableAll();
    void LoadItem(ItemKind kind);
    void ShowIcon(quint8 code);
    void SaveItem(ItemKind kind);
    // The one step from the fields of `kind` to the bytes its saver writes; none (after a
    // message naming the field) when a field does not convert.
    std::optional<ItemFields> ConvertShownFields(ItemKind kind);
    quint8 WeaponInflictToSave() const;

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
    // A weapon's stored inflict flag; a value the box cannot show (3 and up) is kept while
    // the box stays grey.
    quint8 weaponInflictStored = 0;
    quint8 iconStored = 0; // the icon code as read, kept where the list cannot show it
};

} // namespace mirelle
