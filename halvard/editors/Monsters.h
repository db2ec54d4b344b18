#pragma once
// The monster editor: one 56-byte monster record at a time with its gold and battle sprite
// bytes, every accepted change written into the image at once.

#include "CombatControls.h"
#include "InventoryForm.h"
#include "core/EditorState.h"
#include "core/MonsterRecord.h"
#include "forms/NamedControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace halvard {

class Monsters : public InventoryForm {
    Q_OBJECT

public:
    explicit Monsters(EditorState& state, QWidget* parent = nullptr);

private:
    void layOutControls();
    void bindFields();
    void showSpells();
    void showSpellEntry(int slot);
    void storeSpell(int index);
    void rename();

    const Slots spellFields;

    QComboBox* cboName = Named<QComboBox>(this, "cboName");
    QPushButton* cmdRename = Named<QPushButton>(this, "cmdRename", QStringLiteral("Rename"));
    QLineEdit* txtSpellpower = textField("txtSpellpower", 3);
    QComboBox* cboMoveType = Named<QComboBox>(this, "cboMoveType");
    QCheckBox* chkMajor = Named<QCheckBox>(this, "chkMajor", QStringLiteral("Major"));
    QCheckBox* chkMinor = Named<QCheckBox>(this, "chkMinor", QStringLiteral("Minor"));
    QListWidget* lstSpells = Named<QListWidget>(this, "lstSpells");
    QComboBox* cboSpell = Named<QComboBox>(this, "cboSpell");
    CombatControls combat{this};
};

} // namespace halvard
