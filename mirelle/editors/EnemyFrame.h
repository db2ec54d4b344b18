#pragma once

#include "core/FieldTables.h"
#include "forms/RecordFrame.h"
#include "forms/TableFields.h"

#include <QList>

class QLineEdit;
class QListWidget;

namespace mirelle {

class LoadingDisplay;

// The "Enemy Stats" frame (`EnemyFRA`): the enemies' stat and reward records. Enemy i is entry
// i of `EnemyLST`, filled at every open; selecting it (by a click or by the tab) loads its
// records, and "Apply Changes" writes the fields back and shows the enemy again. Its controls
// are bound to the enemy field table.
class EnemyFrame : public RecordFrame {
    Q_OBJECT
public:
    EnemyFrame(RomFile& rom, QWidget* parent);

    // Fills `EnemyLST` with the enemy names of the open ROM through the loading display.
    void Load(LoadingDisplay& loading) override;
    bool ShowsRecordsOf(const RecordTable& table) const override;

    void ShowFirstRecord() override;
    void ShowRecord(int record) override;
    int ShownRecord() const override;
    void ShowRecordAgain() override;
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

    QListWidget* EnemyLST = nullptr;
    QLineEdit* EnemyNameTXT = nullptr;
    QList<BoundField> bound;

    // The records as read: what a list without an entry for its byte keeps.
    RecordValues shown;
};

} // namespace mirelle
