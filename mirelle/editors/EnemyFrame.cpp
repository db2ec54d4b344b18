#include "EnemyFrame.h"

#include "core/RomFile.h"
#include "editors/FrameLayout.h"
#include "ui/LoadingDisplay.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QListWidget>

namespace mirelle {

EnemyFrame::EnemyFrame(RomFile& rom, QWidget* parent) : QGroupBox(parent), rom(rom) {
    setObjectName(QStringLiteral("EnemyFRA"));
    auto* grid = new QGridLayout(this);

    EnemyLST = new QListWidget(this);
    EnemyLST->setObjectName(QStringLiteral("EnemyLST"));
    EnemyLST->setEnabled(false);
    EnemyLST->setFixedWidth(kRecordListWidth);
    grid->addWidget(EnemyLST, 0, 0);
    grid->setColumnStretch(1, 1);

    auto* rewards = new QFormLayout;
    EnemyItemDropCBO = MakeItemList("EnemyItemDropCBO", this);
    EnemyItemCharmCBO = MakeItemList("EnemyItemCharmCBO", this);
    rewards->addRow(tr("Item Dropped:"), EnemyItemDropCBO);
    rewards->addRow(tr("Item Charmed:"), EnemyItemCharmCBO);
    grid->addLayout(rewards, 0, 1);
}

void EnemyFrame::LoadEnemyNames(LoadingDisplay&) {}

void EnemyFrame::SaveEnemy() {}

QList<QComboBox*> EnemyFrame::ItemNameLists() const {
    return {EnemyItemDropCBO, EnemyItemCharmCBO};
}

} // namespace mirelle
