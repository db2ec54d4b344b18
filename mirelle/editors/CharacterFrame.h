#pragma once

#include "forms/RecordFrame.h"

class QComboBox;
class QListWidget;

namespace mirelle {

// The "Character Stats" frame (`CharFRA`): the seven playable characters' records. Character i
// is entry i of `CharLST`; its selection handler is connected to currentRowChanged.
class CharacterFrame : public RecordFrame {
    Q_OBJECT
public:
    CharacterFrame(RomFile& rom, QWidget* parent);

    void ShowFirstRecord() override;
    void SaveShownRecord() override;
    // The four equipment lists.
    void SetItemNames(const QStringList& names) override;

private:
    QListWidget* CharLST;
    QComboBox* CharWeaponCBO;
    QComboBox* CharHelmetCBO;
    QComboBox* CharArmorCBO;
    QComboBox* CharAccessoryCBO;
};

} // namespace mirelle
