/*
 * Shows the stat blocks as a table with one row per block that can be located, and turns edited
 * cell texts into planned byte writes without touching the image itself. PartOf gives the meaning
 * of a column for places, choices and plans, and its order must match StatBlockColumns and
 * blockRow. rowCount rebuilds the map from rows to block numbers that the row-based methods share,
 * and the first of them to need it fills it. Planning and places use that map for the block number
 * but locate the block's bytes afresh, while row uses the offsets kept with the map.
 */
#include "StatBlocksTable.h"

#include "NameLists.h"

#include <TableFileReader.h>
#include <TableFiles.h>

#include <algorithm>

namespace halvard {

namespace {

using statblock::Stat;
using statblock::StatBlockOffsets;
using statblock::StatByte;

constexpr int kStatColumns = 4; // growth, growth (raw), base, level 30
constexpr int kFirstStatColumn = 4;
// The first column behind the stats: 4 + 4 * 5 = 24. Five more columns follow, 24 to 28.
constexpr int kUsesBaseColumn = kFirstStatColumn + kStatColumns * int{statblock::kStatCount};

// What a column holds.
enum class Part {
    Number,
    Name,
    Class,
    ClassRaw,
    Growth,
    GrowthRaw,
    Base,
    Projected,
    UsesBaseClassSpells,
    Spells,
    SpellsRaw,
    BattleModel,
    BattlePalette,
    None,
};

// The stat has a meaning only for the four stat parts; the others leave it at Hp.
struct ColumnPart {
    Part part = Part::None;
    Stat stat = Stat::Hp;
};

ColumnPart PartOf(int column) {
    if (column < kFirstStatColumn) {
        static constexpr Part first[] = {Part::Number, Part::Name, Part::Class, Part::ClassRaw};
        // A negative column must not index the array, so it counts as no part.
        return {column < 0 ? Part::None : first[column]};
    }
    if (column < kUsesBaseColumn) {
        static constexpr Part stat[] = {Part::Growth, Part::GrowthRaw, Part::Base, Part::Projected};
        // The remainder picks the part and the quotient the stat: column 13 gives k = 9, so part 1
        // (raw growth) of stat 2 (ATK).
        const int k = column - kFirstStatColumn;
        return {stat[k % kStatColumns], static_cast<Stat>(k / kStatColumns)};
    }
    static constexpr Part last[] = {Part::UsesBaseClassSpells, Part::Spells, Part::SpellsRaw,
                                    Part::BattleModel, Part::BattlePalette};
    const int k = column - kUsesBaseColumn;
    // Columns from 29 on have no part.
    return {k < static_cast<int>(std::size(last)) ? last[k] : Part::None};
}

QString YesNo(bool value) {
    // planAt compares a cell with these same words, so what the table shows can be read back.
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// A byte typed into a box of the Character Stats window: 0 to 253, as 254 and 255 end a block's
// spell list.
ByteText BlockByte(const EditorState& state, const QString& text, std::uint8_t stored) {
    fields::Field field;
    field.accepts.reserve = 2;
    return ReadByte(state, field, text, stored, {QString::number(stored)});
}

std::uint32_t StatOffset(const StatBlockOffsets& at, Stat stat, StatByte which) {
    return at.block + statblock::StatByteOffset(stat, which);
}

std::uint32_t SpellLevelOffset(const StatBlockOffsets& at, std::size_t k) {
    // Does not check k against the block's pairs; callers stay within the pairs read, or ask for
    // pair 0 to get the start of the list. The spell code lies one byte further.
    return at.block + statblock::kFixedSize + static_cast<std::uint32_t>(k) * statblock::kPairSize;
}

// The spell list: its pairs as "level: spell" separated by "; ", as many as the block has.
recordkit::CellPlan SpellsPlan(const EditorState& state, unsigned block, const StatBlockOffsets& at,
                               const statblock::StatBlockFields& stored, const QString& text) {
    // Splitting an empty text would give one empty entry, and a block without spells would then be
    // refused for listing one.
    const QStringList pairs = text.isEmpty() ? QStringList() : text.split(QStringLiteral("; "));
    // The plan overwrites bytes in place, so the number of pairs has to stay as it is. This check
    // also makes indexing pairs by k valid below.
    if (pairs.size() != static_cast<qsizetype>(stored.spells.size()))
        return Refused(QStringLiteral("the cell lists %1 spells; block %2 has %3 (spells are "
                                      "added and removed in the Character Stats window)")
                           .arg(pairs.size())
                           .arg(block)
                           .arg(stored.spells.size()));
    const CodeList& spells = state.lists.spellCodes;
    const fields::Field spellField = fields::ListedField("code", "spells");
    recordkit::CellPlan plan;
    // Takes over the writes alone; a refused part returns from the function before it gets here.
    const auto add = [&plan](const recordkit::CellPlan& part) {
        plan.writes.insert(plan.writes.end(), part.writes.begin(), part.writes.end());
    };
    for (std::size_t k = 0; k < stored.spells.size(); ++k) {
        const statblock::SpellPair& pair = stored.spells[k];
        const QString& pairText = pairs[static_cast<qsizetype>(k)];
        // An unchanged pair plans no write. This also keeps a stored code that the list lacks: it
        // is shown under the last entry's name, and reading that name back as an edit could
        // replace the code.
        if (pairText == SpellPairText(spells, pair))
            continue;
        // Splits at the first separator, so a spell name that itself contains a colon and a blank
        // stays whole.
        const qsizetype colon = pairText.indexOf(QStringLiteral(": "));
        if (colon < 0)
            return Refused(QStringLiteral("spell %1: %2 is not a level and a spell, as in "
                                          "\"12: %3\"")
                               .arg(k + 1)
                               .arg(tablefiles::Quoted(pairText),
                                    spells.empty() ? QString() : spells.front().name));
        const std::uint32_t levelAt = SpellLevelOffset(at, k);
        const recordkit::CellPlan level =
            BytePlan(BlockByte(state, pairText.left(colon), pair.level), {levelAt});
        // A refusal anywhere returns at once and drops the writes gathered for earlier pairs, so
        // the cell is planned as a whole or not at all.
        if (!level.accepted())
            return level;
        add(level);
        const QString name = pairText.mid(colon + 2);
        // Finds the name the table shows for the stored code, by the same rule as SpellPairText,
        // including its fallback to the last entry.
        const auto shown = statblock::SpellListPosition(spells, pair.spell);
        const ByteText spell = ReadByte(state, spellField, name, pair.spell,
                                        shown ? QStringList{spells[*shown].name} : QStringList());
        if (!spell.refusal.isEmpty())
            return Refused(QStringLiteral("spell %1: %2").arg(k + 1).arg(spell.refusal));
        add(BytePlan(spell, {levelAt + 1}));
    }
    return plan;
}

} // namespace

const QString kStatBlocksFileName = QStringLiteral("stat-blocks.csv");

QString StatColumn(Stat stat, const char* part) {
    // Indexed by the value of Stat, so the names must keep the enum's order.
    static const char* const names[] = {"HP", "MP", "ATK", "DEF", "AGI"};
    return QStringLiteral("%1 %2").arg(QLatin1String(names[static_cast<std::size_t>(stat)]),
                                       QLatin1String(part));
}

// The order here is what PartOf decodes: 4 leading columns, 4 for each of the 5 stats, then 5
// more, 29 in all. A column added or moved has to change in PartOf and blockRow as well.
QStringList StatBlockColumns() {
    QStringList columns{"Block", "Name", "Class", "Class (raw)"};
    for (std::size_t s = 0; s < statblock::kStatCount; ++s) {
        const auto stat = static_cast<Stat>(s);
        columns += {StatColumn(stat, "growth"), StatColumn(stat, "growth (raw)"),
                    StatColumn(stat, "base"), StatColumn(stat, "level 30")};
    }
    return columns + QStringList{"Uses base class spells", "Spells", "Spells (raw)", "Battle model",
                                 "Battle palette"};
}

// Serves both the display and the comparison in SpellsPlan, so a changed format would make
// untouched pairs look edited. With an empty spell list the text ends after the separator.
QString SpellPairText(const CodeList& spells, const statblock::SpellPair& pair) {
    const auto entry = statblock::SpellListPosition(spells, pair.spell);
    return QStringLiteral("%1: %2").arg(pair.level).arg(entry ? spells[*entry].name : QString());
}

QString StatBlocksTable::name() const {
    return QStringLiteral("stat-blocks");
}

// Rebuilds the row map on every call, although it is const. Blocks that cannot be located get no
// row, so row and block number can differ: if block 1 of 0 to 2 is missing, row 1 is block 2.
int StatBlocksTable::rowCount() const {
    rowBlocks.clear();
    rowOffsets.clear();
    const auto blocks = statblock::LocateStatBlocks(state);
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        if (blocks[n]) {
            rowBlocks.push_back(static_cast<unsigned>(n));
            rowOffsets.push_back(*blocks[n]);
        }
    }
    rowsFound = true;
    return static_cast<int>(rowBlocks.size());
}

// Fills the map on first use and afterwards trusts it as it stands; only a call of rowCount brings
// it up to date.
std::optional<unsigned> StatBlocksTable::blockOfRow(int row) const {
    if (!rowsFound)
        rowCount();
    if (row < 0 || row >= static_cast<int>(rowBlocks.size()))
        return std::nullopt;
    return rowBlocks[static_cast<std::size_t>(row)];
}

// The reverse of blockOfRow: searches the map for the block number, and gives nothing for a block
// that has no row.
std::optional<int> StatBlocksTable::rowOfRecord(int number) const {
    if (!rowsFound)
        rowCount();
    const auto row = std::find(rowBlocks.begin(), rowBlocks.end(), static_cast<unsigned>(number));
    if (row == rowBlocks.end())
        return std::nullopt;
    return static_cast<int>(row - rowBlocks.begin());
}

QString StatBlocksTable::noRow(int number) const {
    return QStringLiteral("block %1 does not lie inside the image").arg(number);
}

QStringList StatBlocksTable::row(int row) const {
    // Has to come before rowOffsets is read, since it may be the call that fills it. Both vectors
    // are filled together, so a row valid for one is valid for the other.
    const auto block = blockOfRow(row);
    if (!block)
        return {};
    return blockRow(*block, rowOffsets[static_cast<std::size_t>(row)],
                    statblock::StatBlockLabel(state, *block));
}

// Builds the header and all rows from one walk over the blocks and one list of labels, leaving the
// row map alone. Calling row for each block would search the label anew every time.
std::vector<QStringList> StatBlocksTable::exportRows() const {
    const auto blocks = statblock::LocateStatBlocks(state);
    const QStringList labels = statblock::StatBlockLabels(state);
    std::vector<QStringList> rows;
    rows.reserve(blocks.size() + 1);
    rows.push_back(columns());
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        // Labels are indexed by block number, not by row, so a skipped block does not shift the
        // names behind it. A block beyond the labels gets an empty one.
        if (blocks[n])
            rows.push_back(blockRow(static_cast<unsigned>(n), *blocks[n],
                                    labels.value(static_cast<qsizetype>(n))));
    }
    return rows;
}

