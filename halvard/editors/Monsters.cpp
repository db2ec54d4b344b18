/*
 * Edits one monster record at a time. Picking a name passes its list position to showRecord, and
 * the bindings made in bindFields connect the controls with the record's fields. Spell slots need
 * more than a plain binding: showSpells lists them, showSpellEntry copies the chosen one into the
 * combo box, and storeSpell writes a new pick back. The filling flag separates values set by code
 * from the user's own edits.
 */
#include "Monsters.h"

#include "NamingWindow.h"
#include "forms/FormHelpers.h"
#include "forms/RowBuilder.h"

namespace halvard {

namespace {
// The monster names follow the 44 spell names and 30 hero names in the spell, hero and
// monster naming window.
constexpr int kFirstMonsterNameEntry = 74;
} // namespace

Monsters::Monsters(EditorState& editorState, QWidget* parent)
    : InventoryForm(editorState, parent, fields::Monsters()),
      spellFields(slotFields(fields::Monsters(), QStringLiteral("Spell"), monster::kSpellSlots)) {
    setObjectName(QStringLiteral("Monsters"));
    setWindowTitle(QStringLiteral("Monsters"));
    layOutControls();
    bindFields();

    // Load
    EnableTextFields(this, false);
    // The names are cut to the number of records because the list position is used directly as the
    // record number.
    FillCodeList(cboName, state.lists.monsterNames.mid(0, monster::kRecordCount));
    FillCodeList(cboSpell, state.lists.spellCodes);
    fillItemList();
    FillCodeList(cboMoveType, state.lists.moveCodes);

    // Attached after the lists are filled, so filling them cannot run this handler. Text fields
    // stay disabled until a monster is selected, as before that there is no record to edit.
    whenSelected(cboName, [this](int m) {
        EnableTextFields(this, true);
        showRecord(m);
    });
    connect(cmdRename, &QPushButton::clicked, this, &Monsters::rename);
}

// Three columns: the monster's numbers, its defences and attack chances, what it carries.
void Monsters::layOutControls() {
    RowBuilder rows(this);
    rows.frame(QStringLiteral("Select")).row({cboName, cmdRename});
    const fields::RecordTable& monsters = fields::Monsters();
    numberRow(rows, "Level", QStringLiteral("Level"), monsters, QStringLiteral("Level"));
    // Hit points take two bytes, edited as separate numbers: the total is this field times 256
    // plus the HP field. For example, 1 here and 44 in HP make 300.
    numberRow(rows, "HPTimes", QStringLiteral("HP * 256"), monsters, QStringLiteral("HP high"));
    numberRow(rows, "HP", QStringLiteral("HP"), monsters, QStringLiteral("HP low"));
    numberRow(rows, "MP", QStringLiteral("MP"), monsters, QStringLiteral("MP"));
    numberRow(rows, "ATK", QStringLiteral("Attack"), monsters, QStringLiteral("Attack"));
    numberRow(rows, "DEF", QStringLiteral("Defense"), monsters, QStringLiteral("Defense"));
    numberRow(rows, "AGI", QStringLiteral("Agility"), monsters, QStringLiteral("Agility"));
    numberRow(rows, "Move", QStringLiteral("Move"), monsters, QStringLiteral("Move"));
    rows.row("lblMoveType", QStringLiteral("MV Type"), {cboMoveType});
    numberRow(rows, "Gold", QStringLiteral("Gold"), monsters, QStringLiteral("Gold"));
    rows.frame(QStringLiteral("Spell Power")).row({txtSpellpower});
    RowBuilder sprite = rows.frame(QStringLiteral("Battle Sprite"));
    numberRow(sprite, "BattleModel", QStringLiteral("Model"), monsters,
              QStringLiteral("Battle model"));
    numberRow(sprite, "BattlePalette", QStringLiteral("Palette"), monsters,
              QStringLiteral("Battle palette"));

    rows.nextColumn();
    rows.frame(QStringLiteral("Other Resist - Select Both For Immunity")).row({chkMinor, chkMajor});
    combat.layOutResistance(rows);
    combat.layOutChances(rows);

    rows.nextColumn();
    layOutInventory(rows);
    RowBuilder spells = rows.frame(QStringLiteral("Spells"));
    spells.row({lstSpells});
    spells.row({cboSpell});
    ShowRows(lstSpells, monster::kSpellSlots);
}

void Monsters::bindFields() {
    const fields::RecordTable& monsters = fields::Monsters();
    setRecords(monsters);
    bindShown([this](const RomImage&, std::uint32_t) { showSpells(); });
    bindInventory();
    // The spell power is never answered with a message.
    NumericRule quiet;
    quiet.messageOnFocusOut = false;
    bind(txtSpellpower, monsters, QStringLiteral("Spell power"), quiet);
    bind(QList<QCheckBox*>{chkMinor, chkMajor}, monsters, QStringLiteral("Other resistance"));
    bind(combat.resistanceBoxes, monsters, QStringLiteral("Resistance"));
    bind(cboMoveType, monsters, QStringLiteral("Move type"));
    bind(combat.optCounter, monsters, QStringLiteral("Counter attack chance"));
    bind(combat.optDouble, monsters, QStringLiteral("Double attack chance"));
    bind(combat.optCritical, monsters, QStringLiteral("Critical attack"));
    connect(lstSpells, &QListWidget::currentRowChanged, this, &Monsters::showSpellEntry);
    whenPicked(cboSpell, [this](int index) { storeSpell(index); });
}

// Each spell byte shows the first spell of the list with its code, or the list's last entry.
void Monsters::showSpells() {
    // Without shown values the list and the combo box are left as they are.
    const auto codes = shownValues(fields::Monsters(), spellFields);
    if (!codes)
        return;
    const CodeList& spells = state.lists.spellCodes;
    // Clearing the list first leaves no current row, so storeSpell would return early if resetting
    // the combo box reached it.
    lstSpells->clear();
    cboSpell->setCurrentIndex(-1);
    for (const std::uint32_t code : *codes) {
        const int entry = monster::SpellEntry(spells, static_cast<std::uint8_t>(code));
        if (entry < 0)
            continue;
        const CodeEntry& spell = spells[static_cast<std::size_t>(entry)];
        auto* item = new QListWidgetItem(spell.name, lstSpells);
        // Keeps the code of the list entry shown, not the byte read. The two differ when the byte
        // matches no spell, but the record itself is not changed here.
        item->setData(Qt::UserRole, spell.code);
    }
}

// The slot is negative when the list has no current row, for instance after showSpells clears it.
// The filling flag is held while the combo box is set, so that storeSpell does not take the change
// for a pick by the user.
void Monsters::showSpellEntry(int slot) {
    if (slot < 0)
        return;
    const Filling filling(*this);
    SelectByCode(cboSpell, lstSpells->item(slot)->data(Qt::UserRole).toInt());
}

// Updates the row's text, the code kept in it and the record's byte together, so that selecting
// the row again shows the same spell without reading the image. The row number is also the index
// into spellFields, so rows must stand in slot order.
void Monsters::storeSpell(int index) {
    const int slot = lstSpells->currentRow();
    if (filling() || slot < 0)
        return;
    const auto code = static_cast<std::uint8_t>(CodeAt(cboSpell, index));
    QListWidgetItem* entry = lstSpells->item(slot);
    entry->setText(cboSpell->itemText(index));
    entry->setData(Qt::UserRole, code);
    storeInField(fields::Monsters(), spellFields[static_cast<std::size_t>(slot)]->name, code);
}

void Monsters::rename() {
    // The naming window numbers spells, heroes and monsters in one run, so the monster's code is
    // shifted past the first two groups: code 5 selects entry 79. With no monster selected, -1
    // leaves that window's list without a selection.
    const int index = cboName->currentIndex();
    OpenEditorWindow<NameSpellHeroMonster>(this, state)
        ->selectEntry(index >= 0 ? CodeAt(cboName, index) + kFirstMonsterNameEntry : -1);
}

} // namespace halvard
