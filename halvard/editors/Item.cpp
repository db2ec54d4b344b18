/*
 * Shows one item record and ties its controls to the named fields of the item table. The
 * constructor lays out the controls, binds them, fills the lists and only then listens for a
 * selection, which enables the text fields and shows the chosen record. Two name lists cover the
 * same items, one in item order and one by name, and just one of them is visible at a time.
 * Renaming is left to a separate window.
 */
#include "Item.h"

#include "NamingWindow.h"
#include "forms/FormHelpers.h"
#include "forms/RowBuilder.h"

#include <QMouseEvent>

#include <algorithm>
#include <numeric>

namespace halvard {

namespace {

// Item positions in the order of their names, letter case ignored; equal names keep item order.
std::vector<int> PositionsByName(const QStringList& names) {
    std::vector<int> positions(static_cast<std::size_t>(names.size()));
    std::iota(positions.begin(), positions.end(), 0);
    // Positions are sorted instead of names, so each still leads back to its item: Sword, axe, Bow
    // gives 1, 2, 0.
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        return names[a].compare(names[b], Qt::CaseInsensitive) < 0;
    });
    return positions;
}

} // namespace

Item::Item(EditorState& editorState, QWidget* parent) : EditorForm(editorState, parent) {
    setObjectName(QStringLiteral("Item"));
    setWindowTitle(QStringLiteral("Items"));
    layOutControls();
    bindFields();

    // Load
    EnableTextFields(this, false);
    fillLists();

    // Selecting an item in either name list shows its record.
    for (QComboBox* names : {cboName, cboNameSorted}) {
        // Attached after fillLists, so that filling the lists cannot set off this handler and show
        // a record nobody chose.
        whenSelected(names, [this](int index) {
            EnableTextFields(this, true);
            showRecord(index);
        });
    }
    connect(cmdSortName, &QPushButton::clicked, this, [this] { sortByName(true); });
    connect(cmdSortIndex, &QPushButton::clicked, this, [this] { sortByName(false); });
    connect(cmdRename, &QPushButton::clicked, this, &Item::rename);
}

void Item::layOutControls() {
    RowBuilder rows(this);
    RowBuilder select = rows.frame(QStringLiteral("Select"));
    select.row({cboName});
    select.row({cboNameSorted});
    select.row({cmdSortName, cmdSortIndex, cmdRename});
    cboNameSorted->hide();

    captionFields = {
        {rows.row("lblType", QStringLiteral("Type"), {cboType}), item::kType},
        {rows.row("lblSpell", QStringLiteral("Spell"), {cboSpell}), item::kSpell},
        {rows.row("lblAttribute1", QStringLiteral("Attribute 1"),
                  {cboAttributeCode1, txtAttribute1}),
         item::kAttributeCode1},
        {rows.row("lblAttribute2", QStringLiteral("Attribute 2"),
                  {cboAttributeCode2, txtAttribute2}),
         item::kAttributeCode2},
    };
    // QLabel has no clicked signal, so eventFilter watches these labels for the mouse release.
    for (QLabel* label : captionFields.keys())
        label->installEventFilter(this);
    rows.row("lblMinRange", QStringLiteral("Min Range"), {txtMinRange});
    rows.row("lblMaxRange", QStringLiteral("Max Range"), {txtMaxRange});
    rows.row("lblValue", QStringLiteral("Value (GP)"), {txtValue});

    // Stops at the shorter of the two, so a class list with fewer than 32 names leaves the
    // remaining boxes without a caption from here.
    for (int k = 0; k < item::kClassCount && k < state.lists.classNames.size(); ++k)
        chkClass[k]->setText(state.lists.classNames[k]);
    // The classes stand beside the item's values, so that the window stays low on large fonts.
    rows.nextColumn();
    rows.frame(QStringLiteral("Equipable Class")).grid(chkClass, 4);
}

// In the order an item is shown: type, spell, value, ranges, attributes, classes.
void Item::bindFields() {
    const fields::RecordTable& items = fields::Items();
    setRecords(items);
    bind(cboType, items, QStringLiteral("Type"));
    bind(cboSpell, items, QStringLiteral("Spell"));
    bind(txtValue, items, QStringLiteral("Value"));
    // Both ranges share this rule: 3 is accepted, 4 brings the message.
    const NumericRule range{
        .maxValue = item::kMaxRangeValue,
        .overMaxMessage = QStringLiteral("Invalid input"),
    };
    bind(txtMinRange, items, QStringLiteral("Min range"), range);
    bind(txtMaxRange, items, QStringLiteral("Max range"), range);
    bind(cboAttributeCode1, items, QStringLiteral("Attribute 1"));
    bind(cboAttributeCode2, items, QStringLiteral("Attribute 2"));
    bind(txtAttribute1, items, QStringLiteral("Attribute 1 amount"));
    bind(txtAttribute2, items, QStringLiteral("Attribute 2 amount"));
    bind(chkClass, items, QStringLiteral("Equip"));
}

void Item::fillLists() {
    const ReferenceLists& lists = state.lists;
    // One entry per item record the state knows of.
    const QStringList names =
        lists.itemNames.mid(0, static_cast<qsizetype>(state.itemOffsets.size()));
    FillCodeList(cboName, names);
    FillCodeList(cboNameSorted, names, PositionsByName(names));
    FillCodeList(cboAttributeCode1, lists.attributeCodes);
    FillCodeList(cboAttributeCode2, lists.attributeCodes);
    FillCodeList(cboType, lists.itemTypeCodes);
    FillCodeList(cboSpell, lists.spellCodes);
}

void Item::showByteInCaption(ByteField field) {
    // With no record shown there is no byte to read, and the caption stays as it is.
    if (const auto record = shownRecord())
        setWindowTitle(QStringLiteral("Items - %1").arg(ReadField(state.image, *record, field)));
}

void Item::sortByName(bool byName) {
    cboNameSorted->setVisible(byName);
    cboName->setVisible(!byName);
    // rename takes its entry from cboName, which is hidden in name order, so the button is off
    // until item order returns.
    cmdRename->setEnabled(!byName);
}

void Item::rename() {
    const int index = cboName->currentIndex();
    // With nothing selected the naming window is passed -1 in place of a code.
    OpenEditorWindow<NameItemClass>(this, state)
        ->selectEntry(index >= 0 ? CodeAt(cboName, index) : -1);
}

bool Item::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && event->type() == QEvent::MouseButtonRelease && captionFields.contains(label))
        showByteInCaption(captionFields.value(label));
    // The click is passed on to the base class after the caption is set, so this filter never
    // swallows an event itself.
    return EditorForm::eventFilter(watched, event);
}

} // namespace halvard
