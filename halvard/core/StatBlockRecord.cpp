/*
 * Finds where a character's stat block and its battle sprite slot lie in the image, and reads or
 * writes single fields there. Offsets come first: LocateStatBlock or LocateStatBlocks produces a
 * StatBlockOffsets with checked bounds, and the readers and writers index the image with it
 * without checking again. The offsets hold only until a block changes length, so they have to be
 * located anew after that. The writers here change bytes in place and keep the block's length. The
 * label functions work from the character index instead of the image.
 */
#include "StatBlockRecord.h"

#include "StatBlocks.h"

namespace halvard::statblock {

namespace {

bool IsTerminator(std::uint8_t byte) {
    // Covers both terminators with one comparison, as 0xFE and 0xFF are the two highest byte
    // values.
    return byte >= kBaseClassSpellList;
}

// The offset of pair k's level byte when the block has that pair.
std::optional<std::uint32_t> PairOffset(const StatBlockOffsets& at, std::size_t k) {
    // Summed in 64 bits so that a block offset near the 32-bit limit does not wrap.
    const std::uint64_t level = std::uint64_t{at.block} + kFixedSize + kPairSize * k;
    // Both bytes of the pair must lie before the terminator. With the block at 100 and the
    // terminator at 120, pair 1 starts at 118 and is found; pair 2 would start on the terminator
    // itself and gives nothing.
    if (level + 1 >= at.terminator)
        return std::nullopt;
    return static_cast<std::uint32_t>(level);
}

// The block at `block` with its sprite slot at `sprite`: its pairs walked two bytes at a time
// from +16 while their level byte is no terminator. Nothing where the block or the slot does
// not lie wholly inside the image.
std::optional<StatBlockOffsets> Completed(const RomImage& image, std::uint32_t block,
                                          std::uint32_t sprite) {
    StatBlockOffsets at;
    at.block = block;
    std::size_t p = std::size_t{at.block} + kFixedSize;
    // Tests level bytes only, at +16, +18 and so on; a spell code is stepped over unseen. A block
    // offset equal to the image size, which FindStatBlock gives for a block it cannot reach, fails
    // the check behind the loop.
    while (p < image.size() && !IsTerminator(image[p]))
        p += kPairSize;
    if (p >= image.size())
        return std::nullopt;
    at.terminator = static_cast<std::uint32_t>(p);
    at.sprite = sprite;
    // The palette is the slot's last byte, so the whole slot is inside when this byte is.
    if (std::size_t{at.sprite} + kSpritePalette >= image.size())
        return std::nullopt;
    return at;
}

// Block n's offset and its sprite slot's, as FindStatBlock and FindCharacterSpriteRecord give
// them, each step going on from where the last one ended.
struct BlockWalk {
    // Starts at block 0 and the table's first slot, which is taken whether or not it is used. The
    // walk keeps a reference to the image, so the state must outlive it.
    explicit BlockWalk(const EditorState& state)
        : image(state.image), block(FindStatBlock(state, 0)),
          sprite(FindCharacterSpriteRecord(state, 0)) {}

    void step() {
        block = NextBlock();
        sprite = NextSprite();
    }

    const RomImage& image;
    std::uint32_t block;
    std::uint32_t sprite;

private:
    // The first byte behind the next terminator after the block's first byte.
    std::uint32_t NextBlock() const {
        const auto end = static_cast<std::uint32_t>(image.size());
        // Once the walk has run off the image it stays at the end, and Completed then gives
        // nothing for the blocks that follow.
        if (block >= end)
            return end;
        // Looks from the second byte on, as ScanStatBlocks does, so a class byte of 0xFE or 0xFF
        // does not end its own block.
        const std::size_t terminator = FirstTerminator(block + std::size_t{1});
        return terminator >= image.size() ? end : static_cast<std::uint32_t>(terminator + 1);
    }

    std::size_t FirstTerminator(std::size_t from) const {
        std::size_t p = from;
        while (p < image.size() && !IsTerminator(image[p]))
            ++p;
        return p;
    }

