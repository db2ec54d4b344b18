/*
 * Gathers one monster from three separate places in the image into a MonsterRecord. ReadRecord
 * works out the three offsets first, checks that the bytes lie inside the image and only then
 * reads, so a caller gets a complete record or nothing. RecordOffset checks the image bounds
 * itself, while GoldOffset and SpriteOffset check just the monster number and leave the bounds to
 * their caller. The remaining functions interpret single bytes.
 */
#include "MonsterRecord.h"

namespace halvard::monster {

namespace {

bool IsMonster(int m) {
    return m >= 0 && m < kRecordCount;
}

// An offset that cannot be held in 32 bits lies outside every image.
std::optional<std::uint32_t> Offset32(std::uint64_t offset) {
    if (offset > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

} // namespace

std::optional<std::uint32_t> GoldOffset(int m) {
    if (!IsMonster(m))
        return std::nullopt;
    return kGoldTable + 2 * static_cast<std::uint32_t>(m);
}

std::optional<std::uint32_t> SpriteOffset(const EditorState& state, int m) {
    if (!IsMonster(m))
        return std::nullopt;
    // Summed in 64 bits, because a table offset near the 32-bit limit would otherwise wrap to a
    // small, plausible one. Monster 5 lies 270 + 10 = 280 bytes into the table.
    return Offset32(std::uint64_t{state.battleSpriteTableOffset} + kSpriteTablePart +
                    2 * static_cast<std::uint64_t>(m));
}

std::optional<std::uint32_t> RecordOffset(const EditorState& state, int m) {
    if (!IsMonster(m))
        return std::nullopt;
    const std::uint64_t offset = std::uint64_t{state.monsterTableOffset} +
                                 std::uint64_t{rom::kMonsterRecordSize} * static_cast<unsigned>(m);
    // The check takes the 64-bit offset, before the narrowing below could hide an overflow. The
    // last monster, 102, starts 5712 bytes into the table.
    if (!BytesFit(state.image, offset, rom::kMonsterRecordSize))
        return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

std::optional<MonsterRecord> ReadRecord(const EditorState& state, int m) {
    const auto record = RecordOffset(state, m);
    const auto gold = GoldOffset(m);
    const auto sprite = SpriteOffset(state, m);
    // The palette byte directly follows the model byte, so checking the palette covers both.
    if (!record || !gold || !FieldFits(state.image, *gold, kGold) || !sprite ||
        !FieldFits(state.image, *sprite, kBattlePalette))
        return std::nullopt;
    const RomImage& image = state.image;
    const auto byte = [&](ByteField field) { return ReadField(image, *record, field); };
    MonsterRecord r;
    r.spellPower = byte(kSpellPower);
    r.level = byte(kLevel);
    r.hitPointsHigh = byte(kHitPointsHigh);
    r.hitPointsLow = byte(kHitPointsLow);
    r.magicPoints = byte(kMagicPoints);
    r.attack = byte(kAttack);
    r.defense = byte(kDefense);
    r.agility = byte(kAgility);
    r.move = byte(kMove);
    r.otherResistance = byte(kOtherResistance);
    r.resistance = byte(kResistance);
    r.attackChances = byte(kAttackChances);
    r.moveType = byte(kMoveType);
    r.battleModel = ReadField(image, *sprite, kBattleModel);
    r.battlePalette = ReadField(image, *sprite, kBattlePalette);
    for (std::uint32_t i = 0; i < kItemSlots; ++i)
        r.items[i] = byte(ByteField{kFirstItem + 2 * i});
    for (std::uint32_t i = 0; i < kSpellSlots; ++i)
        r.spells[i] = byte(ByteField{kFirstSpell + i});
    r.gold = ReadField(image, *gold, kGold);
    return r;
}

OtherResistance DecodeOtherResistance(std::uint8_t byte) {
    return {(byte & 0x40) != 0, (byte & 0x80) != 0};
}

std::uint8_t EncodeOtherResistance(const OtherResistance& resistance) {
    // Decoding and encoding is no round trip when a low bit was set: 0x45 decodes to minor alone
    // and encodes as 0x40.
    return static_cast<std::uint8_t>((resistance.minor ? 0x40 : 0) | (resistance.major ? 0x80 : 0));
}

int SpellEntry(const CodeList& spells, std::uint8_t code) {
    for (std::size_t i = 0; i < spells.size(); ++i) {
        if (spells[i].code == code)
            return static_cast<int>(i);
    }
    // The cast comes before the subtraction, so an empty list gives 0 - 1 = -1 in signed
    // arithmetic.
    return static_cast<int>(spells.size()) - 1;
}

} // namespace halvard::monster
