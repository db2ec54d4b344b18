#include "TableImport.h"

#include "ImageTables.h"
#include "NameLists.h"
#include "OpenSave.h"
#include "ShopsTable.h"
#include "StatBlockLayout.h"
#include "TableExport.h"

#include <ImportPlan.h>
#include <Table.h>

#include <PatchFileHelpers.h>
#include <TableFileReader.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace halvard {

namespace {

using tablefiles::Quoted;
using tablefiles::TableFileReader;
using tablefiles::TableRow;

// One name to replace.
struct NameChange {
    // A pointer to member names the table without tying it to one EditorState: CheckNames uses it
    // on the renamed copy, WritePlan on the open state.
    NameTable EditorState::*names;
    int entry;
    QString name; // as NameTable holds it
};

struct ImportPlan {
    QStringList filesRead;
    QStringList errors; // "file:line: column: reason"
    // The writes of each changed cell.
    std::vector<std::vector<recordkit::Write>> cellWrites;
    std::vector<NameChange> names;
    recordkit::ShownOnlyCells shownOnly;
    // How many blocks each character gets, where stat-blocks.csv lists every block.
    std::optional<ListedBlocks> blocks;
    int blocksAdded = 0;
    int blocksRemoved = 0;
    // How many spell pairs the block of each row gets.
    std::vector<ListedPairs> pairs;
    int pairsAdded = 0;
    int pairsRemoved = 0;
    // How many slots each store of shops.csv gets.
    std::vector<ListedSlots> storeSlots;
    int slotsAdded = 0;
    int slotsRemoved = 0;
};

// ---- Names

// Checks names.csv and puts the names it changes into `renamed`'s name tables and lists, so
// that the other tables read the names it gives.
void CheckNames(const QByteArray& bytes, const EditorState& state, EditorState& renamed,
                ImportPlan& plan) {
    // Rows are judged against `state`, the names as they were, while accepted names go into
    // `renamed`. A refused name stays out of `renamed`, so the size check and the other tables go
    // on with the old one.
    TableFileReader file(kNamesFileName, NamesColumns(), plan.errors);
    const std::vector<NameTableFile>& tables = NameTableFiles();
    // The last line that made each table longer, to say where its room ran out.
    std::map<const NameTableFile*, std::size_t> lengthenedOn;
    for (const TableRow& row : file.Rows(bytes)) {
        const QString& label = row.cells[2];
        const auto table =
            std::find_if(tables.begin(), tables.end(),
                         [&label](const NameTableFile& t) { return t.label == label; });
        // Only this row is given up; the loop goes on, so one run can report errors in many rows.
        // The message uses tables[0] and tables[1], so NameTableFiles() must have at least two
        // entries.
        if (table == tables.end()) {
            file.Error(row.line, file.columns[2],
                       QStringLiteral("%1 is not a name table (%2 or %3)")
                           .arg(Quoted(label), Quoted(tables[0].label), Quoted(tables[1].label)));
            continue;
        }
        QStringList& names = (renamed.*table->names).names;
        // Entries count from 0: a table of 100 names takes the numbers 0 to 99.
        const auto entry = file.RecordNumber(row, 0, static_cast<int>(names.size()) - 1, label);
        if (!entry)
            continue;
        const QString& name = row.cells[1];
        const QString& stored = (state.*table->names).names[*entry];
        // An unchanged name leaves before the character and length checks, so a stored name that
        // they would refuse still reads back.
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
        // A table none of whose names grew is not measured below.
        if (name.size() > stored.size())
            lengthenedOn[&*table] = row.line;
        names[*entry] = name;
        plan.names.push_back({table->names, *entry, name});
    }
    // Measured only once all rows are in, because a longer name may be made up for further down: 5
    // characters more in entry 3 and 5 fewer in entry 90 leave the sum of the lengths as it was.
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
    // The other tables are read through the lists, not the name tables; without this they would
    // still see the old names.
    RefreshNameLists(renamed);
}

// ---- Tables

// Names a shown-only cell that differs from the image, unless the row's other cells write its
// bytes anyway (a word's "(raw)" byte where the word itself changes).
void NoteShownOnly(const ImageTable& table, int row, int column,
                   const std::vector<recordkit::Write>& rowWrites, const TableFileReader& file,
                   recordkit::ShownOnlyCells& shownOnly) {
    const recordkit::CellPlace place = table.place(row, column);
    const bool written =
        place.offset && std::any_of(rowWrites.begin(), rowWrites.end(), [&](const auto& write) {
            return write.offset < *place.offset + place.raw.size() &&
                   *place.offset < write.offset + write.bytes.size();
        });
    if (!written)
        shownOnly.add(file.fileName, place.field.isEmpty() ? file.columns[column] : place.field);
}

// Each row's cells are planned by the table, as the grid plans a typed text; the columns that
// only show what the image holds are not read.
void CheckTable(const QByteArray& bytes, const ImageTable& table, ImportPlan& plan) {
    TableFileReader file(table.name() + QStringLiteral(".csv"), table.columns(), plan.errors);
    table.rowCount(); // the rows of the image, found once
    std::vector<int> read;
    for (int column = 1; column < file.columns.size(); ++column) {
        if (table.readBack(column, file.columns[column]))
            read.push_back(column);
    }
    for (const TableRow& row : file.Rows(bytes)) {
        const auto number = file.RecordNumber(row, 0, table.recordCount() - 1);
        if (!number)
            continue;
        const auto at = table.rowOfRecord(*number);
        if (!at) {
            file.Error(row.line, file.columns[0], table.noRow(*number));
            continue;
        }
        std::vector<recordkit::CellPlan> cells = table.planRecordRow(*number, *at, read, row.cells);
        std::vector<recordkit::Write> rowWrites;
        for (recordkit::CellPlan& cell : cells) {
            if (!cell.shownOnly && cell.accepted())
                rowWrites.insert(rowWrites.end(), cell.writes.begin(), cell.writes.end());
        }
        for (std::size_t k = 0; k < cells.size(); ++k) {
            recordkit::CellPlan& cell = cells[k];
            if (cell.shownOnly)
                NoteShownOnly(table, *at, read[k], rowWrites, file, plan.shownOnly);
            else if (!cell.accepted())
                file.Error(row.line, file.columns[read[k]], cell.refusal);
            else if (!cell.writes.empty())
                plan.cellWrites.push_back(std::move(cell.writes));
        }
    }
}

// The tables read back after names.csv, in this order.
const QStringList& ReadTables() {
    static const QStringList names{"items",      "spells",     "classes",  "monsters",
                                   "start-data", "level-caps", "specials", "promotions",
                                   "shops",      "stat-blocks"};
    return names;
}

// Gives the characters the blocks stat-blocks.csv lists, before any cell is read: the rows then
// describe the blocks of their own numbers, and the tables behind the blocks lie where they will.
// A file with rows left out must lie as the image's blocks do.
// The errors are the file's, listed where its cells' are.
QStringList GiveBlocks(EditorState& renamed, const QByteArray& statBlocks, ImportPlan& plan) {
    plan.blocks = BlocksListed(statBlocks, renamed);
    if (!plan.blocks) {
        const QStringList misplaced = MisplacedRows(statBlocks, renamed);
        if (!misplaced.isEmpty())
            return misplaced;
    } else {
        const Regrouped regrouped = GiveListedBlocks(renamed, *plan.blocks);
        plan.blocksAdded = regrouped.added;
        plan.blocksRemoved = regrouped.removed;
        if (!regrouped.errors.isEmpty())
            return regrouped.errors;
    }
    // Then each row's block its spell pairs.
    plan.pairs = PairsListed(statBlocks, renamed);
    const Regrouped pairs = GiveListedPairs(renamed, plan.pairs);
    plan.pairsAdded = pairs.added;
    plan.pairsRemoved = pairs.removed;
    return pairs.errors;
}

// Gives the stores the slots shops.csv counts, before any cell is read. The errors are the
// file's.
QStringList GiveSlots(EditorState& renamed, const QByteArray& shops, ImportPlan& plan) {
    plan.storeSlots = SlotsListed(shops);
    const SlotMoves moves = GiveListedSlots(renamed, plan.storeSlots);
    plan.slotsAdded = moves.added;
    plan.slotsRemoved = moves.removed;
    return moves.errors;
}

ImportPlan PlanImport(const EditorState& state, const tablefiles::TableFileSource& source) {
    ImportPlan plan;
    EditorState renamed = state;
    if (const auto names = source.Read(kNamesFileName, plan.filesRead, plan.errors))
        CheckNames(*names, state, renamed, plan);
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& name : ReadTables()) {
        if (const auto bytes =
                source.Read(name + QStringLiteral(".csv"), plan.filesRead, plan.errors))
            files.emplace_back(name, *bytes);
    }
    // The tables whose records move are given their files' layout first, and read against it.
    std::map<QString, QStringList> layoutErrors;
    for (const auto& [name, bytes] : files) {
        if (name + QStringLiteral(".csv") == kStatBlocksFileName)
            layoutErrors[name] = GiveBlocks(renamed, bytes, plan);
        else if (name + QStringLiteral(".csv") == kShopsFileName)
            layoutErrors[name] = GiveSlots(renamed, bytes, plan);
    }
    // A cell is read with the names names.csv gives; one as the export wrote it before or after
    // the renaming changes nothing, so that tables exported before or after it both read back.
    const ImageTables tables(renamed, &state);
    for (const auto& [name, bytes] : files) {
        // A layout that could not be given leaves the rows nothing to be read against.
        if (const auto errors = layoutErrors.find(name);
            errors != layoutErrors.end() && !errors->second.isEmpty())
            plan.errors.append(errors->second);
        else
            CheckTable(bytes, *tables.named(name), plan);
    }
    return plan;
}

