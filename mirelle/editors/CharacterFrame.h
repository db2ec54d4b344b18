#pragma once

#include "core/FieldTables.h"
#include "forms/RecordFrame.h"
#include "forms/TableFields.h"

#include <QList>

class QLineEdit;
class QListWidget;

namespace mirelle {

// The "Character Stats" frame (`CharFRA`): the seven playable characters' records. Character i
// is entry i of `CharLST`; selecting it (by a click or by the tab) loads its record, and "Apply
// Changes" writes the fields back without showing the record again. Its controls are bound to
// the character field table.
class CharacterFrame : public RecordFrame {
    Q_OBJECT
public:
    CharacterFrame(RomFile& rom, QWidget* parent);

    bool ShowsRecordsOf(const RecordTable& table) const override;
    void ShowFirstRecord() override;
    void ShowRecord(int record) override;
    int ShownRecord() const override;
    void ShowRecordAgain() override;
    // SaveCharacter: converts every field first; a field that does not convert is reported
    // and nothing is written. Fields still showing a record of an earlier ROM are not written.
    void SaveShownRecord() override;
    // The four equipment lists.
    void SetItemNames(const QStringList& names) override;
    QString ShownRecordName() const override;

private:
    void BuildFields();
    void CharLST_Click();
    void LoadCharacter();

    QListWidget* CharLST = nullptr;
    QLineEdit* CharNameTXT = nullptr;
    QList<BoundField> bound;

    // The record as read (and as last written): what a list without an entry for its byte
    // keeps.
    RecordValues shown;
};

} // namespace mirelle
