#include "TableImport.h"

#include "FieldTables.h"
#include "NameLists.h"
#include "OpenSave.h"
#include "Promotions.h"
#include "Shops.h"
#include "StatBlockRecord.h"
#include "TableExport.h"

#include <PatchFileHelpers.h>
#include <TableFileReader.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace halvard {

namespace {

using tablefiles::PlainNumber;
using tablefiles::Quoted;
using tablefiles::TableFileReader;
using tablefiles::TableRow;

// One field of one record to write.
struct FieldChange {
    const fields::RecordTable* table;
    const fields::Field* field;
    int record;
    std::uint32_t value;
};

// One name to replace.
struct NameChange {
    NameTable EditorState::*names;
    int entry;
    QString name; // as NameTable holds it
};

struct ImportPlan {
    QStringList filesRead;
    QStringList errors; // "file:line: column: reason"
    std::vector<FieldChange> fields;
    // The changed fields of the tables without a field table (promotions, shops, stat blocks),
    // one write each.
    std::vector<std::function<void(EditorState&)>> otherFields;
    std::vector<NameChange> names;
};

// ---- Names

// Checks names.csv and puts the names it changes into `renamed`'s name tables and lists, so
// that the other tables read the names it gives.
void CheckNames(const QByteArray& bytes, const EditorState& state, EditorState& renamed,
                ImportPlan& plan) {
    TableFileReader file(kNamesFileName, NamesColumns(), plan.errors);
    const std::vector<NameTableFile>& tables = NameTableFiles();
    // The last line that made each table longer, to say where its room ran out.
    std::map<const NameTableFile*, std::size_t> lengthenedOn;
    for (const TableRow& row : file.Rows(bytes)) {
        const QString& label = row.cells[2];
        const auto table =
            std::find_if(tables.begin(), tables.end(),
                         [&label](const NameTableFile& t) { return t.label == label; });
        if (table == tables.end()) {
            file.Error(row.line, file.columns[2],
                       QStringLiteral("%1 is not a name table (%2 or %3)")
                           .arg(Quoted(label), Quoted(tables[0].label), Quoted(tables[1].label)));
            continue;
        }
        QStringList& names = (renamed.*table->names).names;
        const auto entry = file.RecordNumber(row, 0, static_cast<int>(names.size()) - 1, label);
        if (!entry)
            continue;
        const QString& name = row.cells[1];
        const QString& stored = (state.*table->names).names[*entry];
        if (name == stored)
            continue;
        // The naming windows take characters 0 to 255 only, as many as a length byte counts.
        if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > 0xFF; })) {
            file.Error(row.line, file.columns[1],
                       QStringLiteral("%1 has a character a name cannot hold (only Latin-1)")
                           .arg(Quoted(name)));
            continue;
        }
        if (name.size() > kMaxNameLength) {
            file.Error(row.line, file.columns[1],
                       QStringLiteral("the name has %1 characters; a name holds at most %2")
                           .arg(name.size())
                           .arg(kMaxNameLength));
            continue;
        }
        if (name.size() > stored.size())
            lengthenedOn[&*table] = row.line;
        names[*entry] = name;
        plan.names.push_back({table->names, *entry, name});
    }
    for (const auto& [table, line] : lengthenedOn) {
        const NameTable& names = renamed.*table->names;
        if (!PassesSizeCheck(names, table->layout(), renamed.tablesRelocated))
            file.Error(line, file.columns[1],
                       QStringLiteral("the names of %1 would take %2 bytes; the game has room for "
                                      "%3")
                           .arg(Quoted(table->label))
                           .arg(NameTableSize(names))
                           .arg(table->layout().maxSize));
    }
    RefreshNameLists(renamed);
}

// ---- Field tables

// The states a cell is read against: the image as it is, and with the names names.csv gives. A
// cell as the export writes either state's value changes nothing, so that tables exported before
// or after a renaming both read back; a new value is read with the new names.
struct Readings {
    const EditorState& now;
    const EditorState& renamed;
};