    // The slot behind the next used one (first byte not 0xFF).
    std::uint32_t NextSprite() const {
        const auto end = static_cast<std::uint32_t>(image.size());
        std::uint32_t r = sprite;
        while (true) {
            if (std::size_t{r} + 3 >= image.size())
                return end;
            // Tests the slot ahead, then moves onto it. From a slot at 200 with 0xFF at 203 and a
            // class code at 206, the result is 206.
            const bool used = image[r + 3] != 0xFF;
            r += 3;
            if (used)
                return r;
        }
    }
};

} // namespace

std::uint32_t StatByteOffset(Stat stat, StatByte which) {
    // Relies on the order of both enums: the projected value of ATK is 1 + 3 * 2 + 2 = 9.
    return 1 + 3 * static_cast<std::uint32_t>(stat) + static_cast<std::uint32_t>(which);
}

std::optional<StatBlockOffsets> LocateStatBlock(const EditorState& state, unsigned n) {
    // Checked first because the block scan knows nothing of the area's end and would go on into
    // the bytes behind it.
    if (n >= state.statBlockCount)
        return std::nullopt;
    return Completed(state.image, FindStatBlock(state, n), FindCharacterSpriteRecord(state, n));
}

std::vector<std::optional<StatBlockOffsets>> LocateStatBlocks(const EditorState& state) {
    std::vector<std::optional<StatBlockOffsets>> blocks;
    blocks.reserve(state.statBlockCount);
    BlockWalk walk(state);
    // A block that cannot be located still takes its place as an empty entry, so the position in
    // the result stays the block number.
    for (unsigned n = 0; n < state.statBlockCount; ++n, walk.step())
        blocks.push_back(Completed(state.image, walk.block, walk.sprite));
    return blocks;
}

StatBlockFields ReadStatBlock(const RomImage& image, const StatBlockOffsets& at) {
    StatBlockFields fields;
    fields.classCode = image[at.block + kClass];
    for (std::size_t s = 0; s < kStatCount; ++s) {
        const auto stat = static_cast<Stat>(s);
        fields.stats[s] = {image[at.block + StatByteOffset(stat, StatByte::Growth)],
                           image[at.block + StatByteOffset(stat, StatByte::Base)],
                           image[at.block + StatByteOffset(stat, StatByte::Projected)]};
    }
    // Stops where a full pair no longer fits before the terminator, the same limit PairOffset sets
    // for the writers.
    for (std::uint32_t p = at.block + kFixedSize; p + 1 < at.terminator; p += kPairSize)
        fields.spells.push_back({image[p], image[p + 1]});
    fields.terminator = image[at.terminator];
    fields.battleModel = image[at.sprite + kSpriteModel];
    fields.battlePalette = image[at.sprite + kSpritePalette];
    return fields;
}

void WriteStatBlockClass(RomImage& image, const StatBlockOffsets& at, std::uint8_t classCode) {
    WriteImageByte(image, at.block + kClass, classCode);
    WriteImageByte(image, at.sprite + kSpriteClass, classCode);
}

void WriteStatByte(RomImage& image, const StatBlockOffsets& at, Stat stat, StatByte which,
                   std::uint8_t value) {
    // The value goes in as given. ScanStatBlocks takes a byte of 0xFE or 0xFF behind the class
    // byte for a block's end, so the caller has to keep to 0 to 253.
    WriteImageByte(image, at.block + StatByteOffset(stat, which), value);
}

void WriteBattleModel(RomImage& image, const StatBlockOffsets& at, std::uint8_t model) {
    WriteImageByte(image, at.sprite + kSpriteModel, model);
}

void WriteBattlePalette(RomImage& image, const StatBlockOffsets& at, std::uint8_t palette) {
    WriteImageByte(image, at.sprite + kSpritePalette, palette);
}

bool WriteSpellLevel(RomImage& image, const StatBlockOffsets& at, std::size_t k,
                     std::uint8_t level) {
    const auto pair = PairOffset(at, k);
    if (pair)
        WriteImageByte(image, *pair, level);
    return pair.has_value();
}

bool WriteSpellCode(RomImage& image, const StatBlockOffsets& at, std::size_t k,
                    std::uint8_t spell) {
    const auto pair = PairOffset(at, k);
    // PairOffset has already made sure that the byte after the level belongs to the pair too.
    if (pair)
        WriteImageByte(image, *pair + 1, spell);
    return pair.has_value();
}

void WriteUseBaseClassList(RomImage& image, const StatBlockOffsets& at, bool use) {
    // Both values are terminators, so the block keeps its length and the blocks behind it keep
    // their offsets.
    WriteImageByte(image, at.terminator, use ? kBaseClassSpellList : kOwnSpellList);
}

QStringList StatBlockLabels(const EditorState& state) {
    QStringList labels;
    const std::vector<std::uint8_t>& ends = state.characterBlockEnds;
    for (std::size_t c = 0; c < ends.size(); ++c) {
        const QString hero = state.lists.heroNames.value(static_cast<qsizetype>(c));
        // The index holds running totals: with ends of 2 and 5 the second character owns blocks 2
        // to 4, labelled 1 to 3.
        const unsigned first = c == 0 ? 0 : ends[c - 1];
        for (unsigned n = first; n < ends[c]; ++n)
            labels.push_back(QStringLiteral("%1 %2").arg(hero).arg(n - first + 1));
    }
    return labels;
}

QString StatBlockLabel(const EditorState& state, unsigned n) {
    const std::vector<std::uint8_t>& ends = state.characterBlockEnds;
    for (std::size_t c = 0; c < ends.size(); ++c) {
        const unsigned first = c == 0 ? 0 : ends[c - 1];
        // A character whose end equals the one before it owns no block and can never match.
        if (n >= first && n < ends[c])
            return QStringLiteral("%1 %2")
                .arg(state.lists.heroNames.value(static_cast<qsizetype>(c)))
                .arg(n - first + 1);
    }
    return {};
}

std::optional<std::size_t> SpellListPosition(const CodeList& spells, std::uint8_t code) {
    if (spells.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < spells.size(); ++i) {
        if (spells[i].code == code)
            return i;
    }
    // The empty list was dealt with above, so the subtraction cannot wrap.
    return spells.size() - 1;
}

} // namespace halvard::statblock
