#pragma once
// The inventory controls the character start data and monster windows share: four item bytes
// in a list (bit 7 set = equipped), the item list to pick from and the "Equipped" box. The bytes
// are the fields "Item 1" to "Item 4" of the window's field table.

#include "core/EditorState.h"
#include "forms/EditorForm.h"
#include "forms/NamedControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

namespace halvard {

class RowBuilder;

class InventoryForm : public EditorForm {
    Q_OBJECT

protected:
    InventoryForm(EditorState& state, QWidget* parent, const fields::RecordTable& table);

    // The frame "Inventory" with the list, the item list and the box.
    void layOutInventory(RowBuilder& rows);
    // Fills cboItems with every item name and the code at its position of ItemCodes.txt.
    void fillItemList();
    // Showing a record clears the selection and the box and lists its four item bytes, in the
    // order of the window's other bindings.
    void bindInventory();

    QListWidget* lstItems = Named<QListWidget>(this, "lstItems");
    QComboBox* cboItems = Named<QComboBox>(this, "cboItems");
    QCheckBox* chkEquipped = Named<QCheckBox>(this, "chkEquipped", QStringLiteral("Equipped"));

private:
    void showEntryItem(int slot);
    void storeEntry();

    const fields::RecordTable& table;
    const Slots itemFields;
};

} // namespace halvard
