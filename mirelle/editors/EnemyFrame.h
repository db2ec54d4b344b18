#pragma once

#include "core/EnemyRecord.h"
#include "forms/FieldBindings.h"
#include "forms/RecordFrame.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace mirelle {

class LoadingDisplay;

// The "Enemy Stats" frame (`EnemyFRA`): the enemies' stat and reward records. Enemy i is entry
// i of `EnemyLST`, filled at every open; selecting it (by a click or by the tab) loads its
// records, and "Apply Changes" writes the fields back and shows the enemy again.
class EnemyFrame : public RecordFrame {
    Q_OBJECT
public:
    EnemyFrame(RomFile& rom, QWidget* parent);

    // Fills `EnemyLST` with the enemy names of the open ROM through the loading display.
    void LoadEnemyNames(LoadingDisplay& loading);

    void ShowFirstRecord() override;
    // SaveEnemy: converts every field first; a field that does not convert is reported and
    // nothing is written. Without an enemy of the open ROM shown nothing is written either.
    void SaveShownRecord() override;
    // The item-dropped and item-charmed lists.
    void SetItemNames(const QStringList& names) override;
    QString ShownRecordName() const override;

private:
    void BuildFields();
    void EnemyLST_Click();
    void LoadEnemy();
    std::optional<EnemyFields> ConvertShownFields();

    QList<ByteBox<EnemyFields>> ByteBoxes() const;
    QList<WordBox<EnemyFields>> WordBoxes() const;
    QList<EntryChoice<EnemyFields>> Choices() const;

    QListWidget* EnemyLST = nullptr;
    QLineEdit* EnemyNameTXT = nullptr;
    QLineEdit* EnemyHPTXT = nullptr;
    QLineEdit* EnemyLevelTXT = nullptr;
    QLineEdit* EnemyAttackTXT = nullptr;
    QLineEdit* EnemyDefenseTXT = nullptr;
    QLineEdit* EnemySpeedTXT = nullptr;
    QLineEdit* EnemyMagicTXT = nullptr;
    QLineEdit* EnemyEvadeTXT = nullptr;
    QLineEdit* EnemyBoltDefTXT = nullptr;
    QLineEdit* EnemyFireDefTXT = nullptr;
    QLineEdit* EnemyWaterDefTXT = nullptr;
    QLineEdit* EnemyDarkDefTXT = nullptr;
    QLineEdit* EnemyEXPTXT = nullptr;
    QLineEdit* EnemyGilTXT = nullptr;
    QLineEdit* EnemyTechTXT = nullptr;
    QComboBox* EnemyItemDropCBO = nullptr;
    QComboBox* EnemyItemCharmCBO = nullptr;
    QLineEdit* EnemyUnknown1TXT = nullptr;
    QLineEdit* EnemyUnknown2TXT = nullptr;
    QLineEdit* EnemyUnknown3TXT = nullptr;

    // The records as read: what a list without an entry for its byte keeps.
    EnemyFields shown;
};

} // namespace mirelle
