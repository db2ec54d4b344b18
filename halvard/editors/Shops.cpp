/*
 * Lists the slots of one chosen store and writes each change to the image as it is made. The
 * chosen store is kept in `store`, which the button handlers and showStore read. Putting an item
 * in a slot rewrites that one row, while adding or removing a slot lists the whole store again
 * from the image.
 */
#include "Shops.h"

#include "core/Shops.h"
#include "forms/EditHistory.h"
#include "forms/FormHelpers.h"
#include "forms/RowBuilder.h"

namespace halvard {

namespace {
constexpr int kCodeRole = Qt::UserRole;
// Both lists are long; this many entries stand in view, the rest scroll.
constexpr int kRowsShown = 16;
} // namespace

Shops::Shops(EditorState& editorState, QWidget* parent) : EditorForm(editorState, parent) {
    setObjectName(QStringLiteral("Shops"));
    setWindowTitle(QStringLiteral("Shops"));
    layOutControls();
    // addSlot and removeSlot do not test `store` themselves; they rely on these buttons staying
    // disabled until selectStore has run.
    cmdAddSlot->setEnabled(false);
    cmdRemoveSlot->setEnabled(false);

    // Load
    fillLists();

    whenSelected(cboName, [this](int chosen) { selectStore(chosen); });
    connect(cmdAdd, &QPushButton::clicked, this, &Shops::addItem);
    connect(cmdAddSlot, &QPushButton::clicked, this, &Shops::addSlot);
    connect(cmdRemoveSlot, &QPushButton::clicked, this, &Shops::removeSlot);
}

void Shops::layOutControls() {
    RowBuilder rows(this);
    rows.frame(QStringLiteral("Select")).row({cboName, cmdAddSlot, cmdRemoveSlot});
    rows.frame(QStringLiteral("Inventory")).row({lstItems, cmdAdd, lstInventory});
    for (QListWidget* list : {lstItems, lstInventory})
        ShowRows(list, kRowsShown);
}

void Shops::fillLists() {
    for (const CodeEntry& entry : state.lists.itemCodes) {
        auto* item = new QListWidgetItem(entry.name, lstItems);
        // The code travels with the entry, so addItem need not derive it from the row.
        item->setData(kCodeRole, entry.code);
    }
    FillCodeList(cboName, state.lists.storeNames);
}

// The reserve gives and takes the other stores' slots, so it gets none of its own.
void Shops::selectStore(int chosen) {
    store = chosen;
    const bool slotsMovable = store != kReserveStore;
    cmdAddSlot->setEnabled(slotsMovable);
    cmdRemoveSlot->setEnabled(slotsMovable);
    showStore();
}

void Shops::showAgain() {
    showStore();
}

void Shops::showStore() {
    // Cleared before the test, so the list is empty while no store is chosen. Clearing also drops
    // the selection, so a slot must be picked again afterwards.
    lstInventory->clear();
    if (store < 0)
        return;
    lstInventory->addItems(
        StoreInventoryTexts(state.image, state.stores, state.lists.itemCodes, store));
}

// The selected slot takes the selected item; nothing happens unless both are selected.
void Shops::addItem() {
    QListWidgetItem* item = lstItems->currentItem();
    QListWidgetItem* slot = lstInventory->currentItem();
    // A list can have a current entry that is not selected, for instance after merely taking the
    // focus, so both are checked.
    if (store < 0 || !item || !slot || !item->isSelected() || !slot->isSelected())
        return;
    const auto code = static_cast<std::uint8_t>(item->data(kCodeRole).toInt());
    const UserStep step(state);
    // The row serves as the slot number, so the list must keep the order of the store's slots. The
    // text changes only if the write succeeds.
    if (SetStoreItem(state.image, state.stores, store, lstInventory->row(slot), code))
        slot->setText(item->text());
}

void Shops::addSlot() {
    {
        const UserStep step(state);
        AddStoreSlot(state.image, state.stores, store);
    }
    showStore();
}

void Shops::removeSlot() {
    {
        const UserStep step(state);
        RemoveStoreSlot(state.image, state.stores, store);
    }
    showStore();
}

} // namespace halvard