// Adds the field's change when the cell asks for a value other than the stored one.
void CheckCell(TableFileReader& file, const TableRow& row, const QString& column,
               const Readings& states, const fields::RecordTable& table, const fields::Field& field,
               int record, ImportPlan& plan) {
    const QString& cell = row.cells[file.columns.indexOf(column)];
    const auto stored = fields::ReadValue(states.now, table, field, record);
    if (!stored) {
        file.Error(
            row.line, column,
            QStringLiteral("the field of record %1 does not lie inside the image").arg(record));
        return;
    }
    // A cell as the export wrote it changes nothing, whatever its list holds; so does the stored
    // number itself.
    if (cell == fields::ValueText(states.renamed, field, *stored) ||
        cell == fields::ValueText(states.now, field, *stored) ||
        PlainNumber(cell) == std::optional<int>(static_cast<int>(*stored)))
        return;
    const fields::CellValue value = fields::ValueFromText(states.renamed, field, cell);
    if (!value.refusal.isEmpty()) {
        file.Error(row.line, column, value.refusal);
        return;
    }
    if (value.value != *stored)
        plan.fields.push_back({&table, &field, record, value.value});
}

void CheckFieldTable(const QByteArray& bytes, const Readings& states,
                     const fields::RecordTable& table, ImportPlan& plan) {
    TableFileReader file(table.fileName, fields::HeaderCells(table), plan.errors);
    const std::vector<TableRow> rows = file.Rows(bytes);
    if (table.rows == fields::Rows::PerField) {
        // A row per field: its number, its name and its value.
        for (const TableRow& row : rows) {
            const auto number =
                file.RecordNumber(row, 0, static_cast<int>(table.fields.size()) - 1);
            if (!number)
                continue;
            const fields::Field& field = table.fields[static_cast<std::size_t>(*number)];
            if (row.cells[1] != field.name) {
                file.Error(row.line, file.columns[1],
                           QStringLiteral("row %1 is the field %2; fields cannot be renamed")
                               .arg(*number)
                               .arg(Quoted(field.name)));
                continue;
            }
            CheckCell(file, row, table.valueColumn, states, table, field, 0, plan);
        }
        return;
    }
    // A row per record; its name column only shows the name (names.csv changes names).
    for (const TableRow& row : rows) {
        const auto record = file.RecordNumber(row, 0, table.count(states.now) - 1);
        if (!record)
            continue;
        for (const fields::Field& field : table.fields) {
            if (field.columns != fields::Columns::Raw)
                CheckCell(file, row, field.name, states, table, field, *record, plan);
        }
    }
}

// ---- Promotions and shops

// A cell naming an entry of `list` as the window's drop-down or list shows it: the entry's
// value; nothing when the cell still reads as one of `shown` (the stored value as the export
// writes it before and after a renaming), or when it is refused (the error is added).
std::optional<std::uint32_t> ListCell(TableFileReader& file, const TableRow& row,
                                      const QString& column, const QString& cell,
                                      const QStringList& shown, const EditorState& state,
                                      fields::Encoding encoding, fields::List list) {
    if (shown.contains(cell))
        return std::nullopt;
    fields::Field field;
    field.encoding = encoding;
    field.list = list;
    const fields::CellValue value = fields::ValueFromText(state, field, cell);
    if (!value.refusal.isEmpty()) {
        file.Error(row.line, column, value.refusal);
        return std::nullopt;
    }
    return value.value;
}

