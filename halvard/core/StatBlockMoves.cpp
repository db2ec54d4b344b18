#include "StatBlockMoves.h"

#include "StatBlockRecord.h"
#include "StatBlocks.h"
#include "TableOffsets.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace halvard {

namespace {

// The trailing tables end with the 6-byte table at E+348; its last byte, E+353, is also C+160
// (C = classTableOffset = E+193). Nothing behind it moves.
constexpr std::uint32_t kTablesEndBehindAreaEnd = 353;

constexpr std::uint32_t kPairSize = statblock::kPairSize;
constexpr std::uint32_t kEmptyBlockSize = statblock::kFixedSize + 1;
constexpr std::uint32_t kSpriteSlotSize = 3;
constexpr std::uint32_t kSpriteSlotsPerCharacter = 3;

std::uint32_t SlotOffset(std::size_t k) {
    return rom::kStatBlockPointerTable + 4 * static_cast<std::uint32_t>(k);
}

QString Hex(std::uint64_t offset) {
    return QStringLiteral("0x") + QString::number(offset, 16).toUpper();
}

MoveResult PastImageEnd(std::uint64_t reach, std::size_t imageSize) {
    return {false, QStringLiteral("The stat blocks cannot move: the tables behind them would "
                                  "reach offset %1, past the image's last byte at %2. Nothing "
                                  "was changed.")
                       .arg(Hex(reach), Hex(imageSize - 1))};
}

MoveResult TablesOutOfPlace() {
    return {false, QStringLiteral("The stat blocks cannot move: the class records do not lie "
                                  "behind them where their pointer says. Nothing was changed.")};
}

MoveResult UndoneAfterFailedResolve() {
    return {false, QStringLiteral("The tables could not be found again after the stat blocks "
                                  "moved, so the change was undone.")};
}

// Keeps the old contents of every range a move writes, so that the move can be taken back
// through the same write path when the offsets cannot be resolved after it.
class MoveJournal {
public:
    explicit MoveJournal(RomImage& image) : image_(image) {}

    void Write(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
        Keep(offset, bytes.size());
        WriteImage(image_, offset, bytes);
    }

    // Adds `delta` to the 24-bit pointer at `offset`, carrying across its bytes.
    void ShiftPointer(std::uint32_t offset, std::int64_t delta) {
        const auto value = static_cast<std::uint32_t>(
            (std::int64_t{ReadRomPointer(image_, offset)} + delta) & kRomPointerMax);
        Keep(offset, 4);
        WriteRomPointer(image_, offset, value);
    }

    // Remembers a range that something other than this journal may change.
    void Keep(std::uint32_t offset, std::size_t length) {
        if (offset > image_.size() || image_.size() - offset < length)
            throw std::out_of_range("MoveJournal: bytes outside the image");
        const auto first = image_.begin() + offset;
        saved_.push_back({offset, {first, first + static_cast<std::ptrdiff_t>(length)}});
    }

