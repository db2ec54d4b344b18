/*
 * Declares a form with one control for each stored value and no record to choose, so the values
 * are shown as soon as the window is built. The controls are made by the member initializers,
 * before the constructor body runs, which lets layOutControls and bindFields use them straight
 * away.
 */
#pragma once
// Single bytes of the game's code and data that govern special abilities, each at its fixed
// offset.

#include "core/EditorState.h"
#include "forms/EditorForm.h"
#include "forms/NamedControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace halvard {

class Special : public EditorForm {
    Q_OBJECT

public:
    explicit Special(EditorState& state, QWidget* parent = nullptr);

private:
    void layOutControls();
    // Runs before the values are shown, since a list can select a code only once it has entries.
    void fillLists();
    void bindFields();

    QComboBox* cboName = Named<QComboBox>(this, "cboName");
    QLineEdit* txtBreathChance = textField("txtBreathChance", 3);
    QLineEdit* txtLevel2 = textField("txtLevel2", 3);
    QLineEdit* txtLevel3 = textField("txtLevel3", 3);
    QLineEdit* txtLevel4 = textField("txtLevel4", 3);
    QComboBox* cboSpells = Named<QComboBox>(this, "cboSpells");
    QLineEdit* txtSpellpower = textField("txtSpellpower", 3);
    QLineEdit* txtSuperAttack = textField("txtSuperAttack", 3);
    QLineEdit* txtCurse = textField("txtCurse", 3);
    QLineEdit* txtStun = textField("txtStun", 3);
    QCheckBox* chkTauros = Named<QCheckBox>(
        this, "chkTauros", QStringLiteral("One Monster Can Only Be Damaged By One Weapon"));
};

} // namespace halvard
