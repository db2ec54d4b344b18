/*
 * Shows one playable character's record for editing and writes the edited fields back to the ROM.
 * The table kRows drives the construction: BuildFields turns its entries into bound controls, and
 * loading, enabling and saving then work on that one list, `bound`. A change of the current row
 * reads the record into `shown` and from there into the controls. Saving goes the other way
 * through SaveFields, which is also given `shown`, so `shown` has to be the record of the selected
 * row.
 */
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

// Character i is entry i of the list.
const QStringList kCharacterNames = CharacterNames();

enum class Column { Stats, Equipment };

// The character's controls top to bottom in each column: the row's caption (none: the control
// stands after the one above, on its row, as "HP (Min / Max):" shows two boxes), how messages
// and assistive tools name the control, the control, the field of the character table it shows
// and how many characters can be typed into it.
struct Row {
    Column column;
    const char* caption;
    const char* label;
    const char* control;
    // Has to name a field of CharacterTable(). BuildFields looks up "Power" and "Tech to next
    // level" again by these texts, so renaming either means changing both places.
    const char* field;
    int typing;
};

// Entry n becomes bound[n], and BuildFields relies on the two lists running in step. An entry
// without a caption has to come directly after the one whose row it joins, and its own column is
// not looked at. The first entry needs a caption.
const Row kRows[] = {
    {Column::Stats, "Character Portrait:", "Character Portrait", "CharPortraitCBO", "Portrait", 0},
    {Column::Stats, "Level:", "Level", "CharLevelTXT", "Level", 2},
    {Column::Stats, "Experience:", "Experience", "CharEXPTXT", "Experience", 5},
    {Column::Stats, "HP (Min / Max):", "HP (Min)", "CharHPMINTXT", "HP", 3},
    {Column::Stats, nullptr, "HP (Max)", "CharHPMAXTXT", "HP max", 3},
    {Column::Stats, "MP (Min / Max):", "MP (Min)", "CharMPMINTXT", "MP", 3},
    {Column::Stats, nullptr, "MP (Max)", "CharMPMAXTXT", "MP max", 3},
    {Column::Stats, "Power:", "Power", "CharPowerTXT", "Power", 2},
    {Column::Stats, "Stamina:", "Stamina", "CharStaminaTXT", "Stamina", 2},
    {Column::Stats, "Speed:", "Speed", "CharSpeedTXT", "Speed", 2},
    {Column::Stats, "Magic:", "Magic", "CharMagicTXT", "Magic", 2},
    {Column::Stats, "Hit:", "Hit", "CharHitTXT", "Hit", 2},
    {Column::Stats, "Evade:", "Evade", "CharEvadeTXT", "Evade", 2},
    {Column::Stats, "Magic Defense:", "Magic Defense", "CharMagicDefenseTXT", "Magic defense", 2},
    {Column::Equipment, "Weapon:", "Weapon", "CharWeaponCBO", "Weapon", 0},
    {Column::Equipment, "Helmet:", "Helmet", "CharHelmetCBO", "Helmet", 0},
    {Column::Equipment, "Armor:", "Armor", "CharArmorCBO", "Armor", 0},
    {Column::Equipment, "Accessory:", "Accessory", "CharAccessoryCBO", "Accessory", 0},
    {Column::Equipment, "Experience to Level:", "Experience to Level", "CharEXP2LevelTXT",
     "Experience to next level", 5},
    {Column::Equipment, "Tech to Level:", "Tech to Level", "CharTech2LevelTXT",
     "Tech to next level", 5},
    {Column::Equipment, "Unknown 1:", "Unknown 1", "CharUnknown1TXT", "Unknown 1", 0},
    {Column::Equipment, "Unknown 2:", "Unknown 2", "CharUnknown2TXT", "Unknown 2", 0},
    {Column::Equipment, "Unknown 3:", "Unknown 3", "CharUnknown3TXT", "Unknown 3", 0},
    {Column::Equipment, "Unknown 4:", "Unknown 4", "CharUnknown4TXT", "Unknown 4", 0},
    {Column::Equipment, "Unknown 5:", "Unknown 5", "CharUnknown5TXT", "Unknown 5", 0},
    {Column::Equipment, "Unknown 6:", "Unknown 6", "CharUnknown6TXT", "Unknown 6", 0},
};

// Controls sharing a row, " / " between each two.
QWidget* SharedRow(const QList<QWidget*>& controls) {
    // Created without a parent: its layout makes it the parent of the controls, and the form it is
    // added to adopts it in turn.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    // With the layout's default margins the shared boxes would not line up with the single boxes
    // above and below.
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : controls) {
        if (control != controls.front())
            layout->addWidget(new QLabel(QStringLiteral(" / ")));
        layout->addWidget(control);
    }
    return row;
}

} // namespace

CharacterFrame::CharacterFrame(RomFile& rom, QWidget* parent)
    : RecordFrame(rom, "CharFRA", parent) {
    // Creates CharLST, so it has to run before the two calls below, which use that pointer.
    BuildFields();
    AskBeforeLeaving(CharLST);
    connect(CharLST, &QListWidget::currentRowChanged, this, [this] { CharLST_Click(); });
}

