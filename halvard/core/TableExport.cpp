#include "TableExport.h"

#include "FieldTables.h"
#include "NameLists.h"
#include "OpenSave.h"
#include "Promotions.h"
#include "Shops.h"
#include "StatBlockRecord.h"

#include <Csv.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <utility>

namespace halvard {

namespace {

QString Number(int value) {
    return tablefiles::NumberText(value);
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

// A table whose header and cells both come from its field table.
ExportTable FromFields(const EditorState& state, const fields::RecordTable& table) {
    ExportTable exported{table.fileName, {fields::HeaderCells(table)}};
    for (QStringList& row : fields::TableRows(state, table))
        exported.rows.push_back(std::move(row));
    return exported;
}

ExportTable StatBlocks(const EditorState& state) {
    const ReferenceLists& lists = state.lists;
    ExportTable table{kStatBlocksFileName, {StatBlockColumns()}};
    const QStringList labels = statblock::StatBlockLabels(state);
    for (unsigned n = 0; n < state.statBlockCount; ++n) {
        const auto at = statblock::LocateStatBlock(state, n);
        if (!at)
            continue;
        const statblock::StatBlockFields block = statblock::ReadStatBlock(state.image, *at);
        // Room for every column at once: the row grows in several steps below.
        QStringList row;
        row.reserve(table.rows.front().size());
        row << Number(static_cast<int>(n)) << labels.value(static_cast<qsizetype>(n))
            << ListedName(lists.classNames, block.classCode) << Number(block.classCode);
        for (const statblock::StatValues& stat : block.stats) {
            row += {CodeName(lists.statGrowthCodes, stat.growth), Number(stat.growth),
                    Number(stat.base), Number(stat.projected)};
        }
        QStringList spells;
        QStringList raw;
        for (const statblock::SpellPair& pair : block.spells) {
            spells.append(SpellPairText(lists.spellCodes, pair));
            raw.append(Number(pair.level) + u':' + Number(pair.spell));
        }
        row += {YesNo(block.usesBaseClassList()), spells.join(QStringLiteral("; ")),
                raw.join(QLatin1Char(' ')), Number(block.battleModel), Number(block.battlePalette)};
        table.rows.push_back(std::move(row));
    }
    return table;
}

ExportTable Promotions(const EditorState& state) {
    const ReferenceLists& lists = state.lists;
    ExportTable table{kPromotionsFileName, {PromotionColumns()}};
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
    ExportTable table{kShopsFileName, {ShopColumns()}};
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

ExportTable Names(const EditorState& state) {
    ExportTable table{kNamesFileName, {NamesColumns()}};
    for (const NameTableFile& file : NameTableFiles()) {
        const QStringList& names = (state.*file.names).names;
        for (int i = 0; i < names.size(); ++i)
            table.rows.push_back({Number(i), names[i], file.label});
    }
    return table;
}

} // namespace

const QString kNamesFileName = QStringLiteral("names.csv");
const QString kPromotionsFileName = QStringLiteral("promotions.csv");
const QString kStatBlocksFileName = QStringLiteral("stat-blocks.csv");
const QString kShopsFileName = QStringLiteral("shops.csv");

QString StatColumn(statblock::Stat stat, const char* part) {
    static const char* const names[] = {"HP", "MP", "ATK", "DEF", "AGI"};
    return QStringLiteral("%1 %2").arg(QLatin1String(names[static_cast<std::size_t>(stat)]),
                                       QLatin1String(part));
}

QStringList StatBlockColumns() {
    QStringList columns{"Block", "Name", "Class", "Class (raw)"};
    for (std::size_t s = 0; s < statblock::kStatCount; ++s) {
        const auto stat = static_cast<statblock::Stat>(s);
        columns += {StatColumn(stat, "growth"), StatColumn(stat, "growth (raw)"),
                    StatColumn(stat, "base"), StatColumn(stat, "level 30")};
    }
    return columns + QStringList{"Uses base class spells", "Spells", "Spells (raw)", "Battle model",
                                 "Battle palette"};
}

QString SpellPairText(const CodeList& spells, const statblock::SpellPair& pair) {
    const auto entry = statblock::SpellListPosition(spells, pair.spell);
    return QString::number(pair.level) + QStringLiteral(": ") +
           (entry ? spells[*entry].name : QString());
}

QStringList PromotionColumns() {
    return {"Pair", "Name", "Kind", "From", "From (raw)", "To", "To (raw)", "Item", "Item (raw)"};
}

QStringList ShopColumns() {
    return {"Store", "Name", "Slots", "Items", "Items (raw)"};
}

QStringList NamesColumns() {
    return {QStringLiteral("Entry"), QStringLiteral("Name"), QStringLiteral("Table")};
}

const std::vector<NameTableFile>& NameTableFiles() {
    static const std::vector<NameTableFile> files{
        {QStringLiteral("Items and classes"), &EditorState::itemClassNames,
         &EditorState::itemClassNamesOffset, ItemClassNameLayout},
        {QStringLiteral("Spells, heroes and monsters"), &EditorState::spellHeroMonsterNames,
         &EditorState::spellHeroMonsterNamesOffset, SpellHeroMonsterNameLayout},
    };
    return files;
}

std::vector<ExportTable> ExportTables(const EditorState& state) {
    return {FromFields(state, fields::Items()),
            FromFields(state, fields::Spells()),
            FromFields(state, fields::Classes()),
            FromFields(state, fields::Monsters()),
            StatBlocks(state),
            FromFields(state, fields::StartData()),
            Promotions(state),
            Shops(state),
            FromFields(state, fields::LevelCaps()),
            FromFields(state, fields::Specials()),
            Names(state)};
}

int ExportRomFileTables(EditorState& state, const QString& romPath, const QString& folder,
                        QString* error) {
    *error = OpenEditableRom(state, romPath);
    if (!error->isEmpty())
        return 0;
    const std::vector<tablefiles::ExportTable> tables = ExportTables(state);
    *error = tablefiles::ExportReplacesRom(folder, tables, romPath);
    if (!error->isEmpty())
        return 0;
    return WriteExportTables(folder, tables, error);
}

} // namespace halvard