// Appends the cells strictly in column order, since nothing but position ties a cell to its
// heading.
QStringList StatBlocksTable::blockRow(unsigned block, const statblock::StatBlockOffsets& at,
                                      const QString& label) const {
    using tablefiles::NumberText;
    const ReferenceLists& lists = state.lists;
    const statblock::StatBlockFields fields = statblock::ReadStatBlock(state.image, at);
    // Room for every column at once: the row grows in several steps below.
    QStringList cells;
    cells.reserve(kUsesBaseColumn + 5);
    cells << NumberText(block) << label << ListedName(lists.classNames, fields.classCode)
          << NumberText(fields.classCode);
    // The stats array is indexed by Stat, so this loop gives the same order as the stat columns.
    for (const statblock::StatValues& stat : fields.stats) {
        cells << CodeName(lists.statGrowthCodes, stat.growth) << NumberText(stat.growth)
              << NumberText(stat.base) << NumberText(stat.projected);
    }
    QStringList spells;
    QStringList raw;
    for (const statblock::SpellPair& pair : fields.spells) {
        spells.append(SpellPairText(lists.spellCodes, pair));
        // The raw form has no blank after the colon, as blanks separate the pairs: "12:5 20:7".
        raw.append(QStringLiteral("%1:%2").arg(pair.level).arg(pair.spell));
    }
    cells << YesNo(fields.usesBaseClassList()) << spells.join(QStringLiteral("; "))
          << raw.join(QLatin1Char(' ')) << NumberText(fields.battleModel)
          << NumberText(fields.battlePalette);
    return cells;
}

