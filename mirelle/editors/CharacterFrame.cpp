#include "CharacterFrame.h"

#include "core/CharacterRecord.h"
#include "core/RomFile.h"
#include "forms/FrameControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace mirelle {

namespace {

// Character i is entry i of the list; portrait value n is entry n of the portrait list.
const QStringList kCharacterNames = CharacterNames();

// Two boxes on one row, as "HP (Min / Max):" shows them.
QWidget* Pair(QLineEdit* first, QLineEdit* second) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(new QLabel(QStringLiteral(" / ")));
    layout->addWidget(second);
    return row;
}

} // namespace

CharacterFrame::CharacterFrame(RomFile& rom, QWidget* parent)
    : RecordFrame(rom, "CharFRA", parent) {
    BuildFields();
    connect(CharLST, &QListWidget::currentRowChanged, this, [this] { CharLST_Click(); });
}

void CharacterFrame::BuildFields() {
    CharLST = NewListBox("CharLST", kCharacterNames);
    CharLST->setEnabled(false);
    CharLST->setFixedWidth(kRecordListWidth);
    CharNameTXT = NewReadOnlyBox("CharNameTXT");
    CharNameTXT->setEnabled(false);
    CharPortraitCBO = NewDropDown("CharPortraitCBO", kCharacterNames);
    CharLevelTXT = NewTextBox("CharLevelTXT", 2);
    CharEXPTXT = NewTextBox("CharEXPTXT", 5);
    CharHPMINTXT = NewTextBox("CharHPMINTXT", 3);
    CharHPMAXTXT = NewTextBox("CharHPMAXTXT", 3);
    CharMPMINTXT = NewTextBox("CharMPMINTXT", 3);
    CharMPMAXTXT = NewTextBox("CharMPMAXTXT", 3);
    CharPowerTXT = NewTextBox("CharPowerTXT", 2);
    // The power box alone takes only digits.
    AcceptOnlyDigits(CharPowerTXT);
    CharStaminaTXT = NewTextBox("CharStaminaTXT", 2);
    CharSpeedTXT = NewTextBox("CharSpeedTXT", 2);
    CharMagicTXT = NewTextBox("CharMagicTXT", 2);
    CharHitTXT = NewTextBox("CharHitTXT", 2);
    CharEvadeTXT = NewTextBox("CharEvadeTXT", 2);
    CharMagicDefenseTXT = NewTextBox("CharMagicDefenseTXT", 2);
    CharWeaponCBO = NewDropDown("CharWeaponCBO");
    CharHelmetCBO = NewDropDown("CharHelmetCBO");
    CharArmorCBO = NewDropDown("CharArmorCBO");
    CharAccessoryCBO = NewDropDown("CharAccessoryCBO");
    CharEXP2LevelTXT = NewTextBox("CharEXP2LevelTXT", 5);
    // Enabled from the start, like the unknown boxes.
    CharTech2LevelTXT = NewTextBox("CharTech2LevelTXT", 5);
    CharTech2LevelTXT->setEnabled(true);
    CharUnknown1TXT = NewReadOnlyBox("CharUnknown1TXT");
    CharUnknown2TXT = NewReadOnlyBox("CharUnknown2TXT");
    CharUnknown3TXT = NewReadOnlyBox("CharUnknown3TXT");
    CharUnknown4TXT = NewReadOnlyBox("CharUnknown4TXT");
    CharUnknown5TXT = NewReadOnlyBox("CharUnknown5TXT");
    CharUnknown6TXT = NewReadOnlyBox("CharUnknown6TXT");

    auto* stats = new QFormLayout;
    stats->addRow(tr("Name:"), CharNameTXT);
    stats->addRow(tr("Character Portrait:"), CharPortraitCBO);
    stats->addRow(tr("Level:"), CharLevelTXT);
    stats->addRow(tr("Experience:"), CharEXPTXT);
    stats->addRow(tr("HP (Min / Max):"), Pair(CharHPMINTXT, CharHPMAXTXT));
    stats->addRow(tr("MP (Min / Max):"), Pair(CharMPMINTXT, CharMPMAXTXT));
    stats->addRow(tr("Power:"), CharPowerTXT);
    stats->addRow(tr("Stamina:"), CharStaminaTXT);
    stats->addRow(tr("Speed:"), CharSpeedTXT);
    stats->addRow(tr("Magic:"), CharMagicTXT);
    stats->addRow(tr("Hit:"), CharHitTXT);
    stats->addRow(tr("Evade:"), CharEvadeTXT);
    stats->addRow(tr("Magic Defense:"), CharMagicDefenseTXT);

    auto* equipment = new QFormLayout;
    equipment->addRow(tr("Weapon:"), CharWeaponCBO);
    equipment->addRow(tr("Helmet:"), CharHelmetCBO);
    equipment->addRow(tr("Armor:"), CharArmorCBO);
    equipment->addRow(tr("Accessory:"), CharAccessoryCBO);
    equipment->addRow(tr("Experience to Level:"), CharEXP2LevelTXT);
    equipment->addRow(tr("Tech to Level:"), CharTech2LevelTXT);
    equipment->addRow(tr("Unknown 1:"), CharUnknown1TXT);
    equipment->addRow(tr("Unknown 2:"), CharUnknown2TXT);
    equipment->addRow(tr("Unknown 3:"), CharUnknown3TXT);
    equipment->addRow(tr("Unknown 4:"), CharUnknown4TXT);
    equipment->addRow(tr("Unknown 5:"), CharUnknown5TXT);
    equipment->addRow(tr("Unknown 6:"), CharUnknown6TXT);

    auto* grid = new QGridLayout(this);
    grid->addWidget(CharLST, 0, 0);
    grid->addLayout(stats, 0, 1);
    grid->addLayout(equipment, 0, 2);

    SetReadingOrder({CharLST,          CharNameTXT,       CharPortraitCBO, CharLevelTXT,
                     CharEXPTXT,       CharHPMINTXT,      CharHPMAXTXT,    CharMPMINTXT,
                     CharMPMAXTXT,     CharPowerTXT,      CharStaminaTXT,  CharSpeedTXT,
                     CharMagicTXT,     CharHitTXT,        CharEvadeTXT,    CharMagicDefenseTXT,
                     CharWeaponCBO,    CharHelmetCBO,     CharArmorCBO,    CharAccessoryCBO,
                     CharEXP2LevelTXT, CharTech2LevelTXT, CharUnknown1TXT, CharUnknown2TXT,
                     CharUnknown3TXT,  CharUnknown4TXT,   CharUnknown5TXT, CharUnknown6TXT});
}

