#pragma once
// The spell editor: one 8-byte spell record (one spell level) at a time, every accepted change
// written into the image at once.

#include "core/EditorState.h"
#include "forms/EditorForm.h"
#include "forms/NamedControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace halvard {

class Spells : public EditorForm {
    Q_OBJECT

public:
    explicit Spells(EditorState& state, QWidget* parent = nullptr);

private:
    void layOutControls();
    void bindFields();
    void fillLists();
    void rename();

    QComboBox* cboName = Named<QComboBox>(this, "cboName");
    QPushButton* cmdRename = Named<QPushButton>(this, "cmdRename", QStringLiteral("Rename"));
    QComboBox* cboType = Named<QComboBox>(this, "cboType");
    QLineEdit* txtMPCost = textField("txtMPCost", 3);
    QLineEdit* txtAnimation = textField("txtAnimation", 3);
    QLineEdit* txtMinRange = textField("txtMinRange", 3);
    QLineEdit* txtMaxRange = textField("txtMaxRange", 3);
    QLineEdit* txtAoE = textField("txtAoE", 3);
    QLineEdit* txtEffect = textField("txtEffect", 3);
};

} // namespace halvard