recordkit::CellPlace StatBlocksTable::place(int row, int column) const {
    const QString field = columns().value(column);
    const auto block = blockOfRow(row);
    // Located again instead of taken from the row map, because the kept offsets go stale when an
    // earlier block grows or shrinks.
    const auto at = block ? statblock::LocateStatBlock(state, *block) : std::nullopt;
    if (!at)
        return {field, std::nullopt, {}};
    const ColumnPart part = PartOf(column);
    switch (part.part) {
    case Part::Class:
    case Part::ClassRaw:
        // Names the class byte of the block alone, though planning a class also writes the copy in
        // the sprite slot.
        return BytesPlace(state, field, at->block + statblock::kClass, 1);
    case Part::Growth:
    case Part::GrowthRaw:
        return BytesPlace(state, field, StatOffset(*at, part.stat, StatByte::Growth), 1);
    case Part::Base:
        return BytesPlace(state, field, StatOffset(*at, part.stat, StatByte::Base), 1);
    case Part::Projected:
        return BytesPlace(state, field, StatOffset(*at, part.stat, StatByte::Projected), 1);
    case Part::UsesBaseClassSpells:
        return BytesPlace(state, field, at->terminator, 1);
    case Part::Spells:
    case Part::SpellsRaw: {
        // Covers the pairs without the terminator: with the block at 100 and the terminator at 120
        // these are 4 bytes from 116. The length is 0 for a block without pairs and cannot go
        // negative, as the search for the terminator starts at this offset.
        const std::uint32_t first = SpellLevelOffset(*at, 0);
        return BytesPlace(state, field, first, at->terminator - first);
    }
    case Part::BattleModel:
        return BytesPlace(state, field, at->sprite + statblock::kSpriteModel, 1);
    case Part::BattlePalette:
        return BytesPlace(state, field, at->sprite + statblock::kSpritePalette, 1);
    // The block number and the name are not read from bytes of the block, so they have no place in
    // the image.
    default:
        return {field, std::nullopt, {}};
    }
}

