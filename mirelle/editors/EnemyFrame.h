#pragma once

#include "forms/RecordFrame.h"

class QComboBox;
class QListWidget;

namespace mirelle {

class LoadingDisplay;

// The "Enemy Stats" frame (`EnemyFRA`): the enemies' stat and reward records. Enemy i is entry
// i of `EnemyLST`; its selection handler is connected to currentRowChanged.
class EnemyFrame : public RecordFrame {
    Q_OBJECT
public:
    EnemyFrame(RomFile& rom, QWidget* parent);

    // Fills `EnemyLST` with the enemy names of the open ROM.
    void LoadEnemyNames(LoadingDisplay& loading);

    void ShowFirstRecord() override;
    void SaveShownRecord() override;
    // The item-dropped and item-charmed lists.
    void SetItemNames(const QStringList& names) override;

private:
    QListWidget* EnemyLST;
    QComboBox* EnemyItemDropCBO;
    QComboBox* EnemyItemCharmCBO;
};

} // namespace mirelle
