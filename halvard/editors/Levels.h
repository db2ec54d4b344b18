#pragma once
// The level caps: three single bytes of the game's code.

#include "core/EditorState.h"
#include "forms/EditorForm.h"
#include "forms/NamedControls.h"

#include <QLineEdit>

namespace halvard {

// Has no filling flag: showing a value stores it back, so opening the window copies the
// promotion level into its second place.
class Levels : public EditorForm {
    Q_OBJECT

public:
    explicit Levels(EditorState& state, QWidget* parent = nullptr);

private:
    QLineEdit* txtMaxLevel = Named<QLineEdit>(this, "txtMaxLevel");
    QLineEdit* txtMaxLevelPro = Named<QLineEdit>(this, "txtMaxLevelPro");
    QLineEdit* txtProLevel = Named<QLineEdit>(this, "txtProLevel");
};

} // namespace halvard