// The row does not matter, as the choices depend on the column alone. Columns that planAt does not
// let through as editable, such as the raw ones, get the default choices.
recordkit::CellChoices StatBlocksTable::choices(int, int column) const {
    switch (PartOf(column).part) {
    case Part::Class:
        return ListChoices(state.lists.classNames);
    case Part::Growth:
        return CodeChoices(state.lists.statGrowthCodes);
    case Part::Base:
    case Part::Projected:
    case Part::BattleModel:
    case Part::BattlePalette:
        return {recordkit::CellEditor::Number, {}};
    case Part::UsesBaseClassSpells:
        return ListChoices({YesNo(true), YesNo(false)});
    case Part::Spells:
        // One cell holds the whole list of pairs, so it is edited as text and taken apart by
        // SpellsPlan.
        return {recordkit::CellEditor::Text, {}};
    default:
        return {};
    }
}

recordkit::CellPlan StatBlocksTable::plan(int row, int column, const QString& text) const {
    const auto block = blockOfRow(row);
    const auto at = block ? statblock::LocateStatBlock(state, *block) : std::nullopt;
    // Without a block for the row, the message falls back to the row number.
    if (!at)
        return Refused(noRow(block.value_or(static_cast<unsigned>(row))));
    return planAt(row, *block, *at, statblock::ReadStatBlock(state.image, *at), column, text);
}

