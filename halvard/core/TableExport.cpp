#include "TableExport.h"

#include "ClassRecord.h"
#include "CombatEncodings.h"
#include "InventoryItems.h"
#include "ItemRecord.h"
#include "LevelCaps.h"
#include "MonsterRecord.h"
#include "NameLists.h"
#include "OpenSave.h"
#include "Promotions.h"
#include "Shops.h"
#include "Specials.h"
#include "SpellRecord.h"
#include "StartData.h"
#include "StatBlockRecord.h"

#include <Csv.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <string>

namespace halvard {

namespace {

QString Number(int value) {
    return QString::number(value);
}

QString YesNo(bool value) {
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Several stored values in one cell: "3 0 32 1".
template <typename Range> QString Numbers(const Range& values) {
    QStringList texts;
    for (auto value : values)
        texts.append(Number(value));
    return texts.join(QLatin1Char(' '));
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

// Counter, double and critical chance as the option groups show them, then the byte.
QStringList AttackChanceCells(std::uint8_t byte) {
    const AttackChances chances = DecodeAttackChances(byte);
    return {ChanceCaption(chances.counter), ChanceCaption(chances.doubleAttack),
            CriticalCaption(chances.critical), Number(byte)};
}

const QStringList kAttackChanceColumns = {
    QStringLiteral("Counter attack chance"), QStringLiteral("Double attack chance"),
    QStringLiteral("Critical attack"), QStringLiteral("Attack chances (raw)")};

QString ListedSpell(const CodeList& spells, std::uint8_t code) {
    const int entry = monster::SpellEntry(spells, code);
    return entry < 0 ? QString() : spells[static_cast<std::size_t>(entry)].name;
}

ExportTable Items(const EditorState& state) {
    const ReferenceLists& lists = state.lists;
    ExportTable table{
        QStringLiteral("items.csv"),
        {{"Item", "Name", "Type", "Type (raw)", "Spell", "Spell (raw)", "Value", "Max range",
          "Min range", "Attribute 1", "Attribute 1 (raw)", "Attribute 1 amount", "Attribute 2",
          "Attribute 2 (raw)", "Attribute 2 amount", "Equip", "Equip (raw)"}}};
    for (int i = 0; i < static_cast<int>(state.itemOffsets.size()); ++i) {
        const auto record = item::ReadItemRecord(state.image, *item::RecordOffset(state, i));
        if (!record)
            continue;
        const item::EquipClasses classes =
            item::DecodeEquipFlags(record->equipFlags, lists.equipFlags);
        QStringList equip;
        for (int c = 0; c < item::kClassCount; ++c) {
            if (classes[static_cast<std::size_t>(c)])
                equip.append(ListedName(lists.classNames, c));
        }
        table.rows.push_back(
            {Number(i), ListedName(lists.itemNames, i), CodeName(lists.itemTypeCodes, record->type),
             Number(record->type), CodeName(lists.spellCodes, record->spell), Number(record->spell),
             Number(record->value), Number(record->maxRange), Number(record->minRange),
             CodeName(lists.attributeCodes, record->attributeCode1), Number(record->attributeCode1),
             Number(record->attribute1), CodeName(lists.attributeCodes, record->attributeCode2),
             Number(record->attributeCode2), Number(record->attribute2),
             equip.join(QStringLiteral("; ")), Numbers(record->equipFlags)});
    }
    return table;
}

ExportTable Spells(const EditorState& state) {
    const ReferenceLists& lists = state.lists;
    ExportTable table{QStringLiteral("spells.csv"),
                      {{"Record", "Name", "Code (raw)", "MP cost", "Animation", "Type",
                        "Type (raw)", "Max range", "Min range", "Area of effect", "Effect"}}};
    for (int r = 0; r < kSpellRecordCount; ++r) {
        const auto spell = ReadSpellRecord(state.image, SpellRecordOffset(state, r));
        if (!spell)
            continue;
        table.rows.push_back({Number(r), SpellCodeName(lists.spellCodes, spell->code),
                              Number(spell->code), Number(spell->mpCost), Number(spell->animation),
                              CodeName(lists.spellTypes, spell->type), Number(spell->type),
                              Number(spell->maxRange), Number(spell->minRange),
                              Number(spell->areaOfEffect), Number(spell->effect)});
    }
    return table;
}

ExportTable Classes(const EditorState& state) {
    const ReferenceLists& lists = state.lists;
    ExportTable table{QStringLiteral("classes.csv"),
                      {QStringList{"Class", "Name", "Move", "Move type", "Move type (raw)",
                                   "Other resistance", "Resistance", "Resistance (raw)"} +
                       kAttackChanceColumns}};
    for (int c = 0; c < classes::kRecordCount; ++c) {
        const auto record = classes::ReadRecord(state, c);
        if (!record)
            continue;
        table.rows.push_back(
            QStringList{Number(c), ListedName(lists.classNames, c), Number(record->move),
                        CodeName(lists.moveCodes, record->moveType), Number(record->moveType),
                        Number(record->otherResistance), ResistanceText(record->resistance),
                        Number(record->resistance)} +
            AttackChanceCells(record->attackChances));
    }
    return table;
}

ExportTable Monsters(const EditorState& state) {
    const ReferenceLists& lists = state.lists;
    QStringList columns{"Monster",
                        "Name",
                        "Level",
                        "HP",
                        "HP high (raw)",
                        "HP low (raw)",
                        "MP",
                        "Attack",
                        "Defense",
                        "Agility",
                        "Move",
                        "Spell power",
                        "Gold",
                        "Move type",
                        "Move type (raw)",
                        "Other resistance",
                        "Other resistance (raw)",
                        "Resistance",
                        "Resistance (raw)"};
    columns += kAttackChanceColumns;
    for (int k = 1; k <= monster::kItemSlots; ++k)
        columns += {QStringLiteral("Item %1").arg(k), QStringLiteral("Item %1 (raw)").arg(k)};
    for (int k = 1; k <= monster::kSpellSlots; ++k)
        columns += {QStringLiteral("Spell %1").arg(k), QStringLiteral("Spell %1 (raw)").arg(k)};
    columns += {"Battle model", "Battle palette"};
    ExportTable table{QStringLiteral("monsters.csv"), {columns}};
    for (int m = 0; m < monster::kRecordCount; ++m) {
        const auto record = monster::ReadRecord(state, m);
        if (!record)
            continue;
        const monster::OtherResistance other =
            monster::DecodeOtherResistance(record->otherResistance);
        QStringList otherTicked;
        if (other.minor)
            otherTicked.append(QStringLiteral("Minor"));
        if (other.major)
            otherTicked.append(QStringLiteral("Major"));
        QStringList row{Number(m),
                        ListedName(lists.monsterNames, m),
                        Number(record->level),
                        Number(record->hitPointsHigh * 256 + record->hitPointsLow),
                        Number(record->hitPointsHigh),
                        Number(record->hitPointsLow),
                        Number(record->magicPoints),
                        Number(record->attack),
                        Number(record->defense),
                        Number(record->agility),
                        Number(record->move),
                        Number(record->spellPower),
                        Number(record->gold),
                        CodeName(lists.moveCodes, record->moveType),
                        Number(record->moveType),
                        otherTicked.join(QStringLiteral("; ")),
                        Number(record->otherResistance),
                        ResistanceText(record->resistance),
                        Number(record->resistance)};
        row += AttackChanceCells(record->attackChances);
        for (std::uint8_t byte : record->items)
            row += {InventoryEntryText(lists.itemNames, byte), Number(byte)};
        for (std::uint8_t code : record->spells)
            row += {ListedSpell(lists.spellCodes, code), Number(code)};
        row += {Number(record->battleModel), Number(record->battlePalette)};
        table.rows.push_back(row);
    }
    return table;
}

ExportTable StatBlocks(const EditorState& state) {
    const ReferenceLists& lists = state.lists;
    static const char* const kStatNames[] = {"HP", "MP", "ATK", "DEF", "AGI"};
    QStringList columns{"Block", "Name", "Class", "Class (raw)"};
    for (const char* stat : kStatNames) {
        const QString name = QString::fromLatin1(stat);
        columns += {name + QStringLiteral(" growth"), name + QStringLiteral(" growth (raw)"),
                    name + QStringLiteral(" base"), name + QStringLiteral(" level 30")};
    }
    columns +=
        {"Uses base class spells", "Spells", "Spells (raw)", "Battle model", "Battle palette"};
    ExportTable table{QStringLiteral("stat-blocks.csv"), {columns}};
    const QStringList labels = statblock::StatBlockLabels(state);
    for (unsigned n = 0; n < state.statBlockCount; ++n) {
        const auto at = statblock::LocateStatBlock(state, n);
        if (!at)
            continue;
        const statblock::StatBlockFields block = statblock::ReadStatBlock(state.image, *at);
        QStringList row{Number(static_cast<int>(n)), labels.value(static_cast<qsizetype>(n)),
                        ListedName(lists.classNames, block.classCode), Number(block.classCode)};
        for (const statblock::StatValues& stat : block.stats) {
            row += {CodeName(lists.statGrowthCodes, stat.growth), Number(stat.growth),
                    Number(stat.base), Number(stat.projected)};
        }
        QStringList spells;
        QStringList raw;
        for (const statblock::SpellPair& pair : block.spells) {
            const auto entry = statblock::SpellListPosition(lists.spellCodes, pair.spell);
            spells.append(QStringLiteral("%1: %2")
                              .arg(pair.level)
                              .arg(entry ? lists.spellCodes[*entry].name : QString()));
            raw.append(QStringLiteral("%1:%2").arg(pair.level).arg(pair.spell));
        }
        row += {YesNo(block.usesBaseClassList()), spells.join(QStringLiteral("; ")),
                raw.join(QLatin1Char(' ')), Number(block.battleModel), Number(block.battlePalette)};
        table.rows.push_back(row);
    }
    return table;
}

ExportTable StartData(const EditorState& state) {
    const ReferenceLists& lists = state.lists;
    QStringList columns{"Character", "Name", "Class", "Class (raw)", "Level"};
    for (int k = 1; k <= startdata::kItemSlots; ++k)
        columns += {QStringLiteral("Item %1").arg(k), QStringLiteral("Item %1 (raw)").arg(k)};
    ExportTable table{QStringLiteral("start-data.csv"), {columns}};
    // The window lists the characters that have a hero name.
    const int count = std::min<int>(startdata::kRecordCount, lists.heroNames.size());
    for (int c = 0; c < count; ++c) {
        const auto record = startdata::ReadRecord(state, c);
        if (!record)
            continue;
        QStringList row{Number(c), lists.heroNames[c],
                        ListedName(lists.classNames, record->classCode), Number(record->classCode),
                        Number(record->level)};
        for (std::uint8_t byte : record->items)
            row += {InventoryEntryText(lists.itemNames, byte), Number(byte)};
        table.rows.push_back(row);
    }
    return table;
}

ExportTable Promotions(const EditorState& state) {
    const ReferenceLists& lists = state.lists;
    ExportTable table{
        QStringLiteral("promotions.csv"),
        {{"Pair", "Name", "Kind", "From", "From (raw)", "To", "To (raw)", "Item", "Item (raw)"}}};
    const auto promotions = promotion::ReadTable(state.image);
    if (!promotions)
        return table;
    for (int i = 0; i < static_cast<int>(promotions->pairs.size()); ++i) {
        const promotion::Pair& pair = promotions->pairs[static_cast<std::size_t>(i)];
        const auto item = promotion::ReadSpecialItem(state.image, *promotions, i);
        table.rows.push_back(
            {Number(i), promotion::PairText(lists.classNames, pair.from, pair.to),
             i < promotions->basicCount ? QStringLiteral("Basic") : QStringLiteral("Special"),
             ListedName(lists.classNames, pair.from), Number(pair.from),
             ListedName(lists.classNames, pair.to), Number(pair.to),
             item ? ListedName(lists.itemNames, *item) : QString(),
             item ? Number(*item) : QString()});
    }
    return table;
}

ExportTable Shops(const EditorState& state) {
    const ReferenceLists& lists = state.lists;
    ExportTable table{QStringLiteral("shops.csv"),
                      {{"Store", "Name", "Slots", "Items", "Items (raw)"}}};
    for (int s = 0; s < kStoreCount && s < static_cast<int>(state.stores.slotCounts.size()); ++s) {
        const std::vector<std::uint8_t> codes = StoreItemCodes(state.image, state.stores, s);
        QStringList items;
        for (std::uint8_t code : codes)
            items.append(StoreItemText(lists.itemCodes, code));
        table.rows.push_back({Number(s), lists.storeNames.value(s),
                              Number(static_cast<int>(codes.size())),
                              items.join(QStringLiteral("; ")), Numbers(codes)});
    }
    return table;
}

ExportTable LevelCaps(const EditorState& state) {
    const levels::LevelCaps caps = levels::ReadLevelCaps(state.image);
    return {QStringLiteral("level-caps.csv"),
            {{"Cap", "Name", "Level"},
             {"0", "Max level", Number(caps.maxLevel)},
             {"1", "Max level promoted", Number(caps.maxLevelPromoted)},
             {"2", "Promotion level", Number(caps.promotionLevel)}}};
}

ExportTable Specials(const EditorState& state) {
    struct Shown {
        SpecialByte field;
        const char* name;
    };
    static const Shown kFields[] = {
        {SpecialByte::BreathOwner, "Breath owner"},
        {SpecialByte::BreathChance, "Breath chance"},
        {SpecialByte::BreathLevel2, "Breath level 2"},
        {SpecialByte::BreathLevel3, "Breath level 3"},
        {SpecialByte::BreathLevel4, "Breath level 4"},
        {SpecialByte::BasicSpell, "Basic spell"},
        {SpecialByte::Spellpower, "Spell power"},
        {SpecialByte::SuperAttack, "Super attack"},
        {SpecialByte::CurseChance, "Curse chance"},
        {SpecialByte::StunChance, "Stun chance"},
        {SpecialByte::WeaponSwitch, "One weapon only"},
    };
    QStringList names;
    for (const QByteArray& name : state.spellHeroMonsterNames.names)
        names.append(NameText(name));
    ExportTable table{QStringLiteral("specials.csv"), {{"Byte", "Name", "Value", "Value (raw)"}}};
    int number = 0;
    for (const Shown& shown : kFields) {
        const auto byte = ReadSpecial(state.image, shown.field);
        const int row = number++;
        if (!byte)
            continue;
        QString value = Number(*byte);
        if (shown.field == SpecialByte::BreathOwner)
            value = ListedName(names, *byte);
        else if (shown.field == SpecialByte::BasicSpell)
            value = CodeName(state.lists.spellCodes, *byte);
        else if (shown.field == SpecialByte::WeaponSwitch)
            value = YesNo(WeaponSwitchTicked(state.image));
        table.rows.push_back({Number(row), QString::fromLatin1(shown.name), value, Number(*byte)});
    }
    return table;
}

void AddNameRows(ExportTable& table, const QString& tableName, const NameTable& names) {
    for (int i = 0; i < names.names.size(); ++i)
        table.rows.push_back({Number(i), NameText(names.names[i]), tableName});
}

ExportTable Names(const EditorState& state) {
    ExportTable table{QStringLiteral("names.csv"), {{"Entry", "Name", "Table"}}};
    AddNameRows(table, QStringLiteral("Items and classes"), state.itemClassNames);
    AddNameRows(table, QStringLiteral("Spells, heroes and monsters"), state.spellHeroMonsterNames);
    return table;
}

} // namespace

std::vector<ExportTable> ExportTables(const EditorState& state) {
    return {Items(state),      Spells(state),    Classes(state),    Monsters(state),
            StatBlocks(state), StartData(state), Promotions(state), Shops(state),
            LevelCaps(state),  Specials(state),  Names(state)};
}

int ExportRomFileTables(EditorState& state, const QString& romPath, const QString& folder,
                        QString* error) {
    *error = OpenEditableRom(state, romPath);
    if (!error->isEmpty())
        return 0;
    return WriteExportTables(folder, ExportTables(state), error);
}

} // namespace halvard
