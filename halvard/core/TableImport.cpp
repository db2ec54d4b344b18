#include "TableImport.h"

#include "FieldTables.h"
#include "NameLists.h"
#include "OpenSave.h"
#include "TableExport.h"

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
    // The changed cells of the tables without a field table (promotions, shops, stat blocks),
    // the writes of each.
    std::vector<std::vector<recordkit::Write>> cellWrites;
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

// ---- Stat blocks, promotions and shops

// A table without a field table: each row's cells are planned by the table, as the grid plans a
// typed text. The record's number and name and the "(raw)" columns only show what the image
// holds and are not read.
void CheckImageTable(const QByteArray& bytes, const ImageTable& table, ImportPlan& plan) {
    TableFileReader file(table.name() + QStringLiteral(".csv"), table.columns(), plan.errors);
    for (const TableRow& row : file.Rows(bytes)) {
        const auto number = file.RecordNumber(row, 0, table.recordCount() - 1);
        if (!number)
            continue;
        const auto at = table.rowOfRecord(*number);
        if (!at) {
            file.Error(row.line, file.columns[0], table.noRow(*number));
            continue;
        }
        for (int column = 2; column < file.columns.size(); ++column) {
            if (recordkit::IsRawColumn(file.columns[column]))
                continue;
            recordkit::CellPlan cell = table.plan(*at, column, row.cells[column]);
            if (!cell.accepted())
                file.Error(row.line, file.columns[column], cell.refusal);
            else if (!cell.writes.empty())
                plan.cellWrites.push_back(std::move(cell.writes));
        }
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
    // Read with the names names.csv gives, taking the names the image had too.
    const PromotionsTable promotions(renamed, &state);
    const ShopsTable shops(renamed, &state);
    const StatBlocksTable statBlocks(renamed, &state);
    for (const ImageTable* table :
         std::initializer_list<const ImageTable*>{&promotions, &shops, &statBlocks}) {
        if (const auto bytes = tablefiles::ReadTableFile(folder, table->name() + ".csv",
                                                         plan.filesRead, plan.errors))
            CheckImageTable(*bytes, *table, plan);
    }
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
    for (const std::vector<recordkit::Write>& writes : plan.cellWrites) {
        for (const recordkit::Write& write : writes)
            WriteImage(state.image, static_cast<std::size_t>(write.offset),
                       std::span(reinterpret_cast<const std::uint8_t*>(write.bytes.data()),
                                 static_cast<std::size_t>(write.bytes.size())));
    }

    QStringList changes;
    const auto fieldCount = static_cast<qsizetype>(plan.fields.size() + plan.cellWrites.size());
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
