/*
 * Edits one character's start record at a time, with class and level bound here and the items
 * handled by the inventory base form. Choosing a name enables the text fields and shows that
 * record, and the rename button hands the chosen hero over to the naming window.
 */
#include "CharacterData.h"

#include "NamingWindow.h"
#include "core/StartData.h"
#include "forms/FormHelpers.h"
#include "forms/RowBuilder.h"

namespace halvard {

namespace {
// The hero names follow the 44 spell names in the spell, hero and monster naming window.
constexpr int kFirstHeroNameEntry = 44;
} // namespace

CharacterData::CharacterData(EditorState& editorState, QWidget* parent)
    : InventoryForm(editorState, parent, fields::StartData()) {
    setObjectName(QStringLiteral("CharacterData"));
    setWindowTitle(QStringLiteral("Character Start Data"));
    layOutControls();
    bindFields();

    // Load
    EnableTextFields(this, false);
    fillItemList();
    // Cut to the number of start records, so that no name is offered without a record behind it; a
    // shorter name list is taken whole.
    FillCodeList(cboName, state.lists.heroNames.mid(0, startdata::kRecordCount));
    FillCodeList(cboClass, state.lists.classNames);

    whenSelected(cboName, [this](int c) {
        EnableTextFields(this, true);
        showRecord(c);
    });
    connect(cmdRename, &QPushButton::clicked, this, &CharacterData::rename);
}

void CharacterData::layOutControls() {
    RowBuilder rows(this);
    rows.frame(QStringLiteral("Select")).row({cboName, cmdRename});
    rows.row("lblClass", QStringLiteral("Class"), {cboClass});
    rows.row("lblLevel", QStringLiteral("Level"), {txtLevel});
    layOutInventory(rows);
}

void CharacterData::bindFields() {
    const fields::RecordTable& startData = fields::StartData();
    setRecords(startData);
    bindInventory();
    bind(cboClass, startData, QStringLiteral("Class"));
    bind(txtLevel, startData, QStringLiteral("Level"));
}

// Hero code 2 becomes entry 46, since the spell names come first. With no character chosen, -1 is
// passed instead of an entry.
void CharacterData::rename() {
    const int index = cboName->currentIndex();
    OpenEditorWindow<NameSpellHeroMonster>(this, state)
        ->selectEntry(index >= 0 ? CodeAt(cboName, index) + kFirstHeroNameEntry : -1);
}

} // namespace halvard