// A row per pair: the classes of a pair and the item of a special promotion. How many pairs are
// basic is set by the Promotions window's "Reallocate", so the kind only shows it.
void CheckPromotions(const QByteArray& bytes, const Readings& states, ImportPlan& plan) {
    TableFileReader file(kPromotionsFileName, PromotionColumns(), plan.errors);
    const std::vector<TableRow> rows = file.Rows(bytes);
    const auto table = promotion::ReadTable(states.now.image);
    if (!table) {
        if (!rows.empty())
            file.Error(rows.front().line, file.columns[0],
                       QStringLiteral("the promotion table does not lie inside the image"));
        return;
    }
    // A class or item byte as the export shows it, before and after a renaming.
    const auto shown = [&states](QStringList ReferenceLists::*list, int value) {
        return QStringList{ListedName(states.now.lists.*list, value),
                           ListedName(states.renamed.lists.*list, value)};
    };
    for (const TableRow& row : rows) {
        const auto number = file.RecordNumber(row, 0, static_cast<int>(table->pairs.size()) - 1);
        if (!number)
            continue;
        const promotion::Pair& pair = table->pairs[static_cast<std::size_t>(*number)];
        const QString kind =
            *number < table->basicCount ? QStringLiteral("Basic") : QStringLiteral("Special");
        if (row.cells[2] != kind)
            file.Error(row.line, file.columns[2],
                       QStringLiteral("pair %1 is %2; the Promotions window's \"Reallocate\" "
                                      "sets how many pairs are basic")
                           .arg(*number)
                           .arg(kind.toLower()));
        const auto from = ListCell(file, row, file.columns[3], row.cells[3],
                                   shown(&ReferenceLists::classNames, pair.from), states.renamed,
                                   fields::Encoding::Position, fields::List::Classes);
        const auto to = ListCell(file, row, file.columns[5], row.cells[5],
                                 shown(&ReferenceLists::classNames, pair.to), states.renamed,
                                 fields::Encoding::Position, fields::List::Classes);
        // Each class byte is a field of its own; the other one stays as the image then holds it.
        if (from && *from != pair.from) {
            plan.otherFields.push_back([pair, code = *from](EditorState& state) {
                promotion::WritePair(state.image, pair, static_cast<std::uint8_t>(code),
                                     state.image[pair.toOffset]);
            });
        }
        if (to && *to != pair.to) {
            plan.otherFields.push_back([pair, code = *to](EditorState& state) {
                promotion::WritePair(state.image, pair, state.image[pair.fromOffset],
                                     static_cast<std::uint8_t>(code));
            });
        }
        const auto item = promotion::ReadSpecialItem(states.now.image, *table, *number);
        const QString& itemCell = row.cells[7];
        if (!item) {
            if (!itemCell.isEmpty())
                file.Error(row.line, file.columns[7],
                           QStringLiteral("pair %1 has no promotion item").arg(*number));
            continue;
        }
        const auto newItem =
            ListCell(file, row, file.columns[7], itemCell, shown(&ReferenceLists::itemNames, *item),
                     states.renamed, fields::Encoding::Position, fields::List::Items);
        if (newItem && *newItem != *item) {
            const int pairNumber = *number;
            plan.otherFields.push_back([pairNumber, code = *newItem](EditorState& state) {
                const auto now = promotion::ReadTable(state.image);
                if (now)
                    promotion::WriteSpecialItem(state.image, *now, pairNumber,
                                                static_cast<std::uint8_t>(code));
            });
        }
    }
}

// A row per store: the items of its slots, separated by ";". Slots are added and taken away in
// the Shops window, which moves the stores behind; here a store keeps its slot count.
void CheckShops(const QByteArray& bytes, const Readings& states, ImportPlan& plan) {
    TableFileReader file(kShopsFileName, ShopColumns(), plan.errors);
    const EditorState& state = states.now;
    const int stores = std::min<int>(kStoreCount, static_cast<int>(state.stores.slotCounts.size()));
    for (const TableRow& row : file.Rows(bytes)) {
        const auto store = file.RecordNumber(row, 0, stores - 1);
        if (!store)
            continue;
        const std::vector<std::uint8_t> codes = StoreItemCodes(state.image, state.stores, *store);
        if (row.cells[2] != QString::number(codes.size())) {
            file.Error(row.line, file.columns[2],
                       QStringLiteral("store %1 has %2 slots; slots are added and removed in the "
                                      "Shops window")
                           .arg(*store)
                           .arg(codes.size()));
            continue;
        }
        const QStringList items =
            row.cells[3].isEmpty() ? QStringList() : row.cells[3].split(QStringLiteral("; "));
        if (items.size() != static_cast<qsizetype>(codes.size())) {
            file.Error(row.line, file.columns[3],
                       QStringLiteral("the cell lists %1 items for the %2 slots of store %3")
                           .arg(items.size())
                           .arg(codes.size())
                           .arg(*store));
            continue;
        }
        for (std::size_t slot = 0; slot < codes.size(); ++slot) {
            const auto code =
                ListCell(file, row, file.columns[3], items[static_cast<qsizetype>(slot)].trimmed(),
                         {StoreItemText(state.lists.itemCodes, codes[slot])}, state,
                         fields::Encoding::Code, fields::List::StoreItems);
            if (!code || *code == codes[slot])
                continue;
            plan.otherFields.push_back([s = *store, slot = static_cast<int>(slot),
                                        c = *code](EditorState& target) {
                SetStoreItem(target.image, target.stores, s, slot, static_cast<std::uint8_t>(c));
            });
        }
    }
}

