/*
 * Turns pointers stored at fixed places in an opened image into the table offsets the editors use,
 * and rejects an image whose tables don't fit. ApplyReferenceLists has to run first, because the
 * length of itemOffsets decides how many item records are placed and checked. ResolveTableOffsets
 * then reads the pointers, walks the stat-block pointer table, checks every range and only then
 * scans the stat blocks. RefreshStatBlockPointers repeats the walk later over the list already
 * built.
 */
#include "TableOffsets.h"

#include "StatBlocks.h"

namespace halvard {

namespace {

// The walk stops after an entry whose successor falls below it or rises by more than this.
constexpr std::uint32_t kMaximumSlotRise = 150;
// Slot 30 of an unedited image holds this value; the walk then clears slots 30 and 31.
constexpr std::uint32_t kUneditedSlot30 = 0x1EE7BE;
constexpr std::size_t kUneditedLastIndex = 29;

std::uint32_t SlotOffset(std::size_t i) {
    return rom::kStatBlockPointerTable + 4 * static_cast<std::uint32_t>(i);
}

// The first test keeps the unsigned subtraction from wrapping. Equal pointers and a rise of
// exactly 150 go on: after 0x1000, 0x1096 continues the walk and 0x1097 ends it.
bool WalkEnds(std::uint32_t current, std::uint32_t next) {
    return next < current || next - current > kMaximumSlotRise;
}

// Subtracts only once the offset is known to be within the image, so a huge length cannot overflow
// a sum. A zero length at the very end still fits.
bool FitsInImage(const RomImage& image, std::uint64_t offset, std::uint64_t length) {
    return offset <= image.size() && length <= image.size() - offset;
}

// Walks the pointer table into statBlockPointers. False when the walk runs off the image.
bool WalkStatBlockPointers(EditorState& state) {
    RomImage& image = state.image;
    state.statBlockPointers.clear();
    for (std::size_t i = 0;; ++i) {
        if (!PointerFits(image, SlotOffset(i + 1)))
            return false;
        const std::uint32_t current = ReadRomPointer(image, SlotOffset(i));
        const std::uint32_t next = ReadRomPointer(image, SlotOffset(i + 1));
        // Stored before any stop test, so a successful walk leaves at least one entry, which the
        // later call to front() relies on.
        state.statBlockPointers.push_back(current);
        // The list ends with 30 entries here. With slot 30 zeroed, a later walk stops at slot 29
        // by the ordinary rule, as zero lies below any nonzero pointer.
        if (next == kUneditedSlot30 && i == kUneditedLastIndex) {
            WriteRomPointer(image, SlotOffset(30), 0);
            WriteRomPointer(image, SlotOffset(31), 0);
            return true;
        }
        if (WalkEnds(current, next))
            return true;
    }
}

// Every table the editors address through the resolved offsets must lie inside the image.
bool TablesFit(const EditorState& state) {
    const RomImage& image = state.image;
    const bool recordsFit =
        FitsInImage(image, state.itemTableOffset,
                    std::uint64_t{rom::kItemRecordSize} * state.itemOffsets.size()) &&
        FitsInImage(image, state.spellTableOffset,
                    std::uint64_t{rom::kSpellRecordSize} * rom::kSpellRecordCount) &&
        FitsInImage(image, state.classTableOffset,
                    std::uint64_t{rom::kClassRecordSize} * rom::kClassCount) &&
        FitsInImage(image, state.startDataOffset,
                    std::uint64_t{rom::kStartRecordSize} * state.statBlockPointers.size()) &&
        FitsInImage(image, state.monsterTableOffset,
                    std::uint64_t{rom::kMonsterRecordSize} * rom::kMonsterCount) &&
        state.itemClassNamesOffset < image.size() &&
        state.spellHeroMonsterNamesOffset < image.size();
    if (!recordsFit)
        return false;
    // Only the start of each block is checked here; whether the area has an end is left to the
    // scan in ResolveTableOffsets.
    for (std::uint32_t pointer : state.statBlockPointers) {
        if (pointer >= image.size())
            return false;
    }
    return true;
}

} // namespace

void ApplyReferenceLists(EditorState& state, const ReferenceLists& lists) {
    state.lists = lists;
    state.itemOffsets = lists.itemRecordOffsets;
}

bool ResolveTableOffsets(EditorState& state) {
    RomImage& image = state.image;
    if (image.size() < rom::kMinimumImageSize)
        return false;

    state.monsterTableOffset = rom::kMonsterTableOffset;
    state.itemTableOffset = ReadRomPointer(image, rom::kItemTablePointer);
    state.classTableOffset = ReadRomPointer(image, rom::kClassTablePointer);
    state.battleSpriteTableOffset = rom::kBattleSpriteTableOffset;
    state.spellTableOffset = ReadRomPointer(image, rom::kSpellTablePointer);
    state.itemClassNamesOffset = ReadRomPointer(image, rom::kItemClassNamesPointer);
    state.spellHeroMonsterNamesOffset = ReadRomPointer(image, rom::kSpellHeroMonsterNamesPointer);
    state.startDataOffset = ReadRomPointer(image, rom::kStartDataPointer);
    if (!WalkStatBlockPointers(state))
        return false;
    // Replaces the seeded offsets but keeps their number: entry 3 becomes the table's start plus
    // three record sizes.
    for (std::size_t j = 0; j < state.itemOffsets.size(); ++j)
        state.itemOffsets[j] =
            state.itemTableOffset + rom::kItemRecordSize * static_cast<std::uint32_t>(j);
    state.tablesRelocated =
        ReadRomPointer(image, rom::kTrailingTablePointer) < rom::kRelocationThreshold;
    // Has to precede the scan, which starts at the first stat-block pointer and needs it to lie
    // inside the image.
    if (!TablesFit(state))
        return false;

    // The one scan of the area both finds its end byte and counts its blocks.
    const BlockScan area = ScanStatBlocks(image, state.statBlockPointers.front(), 0, true);
    if (area.reachedImageEnd)
        return false; // the stat-block area has no end byte
    state.statBlockCount = CountStatBlocks(state, area);
    return true;
}

void RefreshStatBlockPointers(EditorState& state) {
    const RomImage& image = state.image;
    for (std::size_t i = 0; i < state.statBlockPointers.size(); ++i) {
        if (!PointerFits(image, SlotOffset(i)))
            return;
        const std::uint32_t current = ReadRomPointer(image, SlotOffset(i));
        state.statBlockPointers[i] = current;
        // The entry is already updated when this ends the walk. If the table now stops earlier
        // than the list does, the entries behind keep their old values.
        if (!PointerFits(image, SlotOffset(i + 1)) ||
            WalkEnds(current, ReadRomPointer(image, SlotOffset(i + 1))))
            return;
    }
}

} // namespace halvard
