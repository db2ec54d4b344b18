#include "CharacterFrame.h"

#include "forms/FrameControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QListWidget>

namespace mirelle {

CharacterFrame::CharacterFrame(RomFile& rom, QWidget* parent)
    : RecordFrame(rom, "CharFRA", parent) {
    auto* grid = new QGridLayout(this);

    CharLST = NewListBox("CharLST", {QStringLiteral("Tavish"), QStringLiteral("Quenna"),
                                     QStringLiteral("Dorrit"), QStringLiteral("Brannock"),
                                     QStringLiteral("Ilsen"), QStringLiteral("Korrin"),
                                     QStringLiteral("Wystan")});
    CharLST->setEnabled(false);
    CharLST->setFixedWidth(kRecordListWidth);
    grid->addWidget(CharLST, 0, 0);
    grid->setColumnStretch(1, 1);

    auto* equipment = new QFormLayout;
    CharWeaponCBO = NewDropDown("CharWeaponCBO");
    CharHelmetCBO = NewDropDown("CharHelmetCBO");
    CharArmorCBO = NewDropDown("CharArmorCBO");
    CharAccessoryCBO = NewDropDown("CharAccessoryCBO");
    equipment->addRow(tr("Weapon:"), CharWeaponCBO);
    equipment->addRow(tr("Helmet:"), CharHelmetCBO);
    equipment->addRow(tr("Armor:"), CharArmorCBO);
    equipment->addRow(tr("Accessory:"), CharAccessoryCBO);
    grid->addLayout(equipment, 0, 1);
}

void CharacterFrame::ShowFirstRecord() {
    SelectFirstEntry(CharLST);
}

void CharacterFrame::SaveShownRecord() {}

void CharacterFrame::SetItemNames(const QStringList& names) {
    for (QComboBox* list : {CharWeaponCBO, CharHelmetCBO, CharArmorCBO, CharAccessoryCBO})
        FillEntries(list, names);
}

} // namespace mirelle