// ---- Stat blocks

// One row of stat-blocks.csv against block `block` of the image; each changed value becomes a
// write that finds the block again when it is made.
class StatBlockRow {
public:
    StatBlockRow(TableFileReader& file, const TableRow& row, const Readings& states, unsigned block,
                 ImportPlan& plan)
        : file(file), row(row), states(states), block(block), plan(plan) {}

    void Check(const statblock::StatBlockFields& stored) {
        const QString classColumn = QStringLiteral("Class");
        const auto classCode =
            ListCell(file, row, classColumn, Cell(classColumn),
                     {ListedName(states.now.lists.classNames, stored.classCode),
                      ListedName(states.renamed.lists.classNames, stored.classCode)},
                     states.renamed, fields::Encoding::Position, fields::List::Classes);
        if (classCode && *classCode != stored.classCode)
            Write([code = *classCode](RomImage& image, const statblock::StatBlockOffsets& at) {
                statblock::WriteStatBlockClass(image, at, static_cast<std::uint8_t>(code));
            });
        for (std::size_t s = 0; s < statblock::kStatCount; ++s)
            CheckStat(static_cast<statblock::Stat>(s), stored.stats[s]);
        CheckSpells(stored);
        CheckBlockByte(QStringLiteral("Battle model"), stored.battleModel,
                       statblock::WriteBattleModel);
        CheckBlockByte(QStringLiteral("Battle palette"), stored.battlePalette,
                       statblock::WriteBattlePalette);
    }

private:
    using BlockWrite = std::function<void(RomImage&, const statblock::StatBlockOffsets&)>;

    const QString& Cell(const QString& column) const {
        return row.cells[file.columns.indexOf(column)];
    }

    void Write(BlockWrite write) {
        plan.otherFields.push_back([block = block, write = std::move(write)](EditorState& state) {
            if (const auto at = statblock::LocateStatBlock(state, block))
                write(state.image, *at);
        });
    }

    // A byte of the block typed into a box of the Character Stats window: 0 to 253, since 254
    // and 255 end a block's spell list. Nothing when the cell keeps the stored value or is
    // refused (the error is added).
    std::optional<std::uint8_t> BlockByte(const QString& column, const QString& cell,
                                          std::uint8_t stored) {
        if (cell == QString::number(stored))
            return std::nullopt;
        fields::Field field;
        field.accepts.reserve = 2;
        const fields::CellValue value = fields::ValueFromText(states.now, field, cell);
        if (!value.refusal.isEmpty()) {
            file.Error(row.line, column, value.refusal);
            return std::nullopt;
        }
        if (value.value == stored)
            return std::nullopt;
        return static_cast<std::uint8_t>(value.value);
    }

    void CheckBlockByte(const QString& column, std::uint8_t stored,
                        void (*writer)(RomImage&, const statblock::StatBlockOffsets&,
                                       std::uint8_t)) {
        if (const auto value = BlockByte(column, Cell(column), stored))
            Write([writer, v = *value](RomImage& image, const statblock::StatBlockOffsets& at) {
                writer(image, at, v);
            });
    }

    void CheckStat(statblock::Stat stat, const statblock::StatValues& stored) {
        const QString growthColumn = StatColumn(stat, "growth");
        const auto growth = ListCell(file, row, growthColumn, Cell(growthColumn),
                                     {CodeName(states.now.lists.statGrowthCodes, stored.growth)},
                                     states.now, fields::Encoding::Code, fields::List::StatGrowths);
        if (growth && *growth != stored.growth)
            WriteStat(stat, statblock::StatByte::Growth, static_cast<std::uint8_t>(*growth));
        const QString baseColumn = StatColumn(stat, "base");
        if (const auto base = BlockByte(baseColumn, Cell(baseColumn), stored.base))
            WriteStat(stat, statblock::StatByte::Base, *base);
        const QString projectedColumn = StatColumn(stat, "level 30");
        if (const auto projected =
                BlockByte(projectedColumn, Cell(projectedColumn), stored.projected))
            WriteStat(stat, statblock::StatByte::Projected, *projected);
    }

    void WriteStat(statblock::Stat stat, statblock::StatByte which, std::uint8_t value) {
        Write([stat, which, value](RomImage& image, const statblock::StatBlockOffsets& at) {
            statblock::WriteStatByte(image, at, stat, which, value);
        });
    }