void CharacterFrame::BuildFields() {
    CharLST = NewListBox("CharLST", kCharacterNames);
    CharLST->setEnabled(false);
    CharLST->setFixedWidth(kRecordListWidth);
    CharNameTXT = NewReadOnlyBox("CharNameTXT");
    CharNameTXT->setEnabled(false);

    auto* stats = new QFormLayout;
    auto* equipment = new QFormLayout;
    stats->addRow(tr("Name:"), CharNameTXT);
    QList<QWidget*> readingOrder{CharLST, CharNameTXT};
    for (const Row& row : kRows)
        bound.append(
            BindNewControl(CharacterTable(), row.field, row.control, tr(row.label), row.typing));
    // Each captioned row with the rows that share it.
    for (std::size_t n = 0; n < std::size(kRows);) {
        // Taken before n moves on, so the caption and column used below are those of the captioned
        // entry, not of the last one that joined it.
        const Row& row = kRows[n];
        QList<QWidget*> controls{bound[n].control};
        // At n = 3, "HP (Min)", n moves to 4, whose caption is null, so bound[4] joins the row;
        // the MP caption at 5 ends the loop. The outer loop then goes on from 5. The range is
        // tested first so that kRows is not read past its end.
        for (++n; n < std::size(kRows) && !kRows[n].caption; ++n)
            controls.append(bound[n].control);
        QWidget* onRow = controls.size() == 1 ? controls.front() : SharedRow(controls);
        (row.column == Column::Stats ? stats : equipment)->addRow(tr(row.caption), onRow);
        readingOrder.append(controls);
    }
    // The power box alone takes only digits.
    AcceptOnlyDigits(qobject_cast<QLineEdit*>(BoundControl(bound, "Power")));
    // Enabled from the start, like the unknown boxes.
    BoundControl(bound, "Tech to next level")->setEnabled(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(CharLST, 0, 0);
    grid->addLayout(stats, 0, 1);
    grid->addLayout(equipment, 0, 2);
    SetReadingOrder(readingOrder);
}

// Tables are told apart by address, so a copy of the character table would not count as this
// frame's.
bool CharacterFrame::ShowsRecordsOf(const RecordTable& table) const {
    return &table == &CharacterTable();
}

void CharacterFrame::ShowFirstRecord() {
    SelectFirstEntry(CharLST);
}

void CharacterFrame::ShowRecord(int record) {
    ShowEntry(CharLST, record);
}

// -1 while no character is selected.
int CharacterFrame::ShownRecord() const {
    return CharLST->currentRow();
}

// Goes by the field's `list` in the character table, not by control names; a further field marked
// "items" is filled too, provided its control is a QComboBox.
void CharacterFrame::SetItemNames(const QStringList& names) {
    for (const BoundField& b : bound)
        if (b.field->list == QLatin1String("items"))
            FillEntries(qobject_cast<QComboBox*>(b.control), names);
}

// Runs on changes made by code as well as by clicks. Without a current row currentItem() is null,
// hence the early return.
void CharacterFrame::CharLST_Click() {
    if (CharLST->currentRow() < 0)
        return;
    LoadCharacter();
    // The name comes from the list entry, not from the record, so ShowRecordAgain has no need to
    // set it.
    CharNameTXT->setText(CharLST->currentItem()->text());
}

// Needs a selected row, which both callers check first. Whatever was typed and not saved gives way
// to the stored values.
void CharacterFrame::LoadCharacter() {
    const int character = CharLST->currentRow();
    shown = ReadRecord(rom, CharacterTable(), character);
    SetEnabled({CharLST, CharNameTXT}, true);
    EnableFields(bound, true);
    ShowFields(rom, bound, character, shown);
    MarkRecordShown();
}

void CharacterFrame::ShowRecordAgain() {
    if (CharLST->currentRow() >= 0 && ShowsRecordOfOpenRom())
        LoadCharacter();
}

void CharacterFrame::SaveShownRecord() {
    if (!ShowsRecordOfOpenRom()) {
        Warn(tr("Choose a character in the list first: the fields still show a character of "
                "the ROM opened before. Nothing was saved."));
        return;
    }
    // An empty text means the fields were written. After a failure `shown` and the controls are
    // left as they are, so the entry can be corrected and applied again.
    const QString notSaved = SaveFields(rom, CharacterTable(), bound, CharLST->currentRow(), shown);
    if (!notSaved.isEmpty()) {
        Warn(notSaved);
        return;
    }
    // The fields are not shown again. What was written is now the stored record, which a list
    // without an entry for its byte keeps.
    shown = ReadRecord(rom, CharacterTable(), CharLST->currentRow());
    // LoadCharacter ends with the same call; a save does not pass through it, so the call is
    // repeated here.
    MarkRecordShown();
}

QString CharacterFrame::ShownRecordName() const {
    return SelectedEntryName(CharLST);
}

} // namespace mirelle