// The stat boxes in the saver's order: power to magic defense, then the level.
QList<ByteBox<CharacterFields>> CharacterFrame::ByteBoxes() const {
    using F = CharacterFields;
    return {{CharPowerTXT, &F::power, tr("Power")},
            {CharStaminaTXT, &F::stamina, tr("Stamina")},
            {CharSpeedTXT, &F::speed, tr("Speed")},
            {CharMagicTXT, &F::magic, tr("Magic")},
            {CharHitTXT, &F::hit, tr("Hit")},
            {CharEvadeTXT, &F::evade, tr("Evade")},
            {CharMagicDefenseTXT, &F::magicDefense, tr("Magic Defense")},
            {CharLevelTXT, &F::level, tr("Level")}};
}

QList<WordBox<CharacterFields>> CharacterFrame::WordBoxes() const {
    using F = CharacterFields;
    return {
        {CharHPMINTXT, &F::hpMin, WordShown::Signed, tr("HP (Min)")},
        {CharHPMAXTXT, &F::hpMax, WordShown::Signed, tr("HP (Max)")},
        {CharMPMINTXT, &F::mpMin, WordShown::Signed, tr("MP (Min)")},
        {CharMPMAXTXT, &F::mpMax, WordShown::Signed, tr("MP (Max)")},
        {CharEXPTXT, &F::experience, WordShown::Unsigned, tr("Experience")},
        {CharEXP2LevelTXT, &F::experienceToLevel, WordShown::Unsigned, tr("Experience to Level")},
        {CharTech2LevelTXT, &F::techToLevel, WordShown::Unsigned, tr("Tech to Level")}};
}