    // The spell list: whether the block uses its base class's, and its pairs as "level: spell"
    // separated by "; ". Pairs are added and removed in the Character Stats window, which moves
    // the blocks behind, so the cell must list as many as the block has.
    void CheckSpells(const statblock::StatBlockFields& stored) {
        const QString useColumn = QStringLiteral("Uses base class spells");
        const QString& use = Cell(useColumn);
        if (use != QLatin1String("Yes") && use != QLatin1String("No"))
            file.Error(row.line, useColumn,
                       QStringLiteral("%1 is not \"Yes\" or \"No\"").arg(Quoted(use)));
        else if ((use == QLatin1String("Yes")) != stored.usesBaseClassList())
            Write([yes = use == QLatin1String("Yes")](RomImage& image,
                                                      const statblock::StatBlockOffsets& at) {
                statblock::WriteUseBaseClassList(image, at, yes);
            });

        const QString spellsColumn = QStringLiteral("Spells");
        const QString& cell = Cell(spellsColumn);
        const QStringList pairs = cell.isEmpty() ? QStringList() : cell.split(QStringLiteral("; "));
        if (pairs.size() != static_cast<qsizetype>(stored.spells.size())) {
            file.Error(row.line, spellsColumn,
                       QStringLiteral("the cell lists %1 spells; block %2 has %3 (spells are "
                                      "added and removed in the Character Stats window)")
                           .arg(pairs.size())
                           .arg(block)
                           .arg(stored.spells.size()));
            return;
        }
        for (std::size_t k = 0; k < stored.spells.size(); ++k)
            CheckSpellPair(k, stored.spells[k], pairs[static_cast<qsizetype>(k)]);
    }

    void CheckSpellPair(std::size_t k, const statblock::SpellPair& stored, const QString& text) {
        const CodeList& spells = states.now.lists.spellCodes;
        if (text == SpellPairText(spells, stored))
            return;
        const QString column = QStringLiteral("Spells");
        const qsizetype colon = text.indexOf(QStringLiteral(": "));
        if (colon < 0) {
            file.Error(row.line, column,
                       QStringLiteral("spell %1: %2 is not a level and a spell, as in "
                                      "\"12: %3\"")
                           .arg(k + 1)
                           .arg(Quoted(text), spells.empty() ? QString() : spells.front().name));
            return;
        }
        if (const auto level = BlockByte(column, text.left(colon), stored.level))
            Write([k, v = *level](RomImage& image, const statblock::StatBlockOffsets& at) {
                statblock::WriteSpellLevel(image, at, k, v);
            });
        const QString name = text.mid(colon + 2);
        const auto shown = statblock::SpellListPosition(spells, stored.spell);
        if (shown && spells[*shown].name == name)
            return;
        fields::Field field;
        field.encoding = fields::Encoding::Code;
        field.list = fields::List::Spells;
        const fields::CellValue spell = fields::ValueFromText(states.now, field, name);
        if (!spell.refusal.isEmpty()) {
            file.Error(row.line, column,
                       QStringLiteral("spell %1: %2").arg(k + 1).arg(spell.refusal));
            return;
        }
        if (spell.value != stored.spell)
            Write([k, v = spell.value](RomImage& image, const statblock::StatBlockOffsets& at) {
                statblock::WriteSpellCode(image, at, k, static_cast<std::uint8_t>(v));
            });
    }

    TableFileReader& file;
    const TableRow& row;
    const Readings& states;
    const unsigned block;
    ImportPlan& plan;
};

void CheckStatBlocks(const QByteArray& bytes, const Readings& states, ImportPlan& plan) {
    TableFileReader file(kStatBlocksFileName, StatBlockColumns(), plan.errors);
    const EditorState& state = states.now;
    for (const TableRow& row : file.Rows(bytes)) {
        const auto block = file.RecordNumber(row, 0, state.statBlockCount - 1);
        if (!block)
            continue;
        const auto at = statblock::LocateStatBlock(state, static_cast<unsigned>(*block));
        if (!at) {
            file.Error(row.line, file.columns[0],
                       QStringLiteral("block %1 does not lie inside the image").arg(*block));
            continue;
        }
        StatBlockRow(file, row, states, static_cast<unsigned>(*block), plan)
            .Check(statblock::ReadStatBlock(state.image, *at));
    }
}

