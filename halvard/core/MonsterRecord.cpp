#include "MonsterRecord.h"

namespace halvard::monster {

namespace {

constexpr std::uint32_t kFirstItem = 33;
constexpr std::uint32_t kFirstSpell = 40;

bool IsMonster(int m) {
    return m >= 0 && m < kRecordCount;
}

// Where a field's byte lies in the record, or nothing for the sprite bytes.
std::optional<std::uint32_t> RecordPlace(Field field) {
    switch (field) {
    case Field::SpellPower:
        return 10;
    case Field::Level:
        return 11;
    case Field::HitPointsHigh:
        return 12;
    case Field::HitPointsLow:
        return 13;
    case Field::MagicPoints:
        return 16;
    case Field::Attack:
        return 18;
    case Field::Defense:
        return 20;
    case Field::Agility:
        return 22;
    case Field::Move:
        return 24;
    case Field::OtherResistance:
        return 26;
    case Field::Resistance:
        return 27;
    case Field::AttackChances:
        return 30;
    case Field::MoveType:
        return 49;
    case Field::BattleModel:
    case Field::BattlePalette:
        break;
    }
    return std::nullopt;
}

std::uint64_t SpriteOffset(const EditorState& state, int m) {
    return std::uint64_t{state.battleSpriteTableOffset} + kSpriteTablePart +
           2 * static_cast<std::uint64_t>(m);
}

std::uint64_t GoldOffset(int m) {
    return kGoldTable + 2 * static_cast<std::uint64_t>(m);
}

// The offset of a field's byte when m is a monster and the byte lies inside the image.
std::optional<std::uint32_t> FieldOffset(const EditorState& state, int m, Field field) {
    if (const auto place = RecordPlace(field)) {
        const auto record = RecordOffset(state, m);
        return record ? std::optional(*record + *place) : std::nullopt;
    }
    if (!IsMonster(m))
        return std::nullopt;
    const std::uint64_t offset = SpriteOffset(state, m) + (field == Field::BattlePalette ? 1 : 0);
    if (!BytesFit(state.image, offset, 1))
        return std::nullopt;
    return static_cast<std::uint32_t>(offset);
}

bool WriteRecordByte(EditorState& state, int m, std::uint32_t place, std::uint8_t value) {
    const auto record = RecordOffset(state, m);
    if (!record)
        return false;
    WriteImageByte(state.image, *record + place, value);
    return true;
}

} // namespace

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
    if (!record || !BytesFit(state.image, GoldOffset(m), 2) ||
        !BytesFit(state.image, SpriteOffset(state, m), 2))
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
    const std::uint64_t gold = GoldOffset(m);
    r.gold = static_cast<std::uint16_t>(image[gold] * 256 + image[gold + 1]);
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
    if (!IsMonster(m) || !BytesFit(state.image, GoldOffset(m), 2))
        return false;
    const std::array<std::uint8_t, 2> bytes{static_cast<std::uint8_t>(gold / 256),
                                            static_cast<std::uint8_t>(gold % 256)};
    WriteImage(state.image, GoldOffset(m), bytes);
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