QList<EntryChoice<CharacterFields>> CharacterFrame::Choices() const {
    using F = CharacterFields;
    return {{CharPortraitCBO, &F::portrait, tr("Character Portrait")},
            {CharHelmetCBO, &F::helmet, tr("Helmet")},
            {CharArmorCBO, &F::armor, tr("Armor")},
            {CharWeaponCBO, &F::weapon, tr("Weapon")},
            {CharAccessoryCBO, &F::accessory, tr("Accessory")}};
}

void CharacterFrame::ShowFirstRecord() {
    SelectFirstEntry(CharLST);
}

void CharacterFrame::SetItemNames(const QStringList& names) {
    for (QComboBox* list : {CharWeaponCBO, CharHelmetCBO, CharArmorCBO, CharAccessoryCBO})
        FillEntries(list, names);
}

void CharacterFrame::CharLST_Click() {
    if (CharLST->currentRow() < 0)
        return;
    LoadCharacter();
    CharNameTXT->setText(CharLST->currentItem()->text());
}

void CharacterFrame::LoadCharacter() {
    shown = ReadCharacter(rom, CharLST->currentRow());
    SetEnabled({CharLST,         CharNameTXT,         CharPortraitCBO, CharHPMINTXT,
                CharHPMAXTXT,    CharMPMINTXT,        CharMPMAXTXT,    CharPowerTXT,
                CharStaminaTXT,  CharSpeedTXT,        CharMagicTXT,    CharHitTXT,
                CharEvadeTXT,    CharMagicDefenseTXT, CharWeaponCBO,   CharHelmetCBO,
                CharArmorCBO,    CharAccessoryCBO,    CharUnknown1TXT, CharUnknown2TXT,
                CharUnknown3TXT, CharUnknown4TXT,     CharUnknown5TXT, CharUnknown6TXT},
               true);
    Show(Choices(), shown);
    Show(ByteBoxes(), shown);
    Show(WordBoxes(), shown);
    CharUnknown1TXT->setText(QString::number(shown.unknown1));
    CharUnknown2TXT->setText(QString::number(shown.unknown2));
    CharUnknown3TXT->setText(WordText(shown.unknown3, WordShown::Signed));
    CharUnknown4TXT->setText(QString::number(shown.unknown4));
    CharUnknown5TXT->setText(QString::number(shown.unknown5));
    CharUnknown6TXT->setText(QString::number(shown.unknown6));
    SetEnabled({CharLevelTXT, CharEXPTXT, CharEXP2LevelTXT}, true);
    MarkRecordShown();
}

void CharacterFrame::SaveShownRecord() {
    if (!ShowsRecordOfOpenRom()) {
        Warn(tr("Choose a character in the list first: the fields still show a character of "
                "the ROM opened before. Nothing was saved."));
        return;
    }
    const std::optional<CharacterFields> fields = ConvertShownFields();
    if (!fields)
        return;
    WriteCharacter(rom, CharLST->currentRow(), *fields);
    // The fields are not shown again. What was written is now the stored record, which a list
    // without an entry for its byte keeps.
    shown = *fields;
    MarkRecordShown();
}

QString CharacterFrame::ShownRecordName() const {
    return SelectedEntryText(CharLST);
}

std::optional<CharacterFields> CharacterFrame::ConvertShownFields() {
    FieldConversion convert;
    CharacterFields fields = shown;
    Convert(convert, Choices(), fields);
    Convert(convert, WordBoxes(), fields);
    Convert(convert, ByteBoxes(), fields);
    if (convert.Failed()) {
        Warn(convert.Message());
        return std::nullopt;
    }
    return fields;
}

} // namespace mirelle
