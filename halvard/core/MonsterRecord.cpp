#include "MonsterRecord.h"

namespace halvard::monster {

namespace {

bool IsMonster(int m) {
    return m >= 0 && m < kRecordCount;
}

// Where a field's byte lies in the record, or nothing for the sprite bytes.
std::optional<std::uint32_t> RecordPlace(Field field) {
    switch (field) {
    case Field::SpellPower:
        return kSpellPower.offset;
    case Field::Level:
        return kLevel.offset;
    case Field::HitPointsHigh:
        return kHitPointsHigh.offset;
    case Field::HitPointsLow:
        return kHitPointsLow.offset;
    case Field::MagicPoints:
        return kMagicPoints.offset;
    case Field::Attack:
        return kAttack.offset;
    case Field::Defense:
        return kDefense.offset;
    case Field::Agility:
        return kAgility.offset;
    case Field::Move:
        return kMove.offset;
    case Field::OtherResistance:
        return kOtherResistance.offset;
    case Field::Resistance:
        return kResistance.offset;
    case Field::AttackChances:
        return kAttackChances.offset;
    case Field::MoveType:
        return kMoveType.offset;
    case Field::BattleModel:
    case Field::BattlePalette:
        break;
    }
    return std::nullopt;
}

// An offset that cannot be held in 32 bits lies outside every image.
std::optional<std::uint32_t> Offset32(std::uint64_t offset) {
    if (offset > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

// The offset of a field's byte when m is a monster and the byte lies inside the image.
std::optional<std::uint32_t> FieldOffset(const EditorState& state, int m, Field field) {
    if (const auto place = RecordPlace(field)) {
        const auto record = RecordOffset(state, m);
        return record ? std::optional(*record + *place) : std::nullopt;
    }
    const auto sprite = SpriteOffset(state, m);
    const ByteField byte = field == Field::BattlePalette ? kBattlePalette : kBattleModel;
    if (!sprite || !FieldFits(state.image, *sprite, byte))
        return std::nullopt;
    return *sprite + byte.offset;
}

bool WriteRecordByte(EditorState& state, int m, std::uint32_t place, std::uint8_t value) {
    const auto record = RecordOffset(state, m);
    if (!record)
        return false;
    WriteImageByte(state.image, *record + place, value);
    return true;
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
    return Offset32(std::uint64_t{state.battleSpriteTableOffset} + kSpriteTablePart +
                    2 * static_cast<std::uint64_t>(m));
}

std::optional<std::uint32_t> RecordOffset(const EditorState& state, int m) {
    if (!IsMonster(m))
        return std::nullopt;
    const std::uint64_t offset = std::uint64_t{state.monsterTableOffset} +
                                 std::uint64_t{rom::kMonsterRecordSize} * static_cast<unsigned>(m);
    if (!BytesFit(state.image, offset, rom::kMonsterRecordSize))
        return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

std::optional<MonsterRecord> ReadRecord(const EditorState& state, int m) {
    const auto record = RecordOffset(state, m);
    const auto gold = GoldOffset(m);
    const auto sprite = SpriteOffset(state, m);
    if (!record || !gold || !FieldFits(state.image, *gold, kGold) || !sprite ||
        !FieldFits(state.image, *sprite, kBattlePalette))
        return std::nullopt;
    const RomImage& image = state.image;
    const auto byte = [&](Field field) { return image[*FieldOffset(state, m, field)]; };
    MonsterRecord r;
    r.spellPower = byte(Field::SpellPower);
    r.level = byte(Field::Level);
    r.hitPointsHigh = byte(Field::HitPointsHigh);
    r.hitPointsLow = byte(Field::HitPointsLow);
    r.magicPoints = byte(Field::MagicPoints);
    r.attack = byte(Field::Attack);
    r.defense = byte(Field::Defense);
    r.agility = byte(Field::Agility);
    r.move = byte(Field::Move);
    r.otherResistance = byte(Field::OtherResistance);
    r.resistance = byte(Field::Resistance);
    r.attackChances = byte(Field::AttackChances);
    r.moveType = byte(Field::MoveType);
    r.battleModel = byte(Field::BattleModel);
    r.battlePalette = byte(Field::BattlePalette);
    for (std::uint32_t i = 0; i < kItemSlots; ++i)
        r.items[i] = image[*record + kFirstItem + 2 * i];
    for (std::uint32_t i = 0; i < kSpellSlots; ++i)
        r.spells[i] = image[*record + kFirstSpell + i];
    r.gold = ReadField(image, *gold, kGold);
    return r;
}

bool WriteField(EditorState& state, int m, Field field, std::uint8_t value) {
    const auto offset = FieldOffset(state, m, field);
    if (!offset)
        return false;
    WriteImageByte(state.image, *offset, value);
    return true;
}

bool WriteGold(EditorState& state, int m, std::uint16_t gold) {
    const auto table = GoldOffset(m);
    if (!table || !FieldFits(state.image, *table, kGold))
        return false;
    WriteField(state.image, *table, kGold, gold);
    return true;
}

bool WriteItem(EditorState& state, int m, int slot, std::uint8_t itemByte) {
    if (slot < 0 || slot >= kItemSlots)
        return false;
    return WriteRecordByte(state, m, kFirstItem + 2 * static_cast<std::uint32_t>(slot), itemByte);
}

bool WriteSpell(EditorState& state, int m, int slot, std::uint8_t spellCode) {
    if (slot < 0 || slot >= kSpellSlots)
        return false;
    return WriteRecordByte(state, m, kFirstSpell + static_cast<std::uint32_t>(slot), spellCode);
}

OtherResistance DecodeOtherResistance(std::uint8_t byte) {
    return {(byte & 0x40) != 0, (byte & 0x80) != 0};
}

std::uint8_t EncodeOtherResistance(const OtherResistance& resistance) {
    return static_cast<std::uint8_t>((resistance.minor ? 0x40 : 0) | (resistance.major ? 0x80 : 0));
}

int SpellEntry(const CodeList& spells, std::uint8_t code) {
    for (std::size_t i = 0; i < spells.size(); ++i) {
        if (spells[i].code == code)
            return static_cast<int>(i);
    }
    return static_cast<int>(spells.size()) - 1;
}

} // namespace halvard::monster
