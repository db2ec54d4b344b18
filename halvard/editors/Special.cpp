#include "Special.h"

#include "core/NameLists.h"
#include "core/Specials.h"
#include "forms/FormHelpers.h"
#include "forms/RowBuilder.h"

#include <QLabel>

namespace halvard {

Special::Special(EditorState& editorState, QWidget* parent) : EditorForm(editorState, parent) {
    setObjectName(QStringLiteral("Special"));
    setWindowTitle(QStringLiteral("Special"));
    layOutControls();
    bindFields();

    // Load
    EnableTextFields(this, false);
    fillLists();
    showFixedFields();
    EnableTextFields(this, true);
}

void Special::layOutControls() {
    for (QLineEdit* field : {txtBreathChance, txtLevel2, txtLevel3, txtLevel4, txtSpellpower,
                             txtSuperAttack, txtCurse, txtStun})
        field->setAlignment(Qt::AlignRight);
    const auto label = [this](const QString& caption) { return new QLabel(caption, this); };

    RowBuilder rows(this);
    RowBuilder breath = rows.frame(QStringLiteral("Fire Breath"));
    breath.row({cboName});
    breath.row("lblBreathChance", QStringLiteral("Chance to use"),
               {label(QStringLiteral("1 :")), txtBreathChance});
    breath.row("lblLevel2", QStringLiteral("Level 2        @  Level"), {txtLevel2});
    breath.row("lblLevel3", QStringLiteral("Level 3        @  Level"), {txtLevel3});
    breath.row("lblLevel4", QStringLiteral("Level 4        @  Level"), {txtLevel4});
    rows.frame(QStringLiteral("Basic Class Spell")).row({cboSpells});
    // The single values stand beside the character's breath and spell.
    rows.nextColumn();
    rows.frame(QStringLiteral("Spellpower After Promotion"))
        .row({txtSpellpower, label(QStringLiteral("/   4"))});
    rows.frame(QStringLiteral("Attack In Super Mode"))
        .row({txtSuperAttack, label(QStringLiteral("/   4"))});
    rows.frame(QStringLiteral("Curse Paralysis Chance"))
        .row({label(QStringLiteral("1   /")), txtCurse});
    rows.frame(QStringLiteral("Stun Paralysis Chance"))
        .row({label(QStringLiteral("1   /")), txtStun});
    rows.row({chkTauros});
}

// The owner list holds every name of the spell, hero and monster table, its code its index.
void Special::fillLists() {
    FillCodeList(cboName, state.spellHeroMonsterNames.names);
    FillCodeList(cboSpells, state.lists.spellCodes);
}

// In the order the window shows them: the breath's chance and levels, its owner, the basic
// spell, the other bytes, then the weapon switch. Only the breath chance complains when left
// with a text that is not a byte.
void Special::bindFields() {
    const fields::RecordTable& specials = fields::Specials();
    const auto number = [&](QLineEdit* field, const char* name, SpecialByte at) {
        NumericRule rule;
        rule.messageOnFocusOut = ComplainsWhenLeft(at);
        bind(field, specials, QLatin1String(name), rule);
    };
    number(txtBreathChance, "Breath chance", SpecialByte::BreathChance);
    number(txtLevel2, "Breath level 2", SpecialByte::BreathLevel2);
    number(txtLevel3, "Breath level 3", SpecialByte::BreathLevel3);
    number(txtLevel4, "Breath level 4", SpecialByte::BreathLevel4);
    bind(cboName, specials, QStringLiteral("Breath owner"));
    bind(cboSpells, specials, QStringLiteral("Basic spell"));
    number(txtSpellpower, "Spell power", SpecialByte::Spellpower);
    number(txtSuperAttack, "Super attack", SpecialByte::SuperAttack);
    number(txtCurse, "Curse chance", SpecialByte::CurseChance);
    number(txtStun, "Stun chance", SpecialByte::StunChance);

    // Ticked for 0x66 and cleared for any other byte, which stays as it is until the user
    // clicks the box.
    bind(chkTauros, specials, QStringLiteral("One weapon only"));
}

} // namespace halvard
