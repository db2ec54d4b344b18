#include "ItemFrame.h"

#include "core/RomFile.h"
#include "ui/LoadingDisplay.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>

namespace mirelle {

ItemFrame::ItemFrame(RomFile& rom, QWidget* parent) : QGroupBox(parent), rom(rom) {
    setObjectName(QStringLiteral("ItemFRA"));
    auto* grid = new QGridLayout(this);

    ItemLST = new QListWidget(this);
    ItemLST->setObjectName(QStringLiteral("ItemLST"));
    grid->addWidget(ItemLST, 0, 0);

    ElementalResistanceTXT = new QLineEdit(QStringLiteral("0"), this);
    ElementalResistanceTXT->setObjectName(QStringLiteral("ElementalResistanceTXT"));
    ElementalResistanceTXT->setMaxLength(3);
    ElementalResistanceTXT->hide();
}

void ItemFrame::LoadItems(LoadingDisplay&, const QList<QComboBox*>&) {}

void ItemFrame::SaveWeapon() {}
void ItemFrame::SaveArmor() {}
void ItemFrame::SaveAccessory() {}
void ItemFrame::SaveNormalItem() {}

int ItemFrame::SelectedItem() const {
    return ItemLST->currentRow();
}

} // namespace mirelle