// Plans several cells of one row after locating and reading the block once. The cells are all
// compared with the same stored values, so no plan sees the effect of another. The result has one
// plan per requested column, in the order of `columns`, also when the block cannot be located.
std::vector<recordkit::CellPlan> StatBlocksTable::planRow(int row, const std::vector<int>& columns,
                                                          const QStringList& texts) const {
    const auto block = blockOfRow(row);
    const auto at = block ? statblock::LocateStatBlock(state, *block) : std::nullopt;
    if (!at)
        return std::vector<recordkit::CellPlan>(
            columns.size(), Refused(noRow(block.value_or(static_cast<unsigned>(row)))));
    const statblock::StatBlockFields stored = statblock::ReadStatBlock(state.image, *at);
    std::vector<recordkit::CellPlan> plans;
    plans.reserve(columns.size());
    // The texts are looked up by column number, not by position in `columns`: for columns 4 and 6
    // they are entries 4 and 6. A missing entry reads as an empty text.
    for (int column : columns)
        plans.push_back(planAt(row, *block, *at, stored, column, texts.value(column)));
    return plans;
}

// Decides for one cell which bytes its text would change. It relies on `at` and `stored`
// describing the same block at the same moment, since the text is judged against `stored` and the
// writes go to `at`.
recordkit::CellPlan StatBlocksTable::planAt(int row, unsigned block,
                                            const statblock::StatBlockOffsets& at,
                                            const statblock::StatBlockFields& stored, int column,
                                            const QString& text) const {
    const ColumnPart part = PartOf(column);
    // Meant for the stat columns; for another part it would give the HP values, the default of
    // ColumnPart.
    const auto stat = [&stored, &part] {
        return stored.stats[static_cast<std::size_t>(part.stat)];
    };
    switch (part.part) {
    case Part::Class: {
        // The class names as the export shows them, before and after a renaming.
        const QStringList shown{ListedName(state.lists.classNames, stored.classCode),
                                ListedName(before.lists.classNames, stored.classCode)};
        // The class code is kept twice, so one cell plans the same byte for the block and for its
        // sprite slot.
        return BytePlan(ReadByte(state, fields::ListedField("position", "classes"), text,
                                 stored.classCode, shown),
                        {at.block + statblock::kClass, at.sprite + statblock::kSpriteClass});
    }
    case Part::Growth:
        return BytePlan(ReadByte(state, fields::ListedField("code", "stat growths"), text,
                                 stat().growth,
                                 {CodeName(state.lists.statGrowthCodes, stat().growth)}),
                        {StatOffset(at, part.stat, StatByte::Growth)});
    case Part::Base:
        return BytePlan(BlockByte(state, text, stat().base),
                        {StatOffset(at, part.stat, StatByte::Base)});
    case Part::Projected:
        return BytePlan(BlockByte(state, text, stat().projected),
                        {StatOffset(at, part.stat, StatByte::Projected)});
    case Part::UsesBaseClassSpells: {
        // The comparison is exact, so "yes" or a word with blanks around it is refused.
        if (text != YesNo(true) && text != YesNo(false))
            return Refused(
                QStringLiteral("%1 is not \"Yes\" or \"No\"").arg(tablefiles::Quoted(text)));
        const bool use = text == YesNo(true);
        // An unchanged answer gives an empty plan, with neither a refusal nor a write.
        if (use == stored.usesBaseClassList())
            return {};
        // Swaps one terminator for the other, so the stored pairs stay in the block and its length
        // does not change.
        return {{},
                {ByteWrite(at.terminator,
                           use ? statblock::kBaseClassSpellList : statblock::kOwnSpellList)}};
    }
    case Part::Spells:
        return SpellsPlan(state, block, at, stored, text);
    case Part::BattleModel:
        return BytePlan(BlockByte(state, text, stored.battleModel),
                        {at.sprite + statblock::kSpriteModel});
    case Part::BattlePalette:
        return BytePlan(BlockByte(state, text, stored.battlePalette),
                        {at.sprite + statblock::kSpritePalette});
    default:
        // The block number, the name and the raw columns end up here, as does a column without a
        // part; the editable columns beside the raw ones carry the same values.
        return shownOnly(row, column, text);
    }
}

} // namespace halvard
