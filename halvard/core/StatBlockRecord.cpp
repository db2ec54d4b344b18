/*
 * Turns a global block number into image offsets and reads or writes the block's fields through
 * them. LocateStatBlock does the searching and the bounds checks; ReadStatBlock and the writers
 * index with its result and check no image bounds themselves. The writers overwrite single bytes
 * and shift nothing. Those for spells go through PairOffset, which refuses a pair outside the
 * block's list.
 */
#include "StatBlockRecord.h"

#include "StatBlocks.h"

namespace halvard::statblock {

namespace {

bool IsTerminator(std::uint8_t byte) {
    return byte >= kBaseClassSpellList;
}

// The offset of pair k's level byte when the block has that pair.
std::optional<std::uint32_t> PairOffset(const StatBlockOffsets& at, std::size_t k) {
    const std::uint64_t level = std::uint64_t{at.block} + kFixedSize + kPairSize * k;
    // Both bytes of the pair must lie before the terminator. With the block at 100 and its
    // terminator at 120, pair 1 starts at 118 and passes; pair 2 would start at 120 and is
    // refused.
    if (level + 1 >= at.terminator)
        return std::nullopt;
    return static_cast<std::uint32_t>(level);
}

} // namespace

std::uint32_t StatByteOffset(Stat stat, StatByte which) {
    // The 1 skips the class byte. Def (3) with Projected (2) gives 1 + 9 + 2 = 12.
    return 1 + 3 * static_cast<std::uint32_t>(stat) + static_cast<std::uint32_t>(which);
}

std::optional<StatBlockOffsets> LocateStatBlock(const EditorState& state, unsigned n) {
    const RomImage& image = state.image;
    if (n >= state.statBlockCount)
        return std::nullopt;
    StatBlockOffsets at;
    at.block = FindStatBlock(state, n);
    // The pairs are walked two bytes at a time from +16 while their level byte is no terminator.
    std::size_t p = std::size_t{at.block} + kFixedSize;
    // Only level bytes are tested, so a spell code of 0xFE or 0xFF does not end this walk.
    while (p < image.size() && !IsTerminator(image[p]))
        p += kPairSize;
    if (p >= image.size())
        return std::nullopt;
    at.terminator = static_cast<std::uint32_t>(p);
    at.sprite = FindCharacterSpriteRecord(state, n);
    // The palette is the slot's last byte, so this covers all three. It also catches the image
    // size that FindCharacterSpriteRecord returns when it runs out of slots.
    if (std::size_t{at.sprite} + kSpritePalette >= image.size())
        return std::nullopt;
    return at;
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
    // Same bound as PairOffset, so an index into `spells` is the k that the spell writers take.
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
    WriteImageByte(image, at.block + StatByteOffset(stat, which), value);
}

void WriteBattleModel(RomImage& image, const StatBlockOffsets& at, std::uint8_t model) {
    WriteImageByte(image, at.sprite + kSpriteModel, model);
}

void WriteBattlePalette(RomImage& image, const StatBlockOffsets& at, std::uint8_t palette) {
    WriteImageByte(image, at.sprite + kSpritePalette, palette);
}

// The level must stay below 0xFE, or the next LocateStatBlock takes it for the terminator.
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
    if (pair)
        WriteImageByte(image, *pair + 1, spell);
    return pair.has_value();
}

void WriteUseBaseClassList(RomImage& image, const StatBlockOffsets& at, bool use) {
    WriteImageByte(image, at.terminator, use ? kBaseClassSpellList : kOwnSpellList);
}

QStringList StatBlockLabels(const EditorState& state) {
    QStringList labels;
    const std::vector<std::uint8_t>& ends = state.characterBlockEnds;
    for (std::size_t c = 0; c < ends.size(); ++c) {
        const QString hero = state.lists.heroNames.value(static_cast<qsizetype>(c));
        // The ends are running totals: with ends 2 and 5, character 1 owns blocks 2 to 4, labelled
        // 1 to 3.
        const unsigned first = c == 0 ? 0 : ends[c - 1];
        for (unsigned n = first; n < ends[c]; ++n)
            labels.push_back(QStringLiteral("%1 %2").arg(hero).arg(n - first + 1));
    }
    return labels;
}

std::optional<std::size_t> SpellListPosition(const CodeList& spells, std::uint8_t code) {
    if (spells.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < spells.size(); ++i) {
        if (spells[i].code == code)
            return i;
    }
    // The position alone does not tell this fallback from a real match.
    return spells.size() - 1;
}

} // namespace halvard::statblock
