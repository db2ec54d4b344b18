/*
 * Edits one class record at a time through controls bound to named fields of the class table.
 * Choosing a name keeps its number in shownClass and shows the record, after which the name and
 * any rename hint are looked up separately by that number. The name itself is read-only here:
 * renaming opens the item and class naming window at the matching entry.
 */
#include "Class.h"

#include "NamingWindow.h"
#include "forms/FormHelpers.h"
#include "forms/RowBuilder.h"

namespace halvard {

namespace {
// The class names follow the 128 item names in the item and class naming window.
constexpr int kFirstClassNameEntry = 128;
} // namespace

Class::Class(EditorState& editorState, QWidget* parent) : EditorForm(editorState, parent) {
    setObjectName(QStringLiteral("Class"));
    setWindowTitle(QStringLiteral("Class"));
    layOutControls();
    bindFields();

    // Load
    EnableTextFields(this, false);
    FillCodeList(cboName, state.lists.classNames.mid(0, classes::kRecordCount));
    FillCodeList(cboMoveType, state.lists.moveCodes);

    whenSelected(cboName, [this](int c) {
        EnableTextFields(this, true);
        // Has to be set before showRecord, because the bound callback runs showName, which looks
        // the class up by this number.
        shownClass = c;
        showRecord(c);
    });
    connect(cmdRename, &QPushButton::clicked, this, &Class::rename);
}

void Class::layOutControls() {
    txtName->setReadOnly(true);
    lblRenameHint->setWordWrap(true);
    // Hidden until showName finds a rename that is still pending.
    lblRenameHint->hide();
    RowBuilder rows(this);
    rows.frame(QStringLiteral("Select")).row({cboName, cmdRename});
    rows.row("lblName", QStringLiteral("Name"), {txtName});
    rows.row({lblRenameHint});
    rows.row("lblMoveType", QStringLiteral("Move Type"), {cboMoveType});
    rows.row("lblMove", QStringLiteral("Move"), {txtMove});
    rows.row("lblOtherResistance", QStringLiteral("Other Resistance"), {txtOtherResistance});
    combat.layOutResistance(rows);
    // The attack chances stand in a column of their own beside the class's other values.
    rows.nextColumn();
    combat.layOutChances(rows);
}

void Class::bindFields() {
    const fields::RecordTable& classTable = fields::Classes();
    setRecords(classTable);
    bindShown([this](const RomImage&, std::uint32_t) { showName(); });
    bind(txtMove, classTable, QStringLiteral("Move"));
    bind(txtOtherResistance, classTable, QStringLiteral("Other resistance"));
    bind(combat.resistanceBoxes, classTable, QStringLiteral("Resistance"));
    bind(cboMoveType, classTable, QStringLiteral("Move type"));
    bind(combat.optCounter, classTable, QStringLiteral("Counter attack chance"));
    bind(combat.optDouble, classTable, QStringLiteral("Double attack chance"));
    bind(combat.optCritical, classTable, QStringLiteral("Critical attack"));
}

void Class::showName() {
    // A name that cannot be read shows as an empty field. The hint is set or cleared each time, so
    // one belonging to the class shown before does not linger.
    txtName->setText(classes::StoredName(state.image, shownClass).value_or(QString()));
    const auto hint = classes::PendingRenameHint(state, shownClass);
    lblRenameHint->setText(hint.value_or(QString()));
    lblRenameHint->setVisible(hint.has_value());
}

void Class::rename() {
    const int index = cboName->currentIndex();
    // Code 5 selects entry 133, as the class names come after the item names; -1 is passed when no
    // class is chosen.
    OpenEditorWindow<NameItemClass>(this, state)
        ->selectEntry(index >= 0 ? CodeAt(cboName, index) + kFirstClassNameEntry : -1);
}

} // namespace halvard