    // Writes every remembered range back, the latest first.
    void Undo() {
        for (auto range = saved_.rbegin(); range != saved_.rend(); ++range)
            WriteImage(image_, range->offset, range->bytes);
        saved_.clear();
    }

private:
    struct SavedRange {
        std::uint32_t offset;
        std::vector<std::uint8_t> bytes;
    };
    RomImage& image_;
    std::vector<SavedRange> saved_;
};

// The pointers to everything behind a change: the slots of the characters from
// `firstCharacter` on, the start data, the class records and, unless it addresses tables moved
// elsewhere, the 6-byte table.
void ShiftPointersBehind(MoveJournal& journal, const EditorState& state, std::size_t firstCharacter,
                         std::int64_t delta) {
    if (!state.tablesRelocated)
        journal.ShiftPointer(rom::kTrailingTablePointer, delta);
    journal.ShiftPointer(rom::kClassTablePointer, delta);
    journal.ShiftPointer(rom::kStartDataPointer, delta);
    for (std::size_t k = firstCharacter; k < state.characterBlockEnds.size(); ++k)
        journal.ShiftPointer(SlotOffset(k), delta);
}

MoveResult PointerTableCannotFollow() {
    return {false, QStringLiteral("This character's stat blocks would grow past what the pointer "
                                  "table can follow: the characters behind it would no longer be "
                                  "found. Nothing was changed.")};
}

enum class Resolved { Done, Failed, FewerCharacters };

// Resolves into a copy of the state, taking the copy over only when the resolve succeeds and
// still finds every character. The walk over the pointer slots stops at a rise of more than 150
// bytes, so a character whose blocks grow past that would hide every character behind it. The
// image itself is handed to the copy and back rather than copied.
Resolved ResolveIntoCopy(EditorState& state) {
    const std::size_t characters = state.statBlockPointers.size();
    RomImage image = std::exchange(state.image, {});
    EditorState trial;
    try {
        trial = state;
    } catch (...) {
        state.image = std::move(image);
        throw;
    }
    trial.image = std::move(image);
    if (!ResolveTableOffsets(trial)) {
        state.image = std::move(trial.image);
        return Resolved::Failed;
    }
    if (trial.statBlockPointers.size() < characters) {
        state.image = std::move(trial.image);
        return Resolved::FewerCharacters;
    }
    state = std::move(trial);
    return Resolved::Done;
}

MoveResult FinishMove(EditorState& state, MoveJournal& journal) {
    // The pointer walk may clear slots 30 and 31; an undo must bring them back too.
    journal.Keep(rom::kStatBlockPointerTable, 4 * rom::kStatBlockSlotCount);
    switch (ResolveIntoCopy(state)) {
    case Resolved::Done:
        return {true, {}};
    case Resolved::Failed:
        journal.Undo();
        return UndoneAfterFailedResolve();
    case Resolved::FewerCharacters:
        journal.Undo();
        return PointerTableCannotFollow();
    }
    return {};
}

// The bytes from `first` through `last`, copied out so that they can be written over
// themselves.
std::vector<std::uint8_t> CopyBytes(const RomImage& image, std::uint64_t first,
                                    std::uint64_t last) {
    if (last < first)
        return {};
    const auto begin = image.begin() + static_cast<std::ptrdiff_t>(first);
    return {begin, begin + static_cast<std::ptrdiff_t>(last - first + 1)};
}

// The offset behind the `count`-th byte 0xFE or 0xFF from `from` on (`from` itself for 0).
std::optional<std::uint32_t> OffsetBehindTerminators(const RomImage& image, std::uint32_t from,
                                                     int count) {
    std::size_t p = from;
    for (int passed = 0; passed < count; ++p) {
        if (p >= image.size())
            return std::nullopt;
        if (image[p] >= statblock::kBaseClassSpellList)
            ++passed;
    }
    return static_cast<std::uint32_t>(p);
}

std::uint32_t CharacterSpriteSlot(const EditorState& state, unsigned character, int slot) {
    return state.battleSpriteTableOffset +
           kSpriteSlotSize * (kSpriteSlotsPerCharacter * character + static_cast<unsigned>(slot));
}

} // namespace

MoveResult AddSpellSlot(EditorState& state, unsigned block) {
    const auto at = statblock::LocateStatBlock(state, block);
    const auto owner = CharacterOfBlock(state, block);
    if (!at || !owner)
        return {};
    const std::uint32_t end = FindStatAreaEnd(state);
    if (!state.tablesRelocated &&
        std::int64_t{end} - std::int64_t{kSpellAreaBaseEnd} > kSpellAreaGrowthLimit)
        return {false, kSpellAreaLimitMessage};
    const std::uint64_t top = std::uint64_t{end} + kTablesEndBehindAreaEnd;
    if (top + kPairSize >= state.image.size())
        return PastImageEnd(top + kPairSize, state.image.size());

    // The new pair (level 0, spell 0) takes the terminator's place; everything from the
    // terminator through E+353 follows two bytes higher.
    std::vector<std::uint8_t> bytes(kPairSize, 0);
    const std::vector<std::uint8_t> moved = CopyBytes(state.image, at->terminator, top);
    bytes.insert(bytes.end(), moved.begin(), moved.end());

    MoveJournal journal(state.image);
    journal.Write(at->terminator, bytes);
    ShiftPointersBehind(journal, state, *owner + 1, kPairSize);
    return FinishMove(state, journal);
}

