/*
 * Ties each control to a named field of the spell records, leaving the showing of a record to the
 * base form; the code here supplies the layout, the lists and the limits. Choosing an entry
 * enables the text fields and shows its record, and Rename carries the choice over to the naming
 * window.
 */
#include "Spells.h"

#include "NamingWindow.h"
#include "core/SpellRecord.h"
#include "forms/FormHelpers.h"
#include "forms/RowBuilder.h"

namespace halvard {

Spells::Spells(EditorState& editorState, QWidget* parent) : EditorForm(editorState, parent) {
    setObjectName(QStringLiteral("Spells"));
    setWindowTitle(QStringLiteral("Spells"));
    layOutControls();
    bindFields();

    // Load
    EnableTextFields(this, false);
    fillLists();

    // The text fields are enabled here and not earlier, because until the first choice there is no
    // record for them to show.
    whenSelected(cboName, [this](int record) {
        EnableTextFields(this, true);
        showRecord(record);
    });
    connect(cmdRename, &QPushButton::clicked, this, &Spells::rename);
}

void Spells::layOutControls() {
    RowBuilder rows(this);
    rows.frame(QStringLiteral("Select")).row({cboName, cmdRename});
    RowBuilder fields = rows.frame(QString());
    fields.row("lblType", QStringLiteral("Type"), {cboType});
    fields.row("lblMPCost", QStringLiteral("MP Cost"), {txtMPCost});
    fields.row("lblAnimation", QStringLiteral("Animation"), {txtAnimation});
    fields.row("lblMinRange", QStringLiteral("Min Range"), {txtMinRange});
    fields.row("lblMaxRange", QStringLiteral("Max Range"), {txtMaxRange});
    fields.row("lblAoE", QStringLiteral("AoE"), {txtAoE});
    rows.frame(QString()).row("lblEffect", QStringLiteral("Effect"), {txtEffect});
}

// In the order a spell is shown: MP cost, ranges, area, effect, animation, then its type.
void Spells::bindFields() {
    const fields::RecordTable& spells = fields::Spells();
    setRecords(spells);
    // Shared by both ranges and the area of effect, which have the same upper limit; the other
    // fields are bound without a rule of their own.
    const NumericRule range{
        .maxValue = kMaxSpellRange,
        .overMaxMessage = QStringLiteral("Invalid input"),
    };
    bind(txtMPCost, spells, QStringLiteral("MP cost"));
    bind(txtMaxRange, spells, QStringLiteral("Max range"), range);
    bind(txtMinRange, spells, QStringLiteral("Min range"), range);
    bind(txtAoE, spells, QStringLiteral("Area of effect"), range);
    bind(txtEffect, spells, QStringLiteral("Effect"));
    bind(txtAnimation, spells, QStringLiteral("Animation"));
    bind(cboType, spells, QStringLiteral("Type"));
}

// Each selector entry carries its record number.
void Spells::fillLists() {
    QStringList names;
    for (const SpellSelectorEntry& entry : SpellSelectorEntries(state))
        names.append(entry.text);
    FillCodeList(cboName, names);
    FillCodeList(cboType, state.lists.spellTypes);
}

void Spells::rename() {
    const int index = cboName->currentIndex();
    // A record is one level of a spell, so its number is not a place in the name table and
    // SpellNameIndex converts it. With nothing chosen, -1 is passed instead of a record number.
    OpenEditorWindow<NameSpellHeroMonster>(this, state)
        ->selectEntry(SpellNameIndex(index >= 0 ? CodeAt(cboName, index) : -1));
}

} // namespace halvard