// Why the plan cannot be written, if it cannot.
std::optional<ImportOutcome> Refusal(const ImportPlan& plan, const QString& folder) {
    if (!plan.errors.isEmpty())
        return ImportOutcome{false, tablefiles::RefusalMessage(plan.errors)};
    if (plan.filesRead.isEmpty()) {
        QStringList names{kNamesFileName};
        for (const QString& name : ReadTables())
            names.append(name + QStringLiteral(".csv"));
        return ImportOutcome{
            false, desktop::NothingWritten(
                       QStringLiteral("%1 holds none of the table files that are read back "
                                      "(%2).")
                           .arg(desktop::QuotedPath(folder), names.join(QStringLiteral(", "))))};
    }
    return std::nullopt;
}

const QString kNothingChanged = QStringLiteral("nothing changed");

// What the import changed, for its message: "1 block added and 2 spell pairs added; 3 fields
// and 1 name changed".
QString ChangedText(const ImportPlan& plan) {
    QStringList moved;
    if (plan.blocksAdded > 0)
        moved.append(tablefiles::Count(plan.blocksAdded, "block") + QStringLiteral(" added"));
    if (plan.blocksRemoved > 0)
        moved.append(tablefiles::Count(plan.blocksRemoved, "block") + QStringLiteral(" removed"));
    if (plan.pairsAdded > 0)
        moved.append(tablefiles::Count(plan.pairsAdded, "spell pair") + QStringLiteral(" added"));
    if (plan.pairsRemoved > 0)
        moved.append(tablefiles::Count(plan.pairsRemoved, "spell pair") +
                     QStringLiteral(" removed"));
    if (plan.slotsAdded > 0)
        moved.append(tablefiles::Count(plan.slotsAdded, "store slot") + QStringLiteral(" added"));
    if (plan.slotsRemoved > 0)
        moved.append(tablefiles::Count(plan.slotsRemoved, "store slot") +
                     QStringLiteral(" removed"));
    QStringList changes;
    if (!plan.cellWrites.empty())
        changes.append(tablefiles::Count(static_cast<qsizetype>(plan.cellWrites.size()), "field"));
    if (!plan.names.empty())
        changes.append(tablefiles::Count(static_cast<qsizetype>(plan.names.size()), "name"));
    QStringList parts;
    if (!moved.isEmpty())
        parts.append(moved.join(QStringLiteral(" and ")));
    if (!changes.isEmpty())
        parts.append(changes.join(QStringLiteral(" and ")) + QStringLiteral(" changed"));
    return parts.isEmpty() ? kNothingChanged : parts.join(QStringLiteral("; "));
}

ImportOutcome WritePlan(EditorState& state, const ImportPlan& plan) {
    // The same moves as on the plan's copy, so that the cells' writes land where they were
    // planned.
    if (plan.blocks)
        GiveListedBlocks(state, *plan.blocks);
    GiveListedPairs(state, plan.pairs);
    GiveListedSlots(state, plan.storeSlots);
    for (const NameChange& change : plan.names)
        (state.*change.names).names[change.entry] = change.name;
    if (!plan.names.empty())
        RefreshNameLists(state);
    for (const std::vector<recordkit::Write>& writes : plan.cellWrites)
        StoreWrites(state.image, writes);

    const QString changed = ChangedText(plan);
    return {true,
            recordkit::ImportedMessage(plan.filesRead, state.romPath, changed, plan.shownOnly),
            !plan.names.empty(), changed != kNothingChanged};
}

} // namespace

ImportOutcome ImportTables(EditorState& state, const QString& folder) {
    return ImportTables(state, tablefiles::TableFileSource(folder));
}

ImportOutcome ImportTables(EditorState& state, const tablefiles::TableFileSource& files) {
    const ImportPlan plan = PlanImport(state, files);
    if (const std::optional<ImportOutcome> refused = Refusal(plan, files.Folder()))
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