MoveResult RemoveSpellSlot(EditorState& state, unsigned block) {
    const auto at = statblock::LocateStatBlock(state, block);
    const auto owner = CharacterOfBlock(state, block);
    if (!at || !owner || at->terminator < at->block + statblock::kFixedSize + kPairSize)
        return {};
    const std::uint32_t end = FindStatAreaEnd(state);
    const std::uint64_t top = std::uint64_t{end} + kTablesEndBehindAreaEnd;
    // The last pair's place takes the pair behind it, two bytes at a time, for every position
    // from there up to the last one at or below E+353.
    const std::uint64_t firstPair = at->terminator - kPairSize;
    if (firstPair > top)
        return TablesOutOfPlace();
    const std::uint64_t lastPair = firstPair + (top - firstPair) / kPairSize * kPairSize;
    const std::uint64_t reach = lastPair + 2 * kPairSize - 1;
    if (reach >= state.image.size())
        return PastImageEnd(reach, state.image.size());

    MoveJournal journal(state.image);
    journal.Write(static_cast<std::uint32_t>(firstPair),
                  CopyBytes(state.image, at->terminator, reach));
    ShiftPointersBehind(journal, state, *owner + 1, -std::int64_t{kPairSize});
    return FinishMove(state, journal);
}

MoveResult AddStatBlock(EditorState& state, unsigned character) {
    const int count = CharacterBlockCount(state, character);
    if (character >= state.characterFirstBlocks.size() || count < 1 ||
        count >= kMaximumBlocksPerCharacter)
        return {};
    const std::uint64_t top = std::uint64_t{state.classTableOffset} + kTablesEndBehindClasses;
    if (top + kEmptyBlockSize >= state.image.size())
        return PastImageEnd(top + kEmptyBlockSize, state.image.size());
    // The new block goes directly behind the character's last block.
    const auto behind =
        OffsetBehindTerminators(state.image, state.characterFirstBlocks[character], count);
    if (!behind || *behind > top + 1)
        return TablesOutOfPlace();

    std::vector<std::uint8_t> bytes(statblock::kFixedSize, 0);
    bytes.push_back(statblock::kOwnSpellList);
    const std::vector<std::uint8_t> moved = CopyBytes(state.image, *behind, top);
    bytes.insert(bytes.end(), moved.begin(), moved.end());

    // The new block's sprite slot: class 0, model 0; its palette stays.
    const std::vector<std::uint8_t> sprite = {0, 0};
    MoveJournal journal(state.image);
    journal.Write(CharacterSpriteSlot(state, character, count), sprite);
    journal.Write(*behind, bytes);
    ShiftPointersBehind(journal, state, character + 1, kEmptyBlockSize);
    return FinishMove(state, journal);
}

MoveResult RemoveStatBlock(EditorState& state, unsigned character) {
    const int count = CharacterBlockCount(state, character);
    if (character >= state.characterFirstBlocks.size() || count < 2)
        return {};
    const std::uint64_t top = std::uint64_t{state.classTableOffset} + kTablesEndBehindClasses;
    if (top >= state.image.size())
        return PastImageEnd(top, state.image.size());
    // The last block runs from behind the second-to-last block's terminator through its own.
    const std::uint32_t first = state.characterFirstBlocks[character];
    const auto start = OffsetBehindTerminators(state.image, first, count - 1);
    const auto behind = OffsetBehindTerminators(state.image, first, count);
    if (!start || !behind || *behind > top + 1)
        return TablesOutOfPlace();
    const std::uint32_t length = *behind - *start;

    const std::vector<std::uint8_t> freedSprite = {0xFF, 0xFF, 0x00};
    MoveJournal journal(state.image);
    journal.Write(CharacterSpriteSlot(state, character, count - 1), freedSprite);
    journal.Write(*start, CopyBytes(state.image, *behind, top));
    ShiftPointersBehind(journal, state, character + 1, -std::int64_t{length});
    return FinishMove(state, journal);
}

} // namespace halvard
