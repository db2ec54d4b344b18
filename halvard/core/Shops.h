#pragma once
// What the 31 stores sell, and giving a store one slot more or fewer. The stores lie back to
// back (see StoreLayout.h); the last store is the reserve that keeps the region's length: a slot
// added to another store is taken from the reserve's end, and a slot removed is given back to it.

#include "DataFiles.h"
#include "StoreLayout.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace halvard {

// The reserve: the last store, which gives and takes the slots of the others.
constexpr int kReserveStore = kStoreCount - 1;
// Item codes above this show the entry of this code.
constexpr int kLastShownItemCode = 128;

// The text of a store slot holding `code`: the name of entry j = min(code, 128) of
// Data/ItemCodes.txt, read by position; "(unknown NNN)" with the code in decimal when the list
// has no entry j.
QString StoreItemText(const CodeList& itemCodes, std::uint8_t code);

// The item code of each slot of store `store`, in slot order; empty when the store or its slots
// do not lie inside the image.
std::vector<std::uint8_t> StoreItemCodes(const RomImage& image, const StoreLayout& layout,
                                         int store);

// One text per slot of store `store`, in slot order; empty when the store or its slots do not
// lie inside the image.
QStringList StoreInventoryTexts(const RomImage& image, const StoreLayout& layout,
                                const CodeList& itemCodes, int store);

// Puts item `code` into slot `slot` of store `store`. Returns false and writes nothing when the
// store or the slot does not exist or lies outside the image.
bool SetStoreItem(RomImage& image, const StoreLayout& layout, int store, int slot,
                  std::uint8_t code);

// Gives store `store` (0 to 29) one more slot, holding item code 0: the stores behind it move up
// one byte and the reserve loses its last slot. Updates `layout`. Returns false and changes
// nothing when the reserve has no slot, the store already has 255 slots, `store` is not 0 to 29,
// or the layout does not match the image (a count byte differs or the stores run past its end).
bool AddStoreSlot(RomImage& image, StoreLayout& layout, int store);

// Takes the last slot from store `store` (0 to 29): the stores behind it move down one byte and
// the reserve gains a slot at its end, which keeps the byte that was there (the reserve's
// former last item, or 0 when it was empty). Updates `layout`. Returns false and changes nothing
// when the store has one slot or none, the reserve already has 255 slots, `store` is not 0 to
// 29, or the layout does not match the image.
bool RemoveStoreSlot(RomImage& image, StoreLayout& layout, int store);

} // namespace halvard
