#pragma once

#include <QGroupBox>
#include <QList>

class QComboBox;
class QListWidget;

namespace mirelle {

class RomFile;

// The "Character Stats" frame (`CharFRA`): the seven playable characters' records. Character i
// is entry i of `CharLST`; its selection handler is connected to currentRowChanged.
class CharacterFrame : public QGroupBox {
    Q_OBJECT
public:
    CharacterFrame(RomFile& rom, QWidget* parent);

    // Run by "Apply Changes" while this frame is visible.
    void SaveCharacter();

    // The four equipment lists, filled with the item names when a ROM is opened.
    QList<QComboBox*> ItemNameLists() const;

    QListWidget* CharLST;
    QComboBox* CharWeaponCBO;
    QComboBox* CharHelmetCBO;
    QComboBox* CharArmorCBO;
    QComboBox* CharAccessoryCBO;

private:
    RomFile& rom;
};

} // namespace mirelle
