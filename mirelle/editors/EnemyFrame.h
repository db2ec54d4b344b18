#pragma once

#include <QGroupBox>
#include <QList>

class QComboBox;
class QListWidget;

namespace mirelle {

class LoadingDisplay;
class RomFile;

// The "Enemy Stats" frame (`EnemyFRA`): the enemies' stat and reward records. Enemy i is entry
// i of `EnemyLST`; its selection handler is connected to currentRowChanged.
class EnemyFrame : public QGroupBox {
    Q_OBJECT
public:
    EnemyFrame(RomFile& rom, QWidget* parent);

    // Fills `EnemyLST` with the enemy names of the open ROM.
    void LoadEnemyNames(LoadingDisplay& loading);

    // Run by "Apply Changes" while this frame is visible.
    void SaveEnemy();

    // The item-dropped and item-charmed lists, filled with the item names at open.
    QList<QComboBox*> ItemNameLists() const;

    QListWidget* EnemyLST;
    QComboBox* EnemyItemDropCBO;
    QComboBox* EnemyItemCharmCBO;

private:
    RomFile& rom;
};

} // namespace mirelle
