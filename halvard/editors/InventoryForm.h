#pragma once
// The inventory controls the character start data and monster windows share: four item bytes
// in a list (bit 7 set = equipped), the item list to pick from and the "Equipped" box.

#include "core/EditorState.h"
#include "forms/EditorForm.h"
#include "forms/NamedControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include <array>
#include <cstdint>
#include <functional>

namespace halvard {

class RowBuilder;

class InventoryForm : public EditorForm {
    Q_OBJECT

protected:
    // `storeItem` writes slot i's byte to the record shown.
    using StoreItem = std::function<void(int slot, std::uint8_t byte)>;
    InventoryForm(EditorState& state, QWidget* parent, StoreItem storeItem);

    // The frame "Inventory" with the list, the item list and the box.
    void layOutInventory(RowBuilder& rows);
    // Fills cboItems with every item name and the code at its position of ItemCodes.txt.
    void fillItemList();
    // Clears the selection and the box and lists the four item bytes.
    void showInventory(const std::array<std::uint8_t, 4>& bytes);

    QListWidget* lstItems = Named<QListWidget>(this, "lstItems");
    QComboBox* cboItems = Named<QComboBox>(this, "cboItems");
    QCheckBox* chkEquipped = Named<QCheckBox>(this, "chkEquipped", QStringLiteral("Equipped"));

private:
    void showEntryItem(int slot);
    void storeEntry();

    const StoreItem storeItem;
};

} // namespace halvard
