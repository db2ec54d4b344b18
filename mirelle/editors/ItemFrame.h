#pragma once

#include <QGroupBox>
#include <QList>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace mirelle {

class LoadingDisplay;
class RomFile;

// The "Item Stats" frame (`ItemFRA`): the item list and the fields of weapons, armor,
// accessories and normal items. Item i is entry i of `ItemLST`; its selection handler is
// connected to currentRowChanged, so selecting an entry from code loads it as a click does.
class ItemFrame : public QGroupBox {
    Q_OBJECT
public:
    ItemFrame(RomFile& rom, QWidget* parent);

    // Fills `ItemLST` and the item-name lists of the other frames from the open ROM.
    void LoadItems(LoadingDisplay& loading, const QList<QComboBox*>& itemNameLists);

    // Savers run by "Apply Changes" for the selected item's kind.
    void SaveWeapon();
    void SaveArmor();
    void SaveAccessory();
    void SaveNormalItem();

    // The item number of the selected entry, -1 when none is selected.
    int SelectedItem() const;

    QListWidget* ItemLST;
    // The resistance byte of the selected weapon or armor, kept by the resistance check boxes.
    QLineEdit* ElementalResistanceTXT;

private:
    RomFile& rom;
};

} // namespace mirelle
