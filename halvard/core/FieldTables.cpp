#include "FieldTables.h"

#include "ClassRecord.h"
#include "CombatEncodings.h"
#include "InputHelpers.h"
#include "InventoryItems.h"
#include "ItemRecord.h"
#include "LevelCaps.h"
#include "MonsterRecord.h"
#include "NameLists.h"
#include "RecordFields.h"
#include "Specials.h"
#include "SpellRecord.h"
#include "StartData.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

#include <NumberText.h>
#include <Offsets.h>
#include <TableFileReader.h>
#include <TableFiles.h>

namespace halvard::fields {

namespace {

// ---- Places

// How many bytes the place spans from its offset (a twin's second byte aside).
std::uint32_t Span(const Place& place) {
    switch (place.width) {
    case Width::Word:
        return 2;
    case Width::Bytes:
        return place.count;
    default:
        return 1;
    }
}

// The largest value the place's bits can hold.
std::uint32_t WidthLimit(const Place& place) {
    switch (place.width) {
    case Width::Word:
        return 0xFFFF;
    case Width::Bits:
        return place.mask >> std::countr_zero(place.mask);
    case Width::Bytes:
        return place.count >= 4 ? UINT32_MAX : (1u << (8 * place.count)) - 1;
    default:
        return 0xFF;
    }
}

// The highest value a field takes: its maximum less the values kept in reserve.
std::uint32_t Highest(const Accepts& accepts) {
    return accepts.maximum - std::min(accepts.reserve, accepts.maximum);
}

// ---- Building the tables

Place At(ByteField field) {
    return {.width = Width::Byte, .offset = field.offset};
}

Place At(WordField field) {
    return {.width = Width::Word, .offset = field.offset};
}

Place At(TwinByteField field) {
    return {.width = Width::TwinByte, .offset = field.offset, .twin = field.twin};
}

Place Bits(std::uint32_t offset, std::uint8_t mask) {
    return {.width = Width::Bits, .offset = offset, .mask = mask};
}

// A field that accepts 0 to `maximum`, or every value its width holds.
Field MakeField(const QString& name, Place place, Encoding encoding, List list,
                std::optional<std::uint32_t> maximum, Columns columns) {
    Field field;
    field.name = name;
    field.place = place;
    field.encoding = encoding;
    field.list = list;
    field.accepts.maximum = maximum.value_or(WidthLimit(place));
    field.columns = columns;
    return field;
}

Field NumberField(const QString& name, Place place,
                  std::optional<std::uint32_t> maximum = std::nullopt) {
    return MakeField(name, place, Encoding::Number, List::None, maximum, Columns::Value);
}

// A number kept only for reading: its cell is "<name> (raw)".
Field RawField(const QString& name, Place place) {
    return MakeField(name, place, Encoding::Number, List::None, std::nullopt, Columns::Raw);
}

// A value shown as the editors show it (an entry of `list`, ticked boxes) beside its stored
// number.
Field ListField(const QString& name, Place place, Encoding encoding, List list) {
    return MakeField(name, place, encoding, list, std::nullopt, Columns::ValueAndRaw);
}

// The attack chances byte as its three option groups, then the byte itself.
void AddAttackChances(std::vector<Field>& fields, std::uint32_t offset) {
    const struct {
        const char* name;
        std::uint8_t mask;
        Encoding encoding;
        std::uint32_t options;
    } groups[] = {
        {"Counter attack chance", 0xC0, Encoding::Chance, kChanceOptionCount},
        {"Double attack chance", 0x30, Encoding::Chance, kChanceOptionCount},
        {"Critical attack", 0x0F, Encoding::Critical, kCriticalOptionCount},
    };
    for (const auto& group : groups) {
        fields.push_back(MakeField(group.name, Bits(offset, group.mask), group.encoding, List::None,
                                   group.options - 1, Columns::Value));
    }
    fields.push_back(RawField(QStringLiteral("Attack chances"), At(ByteField{offset})));
}

// A field kept in a table of its own, its entry for record `number` where `apart` finds it.
Field Apart(Field field, Locator apart) {
    field.apart = apart;
    return field;
}

Field ResistanceField(std::uint32_t offset) {
    return ListField(QStringLiteral("Resistance"), At(ByteField{offset}), Encoding::Resistance,
                     List::None);
}

// A table with a row per record of `recordSize` bytes.
RecordTable RecordsTable(const QString& fileName, const QString& numberColumn,
                         std::uint32_t recordSize) {
    RecordTable table;
    table.fileName = fileName;
    table.numberColumn = numberColumn;
    table.recordSize = recordSize;
    return table;
}

// A table with a row per field, each at a fixed offset of the image: they all belong to record 0.
RecordTable FixedFieldsTable(const QString& fileName, const QString& numberColumn,
                             const QString& valueColumn) {
    RecordTable table;
    table.fileName = fileName;
    table.numberColumn = numberColumn;
    table.rows = Rows::PerField;
    table.valueColumn = valueColumn;
    table.count = [](const EditorState&) { return 1; };
    table.locate = [](const EditorState&, int) { return std::optional<std::uint32_t>(0); };
    return table;
}

QString Numbered(const char* name, int slot) {
    return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(slot + 1);
}

// ---- Reading values as the editors show them

const CodeList& Codes(const EditorState& state, List list) {
    static const CodeList none;
    switch (list) {
    case List::ItemTypes:
        return state.lists.itemTypeCodes;
    case List::Spells:
        return state.lists.spellCodes;
    case List::Attributes:
        return state.lists.attributeCodes;
    case List::MoveTypes:
        return state.lists.moveCodes;
    case List::SpellTypes:
        return state.lists.spellTypes;
    case List::StoreItems:
        return state.lists.itemCodes;
    case List::StatGrowths:
        return state.lists.statGrowthCodes;
    default:
        return none;
    }
}

// The names of a list, the whole spell, hero and monster table for its list.
const QStringList& Names(const EditorState& state, List list) {
    static const QStringList none;
    switch (list) {
    case List::Classes:
        return state.lists.classNames;
    case List::Items:
        return state.lists.itemNames;
    case List::SpellHeroMonsterNames:
        return state.spellHeroMonsterNames.names;
    default:
        return none;
    }
}

QString ResistanceText(std::uint8_t mask) {
    const ResistanceTicks ticks = DecodeResistanceMask(mask);
    QStringList ticked;
    for (std::size_t k = 0; k < kResistanceBoxes.size(); ++k) {
        if (ticks[k])
            ticked.append(QString::fromLatin1(kResistanceBoxes[k].caption));
    }
    return ticked.join(QStringLiteral("; "));
}

QString OtherResistanceText(std::uint8_t byte) {
    const monster::OtherResistance other = monster::DecodeOtherResistance(byte);
    QStringList ticked;
    if (other.minor)
        ticked.append(QStringLiteral("Minor"));
    if (other.major)
        ticked.append(QStringLiteral("Major"));
    return ticked.join(QStringLiteral("; "));
}

item::EquipBytes EquipBytesOf(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

QString EquipText(const EditorState& state, std::uint32_t value) {
    const item::EquipClasses classes =
        item::DecodeEquipFlags(EquipBytesOf(value), state.lists.equipFlags);
    QStringList names;
    for (int c = 0; c < item::kClassCount; ++c) {
        if (classes[static_cast<std::size_t>(c)])
            names.append(ListedName(state.lists.classNames, c));
    }
    return names.join(QStringLiteral("; "));
}

QString MonsterSpellText(const CodeList& spells, std::uint8_t code) {
    const int entry = monster::SpellEntry(spells, code);
    return entry < 0 ? QString() : spells[static_cast<std::size_t>(entry)].name;
}

bool PlaceFits(const RomImage& image, std::uint32_t start, const Place& place) {
    if (!BytesFit(image, std::uint64_t{start} + place.offset, Span(place)))
        return false;
    return place.width != Width::TwinByte || BytesFit(image, std::uint64_t{start} + place.twin, 1);
}

// Where record `number` starts, while it lies wholly inside the image.
std::optional<std::uint32_t> RecordStart(const EditorState& state, const RecordTable& table,
                                         int number) {
    if (number < 0 || number >= table.count(state))
        return std::nullopt;
    const auto record = table.locate(state, number);
    if (!record || !RecordFits(state.image, *record, table.recordSize))
        return std::nullopt;
    return record;
}

// Where the field's bytes are counted from for record `number`, which starts at `record`: its own
// table's entry, or the record; nothing when any of its bytes lies outside the image.
std::optional<std::uint32_t> FieldStart(const EditorState& state, const Field& field, int number,
                                        std::optional<std::uint32_t> record) {
    const auto start = field.apart ? field.apart(state, number) : record;
    if (!start || !PlaceFits(state.image, *start, field.place))
        return std::nullopt;
    return start;
}

std::uint32_t ReadPlace(const RomImage& image, std::uint32_t start, const Place& place) {
    switch (place.width) {
    case Width::Byte:
        return ReadField(image, start, ByteField{place.offset});
    case Width::Word:
        return ReadField(image, start, WordField{place.offset});
    case Width::Bits:
        return (ReadField(image, start, ByteField{place.offset}) & place.mask) >>
               std::countr_zero(place.mask);
    case Width::TwinByte:
        return ReadField(image, start, TwinByteField{place.offset, place.twin});
    case Width::Bytes: {
        std::uint32_t value = 0;
        for (std::uint32_t i = 0; i < place.count; ++i)
            value = value << 8 | ReadField(image, start, ByteField{place.offset + i});
        return value;
    }
    }
    return 0;
}

void WritePlace(RomImage& image, std::uint32_t start, const Place& place, std::uint32_t value) {
    switch (place.width) {
    case Width::Byte:
        WriteField(image, start, ByteField{place.offset}, static_cast<std::uint8_t>(value));
        break;
    case Width::Word:
        WriteField(image, start, WordField{place.offset}, static_cast<std::uint16_t>(value));
        break;
    case Width::Bits: {
        const std::uint8_t byte = ReadField(image, start, ByteField{place.offset});
        const auto bits = static_cast<std::uint8_t>(value << std::countr_zero(place.mask));
        WriteField(image, start, ByteField{place.offset},
                   static_cast<std::uint8_t>((byte & ~place.mask) | (bits & place.mask)));
        break;
    }
    case Width::TwinByte:
        WriteField(image, start, TwinByteField{place.offset, place.twin},
                   static_cast<std::uint8_t>(value));
        break;
    case Width::Bytes: {
        std::array<std::uint8_t, 4> bytes{};
        for (std::uint32_t i = 0; i < place.count; ++i)
            bytes[i] = static_cast<std::uint8_t>(value >> (8 * (place.count - 1 - i)));
        WriteImage(image, std::size_t{start} + place.offset,
                   std::span<const std::uint8_t>(bytes.data(), place.count));
        break;
    }
    }
}

// ---- Rows

// A table with a row per field has a column of stored numbers when its fields have one: then
// every row has that cell, so that all rows are as long as the header.
bool FieldRowsHaveRaw(const RecordTable& table) {
    return std::any_of(table.fields.begin(), table.fields.end(),
                       [](const Field& field) { return field.columns != Columns::Value; });
}

// The row of record `number`; nothing when any of its fields lies outside the image.
std::optional<QStringList> RecordRow(const EditorState& state, const RecordTable& table,
                                     int number) {
    // The record is found once for all its fields.
    const auto record = RecordStart(state, table, number);
    if (!record)
        return std::nullopt;
    std::vector<std::uint32_t> values;
    values.reserve(table.fields.size());
    for (const Field& field : table.fields) {
        const auto start = FieldStart(state, field, number, record);
        if (!start)
            return std::nullopt;
        values.push_back(ReadPlace(state.image, *start, field.place));
    }
    QStringList row;
    row.reserve(2 + 2 * static_cast<qsizetype>(values.size()));
    row << tablefiles::NumberText(number) << table.recordName(state, number);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const Field& field = table.fields[k];
        if (field.columns != Columns::Raw)
            row.append(ValueText(state, field, values[k]));
        if (field.columns != Columns::Value)
            row.append(RawText(field, values[k]));
    }
    return row;
}

// One row per field of record 0: its number, its name, its value and, where the fields have
// one, its stored number.
std::vector<QStringList> FieldRows(const EditorState& state, const RecordTable& table) {
    std::vector<QStringList> rows;
    for (std::size_t k = 0; k < table.fields.size(); ++k) {
        const Field& field = table.fields[k];
        const auto value = ReadValue(state, table, field, 0);
        if (!value)
            continue;
        QStringList row{QString::number(k), field.name, ValueText(state, field, *value)};
        if (FieldRowsHaveRaw(table))
            row.append(RawText(field, *value));
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// ---- The tables

const RecordTable& Items() {
    static const RecordTable table = [] {
        RecordTable t =
            RecordsTable(QStringLiteral("items.csv"), QStringLiteral("Item"), item::kRecordSize);
        t.count = [](const EditorState& state) {
            return static_cast<int>(state.itemOffsets.size());
        };
        t.locate = item::RecordOffset;
        t.recordName = [](const EditorState& state, int i) {
            return ListedName(state.lists.itemNames, i);
        };
        t.fields = {
            ListField("Type", At(item::kType), Encoding::Code, List::ItemTypes),
            ListField("Spell", At(item::kSpell), Encoding::Code, List::Spells),
            NumberField("Value", At(item::kValue)),
            NumberField("Max range", At(item::kMaxRange), item::kMaxRangeValue),
            NumberField("Min range", At(item::kMinRange), item::kMaxRangeValue),
            ListField("Attribute 1", At(item::kAttributeCode1), Encoding::Code, List::Attributes),
            NumberField("Attribute 1 amount", At(item::kAttribute1)),
            ListField("Attribute 2", At(item::kAttributeCode2), Encoding::Code, List::Attributes),
            NumberField("Attribute 2 amount", At(item::kAttribute2)),
            ListField("Equip", {.width = Width::Bytes, .offset = item::kEquipFlags, .count = 4},
                      Encoding::EquipClasses, List::Classes),
        };
        return t;
    }();
    return table;
}

const RecordTable& Spells() {
    static const RecordTable table = [] {
        RecordTable t = RecordsTable(QStringLiteral("spells.csv"), QStringLiteral("Record"),
                                     rom::kSpellRecordSize);
        t.count = [](const EditorState&) { return kSpellRecordCount; };
        t.locate = [](const EditorState& state, int r) -> std::optional<std::uint32_t> {
            if (r < 0 || r >= kSpellRecordCount)
                return std::nullopt;
            return SpellRecordOffset(state, r);
        };
        // A spell record is named by its code.
        t.recordName = [](const EditorState& state, int r) {
            return SpellCodeName(state.lists.spellCodes, state.image[SpellRecordOffset(state, r)]);
        };
        t.fields = {
            RawField("Code", At(kSpellCode)),
            NumberField("MP cost", At(kSpellMpCost)),
            NumberField("Animation", At(kSpellAnimation)),
            ListField("Type", At(kSpellType), Encoding::Code, List::SpellTypes),
            NumberField("Max range", At(kSpellMaxRange), kMaxSpellRange),
            NumberField("Min range", At(kSpellMinRange), kMaxSpellRange),
            NumberField("Area of effect", At(kSpellAreaOfEffect), kMaxSpellRange),
            NumberField("Effect", At(kSpellEffect)),
        };
        return t;
    }();
    return table;
}

const RecordTable& Classes() {
    static const RecordTable table = [] {
        RecordTable t = RecordsTable(QStringLiteral("classes.csv"), QStringLiteral("Class"),
                                     rom::kClassRecordSize);
        t.count = [](const EditorState&) { return classes::kRecordCount; };
        t.locate = classes::RecordOffset;
        t.recordName = [](const EditorState& state, int c) {
            return ListedName(state.lists.classNames, c);
        };
        t.fields = {
            NumberField("Move", At(classes::kMove)),
            ListField("Move type", At(classes::kMoveType), Encoding::Code, List::MoveTypes),
            NumberField("Other resistance", At(classes::kOtherResistance)),
            ResistanceField(classes::kResistance.offset),
        };
        AddAttackChances(t.fields, classes::kAttackChances.offset);
        return t;
    }();
    return table;
}

const RecordTable& Monsters() {
    static const RecordTable table = [] {
        using namespace monster;
        RecordTable t = RecordsTable(QStringLiteral("monsters.csv"), QStringLiteral("Monster"),
                                     rom::kMonsterRecordSize);
        t.count = [](const EditorState&) { return kRecordCount; };
        t.locate = RecordOffset;
        t.recordName = [](const EditorState& state, int m) {
            return ListedName(state.lists.monsterNames, m);
        };
        // The hit points are one big-endian word; the window edits its two bytes apart.
        t.fields = {
            NumberField("Level", At(kLevel)),
            NumberField("HP", At(WordField{kHitPointsHigh.offset})),
            RawField("HP high", At(kHitPointsHigh)),
            RawField("HP low", At(kHitPointsLow)),
            NumberField("MP", At(kMagicPoints)),
            NumberField("Attack", At(kAttack)),
            NumberField("Defense", At(kDefense)),
            NumberField("Agility", At(kAgility)),
            NumberField("Move", At(kMove)),
            NumberField("Spell power", At(kSpellPower)),
            Apart(NumberField("Gold", At(kGold)),
                  [](const EditorState&, int m) { return GoldOffset(m); }),
            ListField("Move type", At(kMoveType), Encoding::Code, List::MoveTypes),
            ListField("Other resistance", At(kOtherResistance), Encoding::OtherResistance,
                      List::None),
            ResistanceField(kResistance.offset),
        };
        AddAttackChances(t.fields, kAttackChances.offset);
        for (int k = 0; k < kItemSlots; ++k) {
            t.fields.push_back(ListField(Numbered("Item", k),
                                         At(ByteField{kFirstItem + 2 * static_cast<unsigned>(k)}),
                                         Encoding::InventoryItem, List::Items));
        }
        for (int k = 0; k < kSpellSlots; ++k) {
            t.fields.push_back(ListField(Numbered("Spell", k),
                                         At(ByteField{kFirstSpell + static_cast<unsigned>(k)}),
                                         Encoding::MonsterSpell, List::Spells));
        }
        t.fields.push_back(Apart(NumberField("Battle model", At(kBattleModel)), SpriteOffset));
        t.fields.push_back(Apart(NumberField("Battle palette", At(kBattlePalette)), SpriteOffset));
        return t;
    }();
    return table;
}

const RecordTable& StartData() {
    static const RecordTable table = [] {
        RecordTable t = RecordsTable(QStringLiteral("start-data.csv"), QStringLiteral("Character"),
                                     rom::kStartRecordSize);
        // The window lists the characters that have a hero name.
        t.count = [](const EditorState& state) {
            return std::min<int>(startdata::kRecordCount, state.lists.heroNames.size());
        };
        t.locate = startdata::RecordOffset;
        t.recordName = [](const EditorState& state, int c) { return state.lists.heroNames[c]; };
        t.fields = {
            ListField("Class", At(ByteField{startdata::kClass}), Encoding::Position, List::Classes),
            NumberField("Level", At(ByteField{startdata::kLevel})),
        };
        for (int k = 0; k < startdata::kItemSlots; ++k) {
            t.fields.push_back(ListField(
                Numbered("Item", k), At(ByteField{startdata::kItems + static_cast<unsigned>(k)}),
                Encoding::InventoryItem, List::Items));
        }
        return t;
    }();
    return table;
}

const RecordTable& LevelCaps() {
    static const RecordTable table = [] {
        RecordTable t = FixedFieldsTable(QStringLiteral("level-caps.csv"), QStringLiteral("Cap"),
                                         QStringLiteral("Level"));
        t.fields = {
            NumberField("Max level", At(levels::kMaxLevel)),
            NumberField("Max level promoted", At(levels::kMaxLevelPromoted)),
            NumberField("Promotion level", At(levels::kPromotionLevel)),
        };
        return t;
    }();
    return table;
}

const RecordTable& Specials() {
    static const RecordTable table = [] {
        RecordTable t = FixedFieldsTable(QStringLiteral("specials.csv"), QStringLiteral("Byte"),
                                         QStringLiteral("Value"));
        const auto at = [](SpecialByte field) { return At(ByteField{SpecialOffset(field)}); };
        const auto number = [&](const char* name, SpecialByte field) {
            Field shown = NumberField(name, at(field));
            shown.columns = Columns::ValueAndRaw;
            return shown;
        };
        t.fields = {
            ListField("Breath owner", at(SpecialByte::BreathOwner), Encoding::Position,
                      List::SpellHeroMonsterNames),
            number("Breath chance", SpecialByte::BreathChance),
            number("Breath level 2", SpecialByte::BreathLevel2),
            number("Breath level 3", SpecialByte::BreathLevel3),
            number("Breath level 4", SpecialByte::BreathLevel4),
            ListField("Basic spell", at(SpecialByte::BasicSpell), Encoding::Code, List::Spells),
            number("Spell power", SpecialByte::Spellpower),
            number("Super attack", SpecialByte::SuperAttack),
            number("Curse chance", SpecialByte::CurseChance),
            number("Stun chance", SpecialByte::StunChance),
            ListField("One weapon only", at(SpecialByte::WeaponSwitch), Encoding::WeaponSwitch,
                      List::None),
        };
        return t;
    }();
    return table;
}

std::vector<const RecordTable*> AllTables() {
    return {&Items(), &Spells(), &Classes(), &Monsters(), &StartData(), &LevelCaps(), &Specials()};
}

const Field& FieldNamed(const RecordTable& table, const QString& name) {
    for (const Field& field : table.fields) {
        if (field.name == name)
            return field;
    }
    throw std::logic_error("no field " + name.toStdString() + " in " +
                           table.fileName.toStdString());
}

// ---- Fields

std::optional<std::uint32_t> FieldOffset(const EditorState& state, const RecordTable& table,
                                         const Field& field, int number) {
    if (number < 0 || number >= table.count(state))
        return std::nullopt;
    const auto record = field.apart ? std::nullopt : RecordStart(state, table, number);
    const auto start = FieldStart(state, field, number, record);
    if (!start)
        return std::nullopt;
    return *start + field.place.offset;
}

std::optional<std::uint32_t> ReadValue(const EditorState& state, const RecordTable& table,
                                       const Field& field, int number) {
    const auto offset = FieldOffset(state, table, field, number);
    if (!offset)
        return std::nullopt;
    return ReadPlace(state.image, *offset - field.place.offset, field.place);
}

bool WriteValue(EditorState& state, const RecordTable& table, const Field& field, int number,
                std::uint32_t value) {
    const auto offset = FieldOffset(state, table, field, number);
    if (!offset || value > WidthLimit(field.place) || value < field.accepts.minimum ||
        value > Highest(field.accepts))
        return false;
    WritePlace(state.image, *offset - field.place.offset, field.place, value);
    return true;
}

QString ValueText(const EditorState& state, const Field& field, std::uint32_t value) {
    const auto byte = static_cast<std::uint8_t>(value);
    switch (field.encoding) {
    case Encoding::Number:
        return tablefiles::NumberText(value);
    case Encoding::Code:
        return CodeName(Codes(state, field.list), byte);
    case Encoding::Position:
        return ListedName(Names(state, field.list), static_cast<int>(value));
    case Encoding::InventoryItem:
        return InventoryEntryText(Names(state, field.list), byte);
    case Encoding::MonsterSpell:
        return MonsterSpellText(Codes(state, field.list), byte);
    case Encoding::Resistance:
        return ResistanceText(byte);
    case Encoding::OtherResistance:
        return OtherResistanceText(byte);
    case Encoding::EquipClasses:
        return EquipText(state, value);
    case Encoding::Chance:
        return ChanceCaption(static_cast<int>(value));
    case Encoding::Critical:
        return CriticalKindText(static_cast<int>(value));
    case Encoding::WeaponSwitch:
        return value == kWeaponSwitchOn ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    return {};
}

std::vector<bool> Ticks(const EditorState& state, const Field& field, std::uint32_t value) {
    const auto byte = static_cast<std::uint8_t>(value);
    switch (field.encoding) {
    case Encoding::Resistance: {
        const ResistanceTicks ticks = DecodeResistanceMask(byte);
        return std::vector<bool>(ticks.begin(), ticks.end());
    }
    case Encoding::OtherResistance: {
        const monster::OtherResistance other = monster::DecodeOtherResistance(byte);
        return {other.minor, other.major};
    }
    case Encoding::EquipClasses: {
        const item::EquipClasses classes =
            item::DecodeEquipFlags(EquipBytesOf(value), state.lists.equipFlags);
        return std::vector<bool>(classes.begin(), classes.end());
    }
    case Encoding::WeaponSwitch:
        return {value == kWeaponSwitchOn};
    default:
        return {value != 0};
    }
}

std::uint32_t TickedValue(const EditorState& state, const Field& field,
                          const std::vector<bool>& ticks) {
    const auto ticked = [&ticks](std::size_t k) { return k < ticks.size() && ticks[k]; };
    switch (field.encoding) {
    case Encoding::Resistance: {
        ResistanceTicks boxes{};
        for (std::size_t k = 0; k < boxes.size(); ++k)
            boxes[k] = ticked(k);
        return EncodeResistanceMask(boxes);
    }
    case Encoding::OtherResistance:
        return monster::EncodeOtherResistance({ticked(0), ticked(1)});
    case Encoding::EquipClasses: {
        item::EquipClasses classes{};
        for (std::size_t k = 0; k < classes.size(); ++k)
            classes[k] = ticked(k);
        const item::EquipBytes bytes = item::EncodeEquipFlags(classes, state.lists.equipFlags);
        return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
               std::uint32_t{bytes[2]} << 8 | bytes[3];
    }
    case Encoding::WeaponSwitch:
        return ticked(0) ? kWeaponSwitchOn : kWeaponSwitchOff;
    default:
        return ticked(0) ? 1 : 0;
    }
}

QString RawText(const Field& field, std::uint32_t value) {
    if (field.place.width != Width::Bytes)
        return tablefiles::NumberText(value);
    // Each byte on its own: "3 0 32 1".
    QString bytes;
    for (std::uint32_t i = field.place.count; i-- > 0;) {
        bytes += tablefiles::NumberText((value >> (8 * i)) & 0xFF);
        if (i > 0)
            bytes += u' ';
    }
    return bytes;
}

// What an entry of a list is.
QString ListEntryText(List list) {
    switch (list) {
    case List::ItemTypes:
        return QStringLiteral("an item type");
    case List::Spells:
        return QStringLiteral("a spell");
    case List::Attributes:
        return QStringLiteral("an attribute");
    case List::MoveTypes:
        return QStringLiteral("a move type");
    case List::SpellTypes:
        return QStringLiteral("a spell type");
    case List::Classes:
        return QStringLiteral("a class");
    case List::Items:
    case List::StoreItems:
        return QStringLiteral("an item");
    case List::SpellHeroMonsterNames:
        return QStringLiteral("a spell, hero or monster name");
    case List::StatGrowths:
        return QStringLiteral("a stat growth");
    case List::None:
        break;
    }
    return QStringLiteral("an entry of its list");
}

// What a field takes, as its window checks it.
QString AcceptsText(const Field& field) {
    switch (field.encoding) {
    case Encoding::Number:
        return QStringLiteral("%1 to %2").arg(field.accepts.minimum).arg(Highest(field.accepts));
    case Encoding::Code:
    case Encoding::Position:
    case Encoding::InventoryItem:
    case Encoding::MonsterSpell:
        return ListEntryText(field.list);
    case Encoding::Chance:
    case Encoding::Critical:
        return QStringLiteral("one of its options");
    default:
        return QStringLiteral("ticked or cleared");
    }
}

QString FieldTip(const EditorState& state, const RecordTable& table, const Field& field,
                 int number) {
    const auto offset = FieldOffset(state, table, field, number);
    if (!offset)
        return QStringLiteral("%1: %2").arg(field.name, AcceptsText(field));
    return QStringLiteral("%1: %2, %3")
        .arg(field.name, recordkit::HexOffset(*offset), AcceptsText(field));
}

QStringList HeaderCells(const RecordTable& table) {
    if (table.rows == Rows::PerField) {
        QStringList header{table.numberColumn, QStringLiteral("Name"), table.valueColumn};
        if (FieldRowsHaveRaw(table))
            header.append(table.valueColumn + QStringLiteral(" (raw)"));
        return header;
    }
    QStringList header{table.numberColumn, QStringLiteral("Name")};
    for (const Field& field : table.fields) {
        if (field.columns != Columns::Raw)
            header.append(field.name);
        if (field.columns != Columns::Value)
            header.append(field.name + QStringLiteral(" (raw)"));
    }
    return header;
}

std::vector<QStringList> TableRows(const EditorState& state, const RecordTable& table) {
    if (table.rows == Rows::PerField)
        return FieldRows(state, table);
    std::vector<QStringList> rows;
    const int count = table.count(state);
    for (int number = 0; number < count; ++number) {
        if (auto row = RecordRow(state, table, number))
            rows.push_back(std::move(*row));
    }
    return rows;
}

} // namespace halvard::fields

// ---- Reading cells back

namespace halvard::fields {

namespace {

using tablefiles::Quoted;

CellValue Refuse(const QString& reason) {
    return {0, reason};
}

// Digits only: a code, a list position or a record number given as such.
std::optional<std::uint32_t> PlainNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 9 ||
        !std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return trimmed.toUInt();
}

// The captions of ticked boxes, separated by ";" as ValueText joins them.
QStringList Parts(const QString& text) {
    QStringList parts;
    for (const QString& part : text.split(u';')) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts;
}

// One value among those that bear the text: refused when none or several do.
CellValue OnlyOne(const std::vector<std::uint32_t>& matches, const QString& text,
                  const QString& what) {
    std::vector<std::uint32_t> distinct = matches;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.empty())
        return Refuse(QStringLiteral("%1 is not %2").arg(Quoted(text), what));
    if (distinct.size() > 1)
        return Refuse(QStringLiteral("%1 names %2 entries; give the number of the one meant")
                          .arg(Quoted(text))
                          .arg(distinct.size()));
    return {distinct.front(), {}};
}

// An entry of a code list by its name, or by its code.
CellValue CodeFromText(const CodeList& codes, const QString& text, const QString& what) {
    const auto number = PlainNumber(text);
    std::vector<std::uint32_t> matches;
    for (const CodeEntry& entry : codes) {
        if (number ? entry.code == *number : entry.name == text)
            matches.push_back(entry.code);
    }
    return OnlyOne(matches, text, what);
}

// An entry of a name list by its name, or by its position.
CellValue PositionFromText(const QStringList& names, const QString& text, const QString& what) {
    const auto number = PlainNumber(text);
    std::vector<std::uint32_t> matches;
    for (qsizetype n = 0; n < names.size(); ++n) {
        if (number ? n == *number : names[n] == text)
            matches.push_back(static_cast<std::uint32_t>(n));
    }
    return OnlyOne(matches, text, what);
}

CellValue NumberFromText(const Field& field, const QString& text) {
    const std::uint32_t highest = std::min(Highest(field.accepts), WidthLimit(field.place));
    if (const auto number = recordkit::WholeNumberIn(text, field.accepts.minimum, highest))
        return {static_cast<std::uint32_t>(*number), {}};
    return Refuse(QStringLiteral("%1 is not a number from %2 to %3")
                      .arg(Quoted(text))
                      .arg(field.accepts.minimum)
                      .arg(highest));
}

// An item's name, followed by " (Equipped)" for an item worn.
CellValue InventoryFromText(const QStringList& itemNames, const QString& text) {
    static const QString equippedMark = QStringLiteral(" (Equipped)");
    const bool equipped = text.endsWith(equippedMark);
    const QString name = equipped ? text.chopped(equippedMark.size()) : text;
    const CellValue item =
        PositionFromText(itemNames.mid(0, kEquippedBit), name, ListEntryText(List::Items));
    if (!item.refusal.isEmpty())
        return item;
    const auto code = static_cast<std::uint8_t>(item.value);
    if (equipped && !CanBeEquipped(code))
        return Refuse(QStringLiteral("item %1 (%2) cannot be marked equipped")
                          .arg(QString::number(code), Quoted(name)));
    return {EncodeInventoryByte(code, equipped), {}};
}

// The first spell of the list with the name, as the window's list picks it, or a spell's code.
CellValue MonsterSpellFromText(const CodeList& spells, const QString& text) {
    return CodeFromText(spells, text, ListEntryText(List::Spells));
}

CellValue ResistanceFromText(const QString& text) {
    ResistanceTicks ticks{};
    for (const QString& part : Parts(text)) {
        const auto box = std::find_if(
            kResistanceBoxes.begin(), kResistanceBoxes.end(),
            [&part](const ResistanceBox& b) { return part == QLatin1String(b.caption); });
        if (box == kResistanceBoxes.end())
            return Refuse(QStringLiteral("%1 is not a resistance box (\"25% Wind\" to \"50% "
                                         "Fire\")")
                              .arg(Quoted(part)));
        ticks[static_cast<std::size_t>(box - kResistanceBoxes.begin())] = true;
    }
    return {EncodeResistanceMask(ticks), {}};
}

CellValue OtherResistanceFromText(const QString& text) {
    monster::OtherResistance other;
    for (const QString& part : Parts(text)) {
        if (part == QLatin1String("Minor"))
            other.minor = true;
        else if (part == QLatin1String("Major"))
            other.major = true;
        else
            return Refuse(QStringLiteral("%1 is not \"Minor\" or \"Major\"").arg(Quoted(part)));
    }
    return {monster::EncodeOtherResistance(other), {}};
}

CellValue EquipFromText(const EditorState& state, const QString& text) {
    item::EquipClasses classes{};
    for (const QString& part : Parts(text)) {
        std::vector<std::uint32_t> matches;
        for (int c = 0; c < item::kClassCount; ++c) {
            if (ListedName(state.lists.classNames, c) == part)
                matches.push_back(static_cast<std::uint32_t>(c));
        }
        if (matches.size() > 1)
            return Refuse(QStringLiteral("%1 names %2 classes; the equip flags cannot tell them "
                                         "apart here")
                              .arg(Quoted(part))
                              .arg(matches.size()));
        if (matches.empty())
            return Refuse(QStringLiteral("%1 is not a class").arg(Quoted(part)));
        classes[matches.front()] = true;
    }
    const item::EquipBytes bytes = item::EncodeEquipFlags(classes, state.lists.equipFlags);
    return {std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                std::uint32_t{bytes[2]} << 8 | bytes[3],
            {}};
}

CellValue ChanceFromText(const QString& text) {
    for (int option = 0; option < kChanceOptionCount; ++option) {
        if (ChanceCaption(option) == text)
            return {static_cast<std::uint32_t>(option), {}};
    }
    return Refuse(
        QStringLiteral("%1 is not a chance (\"1 / 32\", \"1 / 16\", \"1 / 8\" or \"1 / 4\")")
            .arg(Quoted(text)));
}

CellValue CriticalFromText(const QString& text) {
    if (const auto kind = CriticalKindOf(text))
        return {static_cast<std::uint32_t>(*kind), {}};
    return Refuse(QStringLiteral("%1 is not a critical attack option (such as %2 or %3)")
                      .arg(Quoted(text), Quoted(CriticalKindText(0)), Quoted(CriticalKindText(9))));
}

CellValue WeaponSwitchFromText(const QString& text) {
    if (text == QLatin1String("Yes"))
        return {kWeaponSwitchOn, {}};
    if (text == QLatin1String("No"))
        return {kWeaponSwitchOff, {}};
    return Refuse(QStringLiteral("%1 is not \"Yes\" or \"No\"").arg(Quoted(text)));
}

} // namespace

CellValue ValueFromText(const EditorState& state, const Field& field, const QString& text) {
    switch (field.encoding) {
    case Encoding::Number:
        return NumberFromText(field, text);
    case Encoding::Code:
        return CodeFromText(Codes(state, field.list), text, ListEntryText(field.list));
    case Encoding::Position:
        return PositionFromText(Names(state, field.list), text, ListEntryText(field.list));
    case Encoding::InventoryItem:
        return InventoryFromText(Names(state, field.list), text);
    case Encoding::MonsterSpell:
        return MonsterSpellFromText(Codes(state, field.list), text);
    case Encoding::Resistance:
        return ResistanceFromText(text);
    case Encoding::OtherResistance:
        return OtherResistanceFromText(text);
    case Encoding::EquipClasses:
        return EquipFromText(state, text);
    case Encoding::Chance:
        return ChanceFromText(text);
    case Encoding::Critical:
        return CriticalFromText(text);
    case Encoding::WeaponSwitch:
        return WeaponSwitchFromText(text);
    }
    return Refuse(QStringLiteral("%1 cannot be read").arg(Quoted(text)));
}

} // namespace halvard::fields
