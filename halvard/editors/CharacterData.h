#pragma once
// The character start data editor: each character's class, level and four starting items.

#include "InventoryForm.h"
#include "core/EditorState.h"
#include "forms/NamedControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace halvard {

class CharacterData : public InventoryForm {
    Q_OBJECT

public:
    explicit CharacterData(EditorState& state, QWidget* parent = nullptr);

private:
    void layOutControls();
    void bindFields();
    void rename();

    QComboBox* cboName = Named<QComboBox>(this, "cboName");
    QPushButton* cmdRename = Named<QPushButton>(this, "cmdRename", QStringLiteral("Rename"));
    QComboBox* cboClass = Named<QComboBox>(this, "cboClass");
    QLineEdit* txtLevel = textField("txtLevel", 3);
};

} // namespace halvard
