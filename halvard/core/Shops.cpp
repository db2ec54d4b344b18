/*
 * Reads and edits store inventories, each stored as a count byte followed by that many one-byte
 * item codes. Reading and replacing an item need only the one store to fit in the image. Adding or
 * removing a slot first checks the whole layout, then rebuilds the bytes from the changed store to
 * the end of the reserve, writes them back at the same length and adjusts the layout to match.
 * Image and layout must change together, or the next slot operation is refused.
 */
#include "Shops.h"

#include <algorithm>
#include <vector>

namespace halvard {

namespace {

// A store's count is a single byte, so one more than 255 would wrap to 0.
constexpr std::uint8_t kMaxSlots = 255;

// The sign is tested before the casts, which would turn a negative store into a huge index.
bool StoreExists(const StoreLayout& layout, int store) {
    return store >= 0 && static_cast<std::size_t>(store) < layout.offsets.size() &&
           static_cast<std::size_t>(store) < layout.slotCounts.size();
}

// Whether store `store`'s count byte and slots lie inside the image.
bool StoreFits(const RomImage& image, const StoreLayout& layout, int store) {
    const auto k = static_cast<std::size_t>(store);
    // The last slot lies at offset + count: a store at 100 with 5 slots has its items at 101 to
    // 105, so the image needs at least 106 bytes. The 64-bit sum cannot wrap.
    return StoreExists(layout, store) &&
           std::uint64_t{layout.offsets[k]} + layout.slotCounts[k] < image.size();
}

// The slot operations move the bytes of every store from the changed one to the reserve, so the
// whole layout must describe the image: 31 stores back to back, each count byte as recorded,
// the last slot inside the image.
bool LayoutMatchesImage(const RomImage& image, const StoreLayout& layout) {
    // The sizes come first because the slot operations index both lists up to the reserve without
    // further checks.
    if (layout.offsets.size() != kStoreCount || layout.slotCounts.size() != kStoreCount)
        return false;
    for (int k = 0; k < kStoreCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!StoreFits(image, layout, k) || image[layout.offsets[i]] != layout.slotCounts[i])
            return false;
        // The next store starts right after the count byte and the slots: 100 + 5 + 1 = 106. The
        // reserve has no successor to compare.
        if (k + 1 < kStoreCount &&
            layout.offsets[i + 1] != std::uint64_t{layout.offsets[i]} + layout.slotCounts[i] + 1)
            return false;
    }
    return true;
}

// Leaving out the reserve also guarantees that offsets[store + 1] exists for the callers.
bool CanMoveSlots(const RomImage& image, const StoreLayout& layout, int store) {
    return store >= 0 && store < kReserveStore && LayoutMatchesImage(image, layout);
}

// Copies the half-open range from `from` up to but not including `to`; equal bounds append
// nothing.
void AppendBytes(std::vector<std::uint8_t>& bytes, const RomImage& image, std::size_t from,
                 std::size_t to) {
    bytes.insert(bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(from),
                 image.begin() + static_cast<std::ptrdiff_t>(to));
}

// Moves the offsets of the stores behind `store` by `shift` bytes and the reserve's slot count
// by the opposite.
void ShiftStoresBehind(StoreLayout& layout, int store, int shift) {
    // The callers have already ruled out counts that would leave 0 to 255, so neither cast of a
    // count wraps. The store's own offset stays, as it grows or shrinks at its end.
    layout.slotCounts[static_cast<std::size_t>(store)] =
        static_cast<std::uint8_t>(layout.slotCounts[static_cast<std::size_t>(store)] + shift);
    for (std::size_t i = static_cast<std::size_t>(store) + 1; i < kStoreCount; ++i)
        layout.offsets[i] = static_cast<std::uint32_t>(layout.offsets[i] + shift);
    layout.slotCounts[kReserveStore] =
        static_cast<std::uint8_t>(layout.slotCounts[kReserveStore] - shift);
}

} // namespace

QString StoreItemText(const CodeList& itemCodes, std::uint8_t code) {
    const std::size_t entry = std::min<std::size_t>(code, kLastShownItemCode);
    if (entry >= itemCodes.size())
        return QStringLiteral("(unknown %1)").arg(code);
    return itemCodes[entry].name;
}

