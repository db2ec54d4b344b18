#include "CharacterFrame.h"

#include "core/RomFile.h"
#include "editors/FrameLayout.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QListWidget>

namespace mirelle {

CharacterFrame::CharacterFrame(RomFile& rom, QWidget* parent) : QGroupBox(parent), rom(rom) {
    setObjectName(QStringLiteral("CharFRA"));
    auto* grid = new QGridLayout(this);

    CharLST = new QListWidget(this);
    CharLST->setObjectName(QStringLiteral("CharLST"));
    CharLST->addItems({QStringLiteral("Tavish"), QStringLiteral("Quenna"), QStringLiteral("Dorrit"),
                       QStringLiteral("Brannock"), QStringLiteral("Ilsen"),
                       QStringLiteral("Korrin"), QStringLiteral("Wystan")});
    CharLST->setEnabled(false);
    CharLST->setFixedWidth(kRecordListWidth);
    grid->addWidget(CharLST, 0, 0);
    grid->setColumnStretch(1, 1);

    auto* equipment = new QFormLayout;
    CharWeaponCBO = MakeItemList("CharWeaponCBO", this);
    CharHelmetCBO = MakeItemList("CharHelmetCBO", this);
    CharArmorCBO = MakeItemList("CharArmorCBO", this);
    CharAccessoryCBO = MakeItemList("CharAccessoryCBO", this);
    equipment->addRow(tr("Weapon:"), CharWeaponCBO);
    equipment->addRow(tr("Helmet:"), CharHelmetCBO);
    equipment->addRow(tr("Armor:"), CharArmorCBO);
    equipment->addRow(tr("Accessory:"), CharAccessoryCBO);
    grid->addLayout(equipment, 0, 1);
}

void CharacterFrame::SaveCharacter() {}

QList<QComboBox*> CharacterFrame::ItemNameLists() const {
    return {CharWeaponCBO, CharHelmetCBO, CharArmorCBO, CharAccessoryCBO};
}

} // namespace mirelle
