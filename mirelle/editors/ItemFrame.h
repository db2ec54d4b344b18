#pragma once

#include <QGroupBox>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace mirelle {

class LoadingDisplay;
class RomFile;
enum class ResistanceDisplay;

// The "Item Stats" frame (`ItemFRA`): the item list, the fields of weapons, armor, accessories
// and normal items, and the six elemental resistance boxes that keep the resistance byte in
// the hidden holder `ElementalResistanceTXT`. Item i is entry i of `ItemLST`; its selection
// handler is connected to currentRowChanged, so selecting an entry from code loads it as a
// click does. Loaders read straight from the open ROM; savers write straight into it.
class ItemFrame : public QGroupBox {
    Q_OBJECT
public:
    ItemFrame(RomFile& rom, QWidget* parent);

    // Fills `ItemLST` and the item-name lists of the other frames from the open ROM through
    // the loading display, then the generated entries of the stat boost and status lists.
    void LoadItems(LoadingDisplay& loading, const QList<QComboBox*>& itemNameLists);

    // The item number of the selected entry, -1 when none is selected.
    int SelectedItem() const;

    void DisableAll();
    void LoadWeapon();
    void LoadArmor();
    void LoadAccessory();
    void LoadNormalItem();
    void LoadPrice();
    void LoadPrice2();

    // Run by "Apply Changes" for the selected item's kind. A saver converts every field
    // first; a field that does not convert is reported and nothing is written. Otherwise the
    // fields are written and the item is shown again.
    void SaveWeapon();
    void SaveArmor();
    void SaveAccessory();
    void SaveNormalItem();

    // Resistance display procedures.
    void SetEmptyChecks();
    void SetFire50();
    void SetFire80();
    void SetWater50();
    void SetWater80();
    void SetShadow50();
    void SetShadow80();
    void SetBolt50();
    void SetBolt80();

    // The selection handler of the item list: loads the selected item by its kind.
    void ItemLST_Click();

    // Bit lists: bit n of the byte is entry n of the list.
    void SetSecondaryList(quint8 value);
    void SetEquipList(quint8 value);
    void SetEffects1List(quint8 value);
    void SetEffects2List(quint8 value);
    quint8 GetSecondaryList() const;
    quint8 GetEquipList() const;
    quint8 GetEffects1List() const;
    quint8 GetEffects2List() const;

    QListWidget* ItemLST;
    // The resistance byte of the shown weapon or armor, kept by the resistance check boxes.
    QLineEdit* ElementalResistanceTXT;

private:
    void BuildFields();
    void ConnectResistanceBoxes();

    void ShowIcon(quint8 code);
    void ShowResistance(quint8 value);
    void ShowLook(ResistanceDisplay display);
    void AddToHolder(int amount);
    void Warn(const QString& message);

    // Click handlers of the resistance boxes.
    void ElementClicked(int element);
    void AmountClicked(QCheckBox* box, QCheckBox* other, int value);

    RomFile& rom;

    QLineEdit* weaponAttack = nullptr;
    QLineEdit* weaponCritical = nullptr;
    QComboBox* weaponAilment = nullptr;
    QCheckBox* weaponInflict = nullptr;
    QLineEdit* weaponUnknown = nullptr;
    QLineEdit* armorDefense = nullptr;
    QComboBox* armorAilment = nullptr;
    QCheckBox* armorInflict = nullptr;
    QListWidget* effects1 = nullptr;
    QListWidget* effects2 = nullptr;
    QLineEdit* effectValue = nullptr;
    QComboBox* statBoost = nullptr;
    QComboBox* effectTypes = nullptr;
    QComboBox* icon = nullptr;
    QLineEdit* price = nullptr;
    QListWidget* equip = nullptr;
    QListWidget* secondary = nullptr;
    // Fire, water, shadow, lightning: the order of the element values.
    QCheckBox* elements[4] = {};
    QCheckBox* fifty = nullptr;
    QCheckBox* eighty = nullptr;
    // A weapon's stored inflict flag; a value the box cannot show (3 and up) is kept while
    // the box stays grey.
    quint8 weaponInflictStored = 0;
    quint8 iconStored = 0; // the icon code as read, kept where the list cannot show it
};

} // namespace mirelle
