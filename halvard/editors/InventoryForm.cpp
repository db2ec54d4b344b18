#include "InventoryForm.h"

#include "core/InventoryItems.h"
#include "forms/FormHelpers.h"
#include "forms/RowBuilder.h"

namespace halvard {

namespace {
constexpr int kByteRole = Qt::UserRole;
constexpr int kSlots = 4;
} // namespace

InventoryForm::InventoryForm(EditorState& editorState, QWidget* parent,
                             const fields::RecordTable& records)
    : EditorForm(editorState, parent), table(records),
      itemFields(slotFields(records, QStringLiteral("Item"), kSlots)) {
    connect(lstItems, &QListWidget::currentRowChanged, this, &InventoryForm::showEntryItem);
    whenPicked(cboItems, [this](int) { storeEntry(); });
    connect(chkEquipped, &QCheckBox::clicked, this, &InventoryForm::storeEntry);
}

void InventoryForm::layOutInventory(RowBuilder& rows) {
    RowBuilder inventory = rows.frame(QStringLiteral("Inventory"));
    inventory.row({lstItems});
    inventory.row({cboItems});
    inventory.row({chkEquipped});
    // The list shows every slot of a record at once, and any item, worn or not, whole.
    ShowRows(lstItems, kSlots);
    QStringList entries;
    for (int byte = 0; byte <= 0xFF; ++byte)
        entries.append(InventoryEntryText(state.lists.itemNames, static_cast<std::uint8_t>(byte)));
    ShowWidestEntry(lstItems, entries);
}

void InventoryForm::fillItemList() {
    const QStringList& names = state.lists.itemNames;
    const CodeList& codes = state.lists.itemCodes;
    CodeList entries;
    for (qsizetype i = 0; i < names.size() && i < static_cast<qsizetype>(codes.size()); ++i)
        entries.push_back({codes[static_cast<std::size_t>(i)].code, names[i]});
    FillCodeList(cboItems, entries);
}

void InventoryForm::bindInventory() {
    bindShown([this](const RomImage&, std::uint32_t) {
        const auto bytes = shownValues(table, itemFields);
        if (!bytes)
            return;
        const Filling filling(*this);
        lstItems->clear();
        cboItems->setCurrentIndex(-1);
        chkEquipped->setChecked(false);
        for (const std::uint32_t value : *bytes) {
            const auto byte = static_cast<std::uint8_t>(value);
            auto* entry =
                new QListWidgetItem(InventoryEntryText(state.lists.itemNames, byte), lstItems);
            entry->setData(kByteRole, byte);
        }
    });
}

// Clicking an entry only shows its item and flag.
void InventoryForm::showEntryItem(int slot) {
    if (slot < 0)
        return;
    const Filling filling(*this);
    const auto byte = static_cast<std::uint8_t>(lstItems->item(slot)->data(kByteRole).toInt());
    const InventoryItem item = DecodeInventoryByte(byte);
    chkEquipped->setChecked(item.equipped);
    SelectByCode(cboItems, item.code);
}

// The selected entry takes the picked item (or keeps its own code while none is picked) with
// the box's flag, and its byte is stored. Items 126 and 127 are never equipped: the box is
// cleared again for them.
void InventoryForm::storeEntry() {
    const int slot = lstItems->currentRow();
    if (filling() || slot < 0)
        return;
    QListWidgetItem* entry = lstItems->item(slot);
    const int picked = cboItems->currentIndex();
    const std::uint8_t byte = EditedInventoryByte(
        static_cast<std::uint8_t>(entry->data(kByteRole).toInt()),
        picked >= 0 ? std::optional(static_cast<std::uint8_t>(CodeAt(cboItems, picked)))
                    : std::nullopt,
        chkEquipped->isChecked());
    chkEquipped->setChecked(DecodeInventoryByte(byte).equipped);
    entry->setText(InventoryEntryText(state.lists.itemNames, byte));
    entry->setData(kByteRole, byte);
    storeInField(table, itemFields[static_cast<std::size_t>(slot)]->name, byte);
}

} // namespace halvard
