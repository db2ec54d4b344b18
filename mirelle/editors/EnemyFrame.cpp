#include "EnemyFrame.h"

#include "forms/FrameControls.h"
#include "forms/LoadingDisplay.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QListWidget>

namespace mirelle {

EnemyFrame::EnemyFrame(RomFile& rom, QWidget* parent) : RecordFrame(rom, "EnemyFRA", parent) {
    auto* grid = new QGridLayout(this);

    EnemyLST = NewListBox("EnemyLST");
    EnemyLST->setEnabled(false);
    EnemyLST->setFixedWidth(kRecordListWidth);
    grid->addWidget(EnemyLST, 0, 0);
    grid->setColumnStretch(1, 1);

    auto* rewards = new QFormLayout;
    EnemyItemDropCBO = NewDropDown("EnemyItemDropCBO");
    EnemyItemCharmCBO = NewDropDown("EnemyItemCharmCBO");
    rewards->addRow(tr("Item Dropped:"), EnemyItemDropCBO);
    rewards->addRow(tr("Item Charmed:"), EnemyItemCharmCBO);
    grid->addLayout(rewards, 0, 1);
}

void EnemyFrame::LoadEnemyNames(LoadingDisplay&) {}

void EnemyFrame::ShowFirstRecord() {
    SelectFirstEntry(EnemyLST);
}

void EnemyFrame::SaveShownRecord() {}

void EnemyFrame::SetItemNames(const QStringList& names) {
    for (QComboBox* list : {EnemyItemDropCBO, EnemyItemCharmCBO})
        FillEntries(list, names);
}

} // namespace mirelle
