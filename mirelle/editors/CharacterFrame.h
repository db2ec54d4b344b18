#pragma once

#include "core/CharacterRecord.h"
#include "forms/FieldBindings.h"
#include "forms/RecordFrame.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace mirelle {

// The "Character Stats" frame (`CharFRA`): the seven playable characters' records. Character i
// is entry i of `CharLST`; selecting it (by a click or by the tab) loads its record, and "Apply
// Changes" writes the fields back without showing the record again.
class CharacterFrame : public RecordFrame {
    Q_OBJECT
public:
    CharacterFrame(RomFile& rom, QWidget* parent);

    void ShowFirstRecord() override;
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
    std::optional<CharacterFields> ConvertShownFields();

    QList<ByteBox<CharacterFields>> ByteBoxes() const;
    QList<WordBox<CharacterFields>> WordBoxes() const;
    QList<EntryChoice<CharacterFields>> Choices() const;

    QListWidget* CharLST = nullptr;
    QLineEdit* CharNameTXT = nullptr;
    QComboBox* CharPortraitCBO = nullptr;
    QLineEdit* CharLevelTXT = nullptr;
    QLineEdit* CharEXPTXT = nullptr;
    QLineEdit* CharHPMINTXT = nullptr;
    QLineEdit* CharHPMAXTXT = nullptr;
    QLineEdit* CharMPMINTXT = nullptr;
    QLineEdit* CharMPMAXTXT = nullptr;
    QLineEdit* CharPowerTXT = nullptr;
    QLineEdit* CharStaminaTXT = nullptr;
    QLineEdit* CharSpeedTXT = nullptr;
    QLineEdit* CharMagicTXT = nullptr;
    QLineEdit* CharHitTXT = nullptr;
    QLineEdit* CharEvadeTXT = nullptr;
    QLineEdit* CharMagicDefenseTXT = nullptr;
    QComboBox* CharWeaponCBO = nullptr;
    QComboBox* CharHelmetCBO = nullptr;
    QComboBox* CharArmorCBO = nullptr;
    QComboBox* CharAccessoryCBO = nullptr;
    QLineEdit* CharEXP2LevelTXT = nullptr;
    QLineEdit* CharTech2LevelTXT = nullptr;
    QLineEdit* CharUnknown1TXT = nullptr;
    QLineEdit* CharUnknown2TXT = nullptr;
    QLineEdit* CharUnknown3TXT = nullptr;
    QLineEdit* CharUnknown4TXT = nullptr;
    QLineEdit* CharUnknown5TXT = nullptr;
    QLineEdit* CharUnknown6TXT = nullptr;

    // The record as read (and as last written): what a list without an entry for its byte
    // keeps, and the fields no box edits.
    CharacterFields shown;
};

} // namespace mirelle