ImportPlan PlanImport(const EditorState& state, const QString& folder) {
    ImportPlan plan;
    EditorState renamed = state;
    if (const auto names =
            tablefiles::ReadTableFile(folder, kNamesFileName, plan.filesRead, plan.errors))
        CheckNames(*names, state, renamed, plan);
    for (const fields::RecordTable* table : fields::AllTables()) {
        if (const auto bytes =
                tablefiles::ReadTableFile(folder, table->fileName, plan.filesRead, plan.errors))
            CheckFieldTable(*bytes, {state, renamed}, *table, plan);
    }
    if (const auto bytes =
            tablefiles::ReadTableFile(folder, kPromotionsFileName, plan.filesRead, plan.errors))
        CheckPromotions(*bytes, {state, renamed}, plan);
    if (const auto bytes =
            tablefiles::ReadTableFile(folder, kShopsFileName, plan.filesRead, plan.errors))
        CheckShops(*bytes, {state, renamed}, plan);
    if (const auto bytes =
            tablefiles::ReadTableFile(folder, kStatBlocksFileName, plan.filesRead, plan.errors))
        CheckStatBlocks(*bytes, {state, renamed}, plan);
    return plan;
}

// Why the plan cannot be written, if it cannot.
std::optional<ImportOutcome> Refusal(const ImportPlan& plan, const QString& folder) {
    if (!plan.errors.isEmpty())
        return ImportOutcome{false, tablefiles::RefusalMessage(plan.errors)};
    if (plan.filesRead.isEmpty()) {
        QStringList names{kNamesFileName};
        for (const fields::RecordTable* table : fields::AllTables())
            names.append(table->fileName);
        names += {kPromotionsFileName, kShopsFileName, kStatBlocksFileName};
        return ImportOutcome{
            false, desktop::NothingWritten(
                       QStringLiteral("%1 holds none of the table files that are read back "
                                      "(%2).")
                           .arg(desktop::QuotedPath(folder), names.join(QStringLiteral(", "))))};
    }
    return std::nullopt;
}

ImportOutcome WritePlan(EditorState& state, const ImportPlan& plan) {
    for (const NameChange& change : plan.names)
        (state.*change.names).names[change.entry] = change.name;
    if (!plan.names.empty())
        RefreshNameLists(state);
    for (const FieldChange& change : plan.fields)
        fields::WriteValue(state, *change.table, *change.field, change.record, change.value);
    for (const auto& write : plan.otherFields)
        write(state);

    QStringList changes;
    const auto fieldCount = static_cast<qsizetype>(plan.fields.size() + plan.otherFields.size());
    if (fieldCount > 0)
        changes.append(tablefiles::Count(fieldCount, "field"));
    if (!plan.names.empty())
        changes.append(tablefiles::Count(static_cast<qsizetype>(plan.names.size()), "name"));
    const QString changed =
        changes.isEmpty() ? QStringLiteral("nothing changed")
                          : changes.join(QStringLiteral(" and ")) + QStringLiteral(" changed");
    return {true, tablefiles::ImportedMessage(plan.filesRead, state.romPath, changed),
            !plan.names.empty(), !changes.isEmpty()};
}

} // namespace

ImportOutcome ImportTables(EditorState& state, const QString& folder) {
    const ImportPlan plan = PlanImport(state, folder);
    if (const std::optional<ImportOutcome> refused = Refusal(plan, folder))
        return *refused;
    return WritePlan(state, plan);
}

ImportOutcome ImportRomFileTables(EditorState& state, const QString& folder,
                                  const QString& romPath) {
    const QString notOpened = OpenEditableRom(state, romPath);
    if (!notOpened.isEmpty())
        return {false, desktop::NothingWritten(notOpened)};
    ImportOutcome imported = ImportTables(state, folder);
    if (!imported.ok || !imported.changed)
        return imported;
    const SaveResult saved = SaveRomIfUnchanged(state);
    if (saved.outcome != SaveOutcome::Saved)
        return {false, SaveFailedMessage(saved.error)};
    for (const QString& names : saved.namesNotSaved)
        imported.message += u'\n' + NamesNotSavedMessage(names);
    return imported;
}

} // namespace halvard