std::vector<std::uint8_t> StoreItemCodes(const RomImage& image, const StoreLayout& layout,
                                         int store) {
    if (!StoreFits(image, layout, store))
        return {};
    const auto k = static_cast<std::size_t>(store);
    // The + 1 steps over the count byte to the first item.
    const auto firstItem = image.begin() + std::ptrdiff_t{layout.offsets[k]} + 1;
    return {firstItem, firstItem + layout.slotCounts[k]};
}

QStringList StoreInventoryTexts(const RomImage& image, const StoreLayout& layout,
                                const CodeList& itemCodes, int store) {
    QStringList texts;
    for (std::uint8_t code : StoreItemCodes(image, layout, store))
        texts.append(StoreItemText(itemCodes, code));
    return texts;
}

bool SetStoreItem(RomImage& image, const StoreLayout& layout, int store, int slot,
                  std::uint8_t code) {
    // StoreFits has to run before slotCounts is indexed with `store`.
    if (!StoreFits(image, layout, store) || slot < 0 ||
        slot >= layout.slotCounts[static_cast<std::size_t>(store)])
        return false;
    WriteImageByte(image,
                   std::size_t{layout.offsets[static_cast<std::size_t>(store)]} + 1 +
                       static_cast<std::size_t>(slot),
                   code);
    return true;
}

// For example, stores [2 A B] [1 C] and a reserve [2 D E] become [3 A B 0] [1 C] [1 D]: 8 bytes
// before and after.
bool AddStoreSlot(RomImage& image, StoreLayout& layout, int store) {
    if (!CanMoveSlots(image, layout, store))
        return false;
    const auto k = static_cast<std::size_t>(store);
    const std::uint8_t slotCount = layout.slotCounts[k];
    const std::uint8_t reserveSlots = layout.slotCounts[kReserveStore];
    if (reserveSlots == 0 || slotCount == kMaxSlots)
        return false;

    const std::size_t start = layout.offsets[k];
    const std::size_t next = layout.offsets[k + 1];
    const std::size_t reserve = layout.offsets[kReserveStore];
    // One past the reserve's last slot; bytes from here on are not touched.
    const std::size_t end = reserve + reserveSlots + 1;
    // The new bytes are gathered in a separate buffer because the old and new positions overlap.
    std::vector<std::uint8_t> region;
    region.reserve(end - start);
    region.push_back(static_cast<std::uint8_t>(slotCount + 1));
    AppendBytes(region, image, start + 1, next);
    region.push_back(0); // the new slot
    AppendBytes(region, image, next, reserve);
    region.push_back(static_cast<std::uint8_t>(reserveSlots - 1));
    // With a single reserve slot this range is empty and only the count byte, now 0, remains.
    AppendBytes(region, image, reserve + 1, end - 1); // the reserve's last slot is dropped
    WriteImage(image, start, region);
    ShiftStoresBehind(layout, store, +1);
    return true;
}

// Mirrors AddStoreSlot: [2 A B] [1 C] and a reserve [1 D] become [1 A] [1 C] [2 D D]. Adding the
// slot again does not bring B back, since a new slot holds 0.
bool RemoveStoreSlot(RomImage& image, StoreLayout& layout, int store) {
    if (!CanMoveSlots(image, layout, store))
        return false;
    const auto k = static_cast<std::size_t>(store);
    const std::uint8_t slotCount = layout.slotCounts[k];
    const std::uint8_t reserveSlots = layout.slotCounts[kReserveStore];
    if (slotCount <= 1 || reserveSlots == kMaxSlots)
        return false;

    const std::size_t start = layout.offsets[k];
    const std::size_t next = layout.offsets[k + 1];
    const std::size_t reserve = layout.offsets[kReserveStore];
    const std::size_t end = reserve + reserveSlots + 1;
    std::vector<std::uint8_t> region;
    region.reserve(end - start);
    region.push_back(static_cast<std::uint8_t>(slotCount - 1));
    AppendBytes(region, image, start + 1, next - 1); // the store's last slot is dropped
    AppendBytes(region, image, next, reserve);
    region.push_back(static_cast<std::uint8_t>(reserveSlots + 1));
    AppendBytes(region, image, reserve + 1, end);
    // For an empty reserve, end - 1 is its count byte, which the layout check has shown to be 0.
    region.push_back(image[end - 1]); // the reserve's new last slot keeps the byte there
    WriteImage(image, start, region);
    ShiftStoresBehind(layout, store, -1);
    return true;
}

} // namespace halvard
