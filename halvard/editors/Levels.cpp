/*
 * Edits the game's three level caps, which sit at fixed places rather than in a list of records.
 * There is nothing to select, so the constructor does everything: it lays out the fields, binds
 * each to the level cap table and shows them once.
 */
#include "Levels.h"

#include "forms/FormHelpers.h"
#include "forms/RowBuilder.h"

namespace halvard {

Levels::Levels(EditorState& editorState, QWidget* parent)
    : EditorForm(editorState, parent, WhileShowing::StoreShownValues) {
    setObjectName(QStringLiteral("Levels"));
    setWindowTitle(QStringLiteral("Levels"));

    // Each cap's field stands in the frame that names it; Tab walks them from top to bottom.
    RowBuilder rows(this);
    rows.frame(QStringLiteral("Max Level")).row({txtMaxLevel});
    rows.frame(QStringLiteral("Max Level Promoted")).row({txtMaxLevelPro});
    rows.frame(QStringLiteral("Promotion Level")).row({txtProLevel});
    for (QLineEdit* field : {txtMaxLevel, txtMaxLevelPro, txtProLevel})
        field->setAlignment(Qt::AlignRight);

    const fields::RecordTable& caps = fields::LevelCaps();
    bind(txtMaxLevel, caps, QStringLiteral("Max level"));
    bind(txtMaxLevelPro, caps, QStringLiteral("Max level promoted"));
    bind(txtProLevel, caps, QStringLiteral("Promotion level"));

    // Load
    EnableTextFields(this, false);
    // Must follow the bind calls above, since it is their fields that it fills.
    showFixedFields();
    EnableTextFields(this, true);
}

} // namespace halvard
