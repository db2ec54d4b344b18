#pragma once
// The class editor: one 5-byte class record at a time (movement, other resistance, resistances,
// move type, attack chances), every accepted change written into the image at once.

#include "CombatControls.h"
#include "core/ClassRecord.h"
#include "core/EditorState.h"
#include "forms/EditorForm.h"
#include "forms/NamedControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace halvard {

class Class : public EditorForm {
    Q_OBJECT

public:
    explicit Class(EditorState& state, QWidget* parent = nullptr);

private:
    void layOutControls();
    void bindFields();
    // The class's name as the image stores it, with a hint while a rename is not yet saved.
    void showName();
    void rename();

    // The class shown: class records move with the stat-block area, so the window keeps the
    // number and the core finds the record from it at every store.
    int shownClass = -1;

    QComboBox* cboName = Named<QComboBox>(this, "cboName");
    QPushButton* cmdRename = Named<QPushButton>(this, "cmdRename", QStringLiteral("Rename"));
    QLineEdit* txtName = Named<QLineEdit>(this, "txtName");
    QLabel* lblRenameHint = Named<QLabel>(this, "lblRenameHint");
    QComboBox* cboMoveType = Named<QComboBox>(this, "cboMoveType");
    QLineEdit* txtMove = textField("txtMove", 3);
    QLineEdit* txtOtherResistance = textField("txtOtherResistance", 3);
    CombatControls combat{this};
};

} // namespace halvard
