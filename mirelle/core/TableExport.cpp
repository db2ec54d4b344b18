#include "TableExport.h"

#include "FieldTables.h"
#include "ItemRecords.h"
#include "OpenRom.h"
#include "RomFile.h"

#include <QTemporaryDir>

namespace mirelle {

namespace {

// The columns of a table after the record's number and name, in the order of its fields.
QStringList FieldColumns(const RecordTable& table) {
    if (&table == &HeaderTable())
        return {QStringLiteral("Value"), QStringLiteral("Value (raw)")};
    QStringList columns;
    for (const Field& field : table.fields) {
        const QString name = QLatin1String(field.name);
        if (field.columns != ExportColumns::RawOnly)
            columns.append(name);
        if (field.columns != ExportColumns::Value)
            columns.append(name + QStringLiteral(" (raw)"));
    }
    return columns;
}

// The cells of one record under FieldColumns.
QStringList FieldCells(RomFile& rom, const RecordTable& table, int record,
                       const QStringList& itemNames) {
    QStringList cells;
    for (const Field& field : table.fields) {
        if (field.columns != ExportColumns::RawOnly)
            cells.append(FieldValueText(rom, field, record, itemNames));
        if (field.columns != ExportColumns::Value)
            cells.append(FieldRawText(rom, field, record));
    }
    return cells;
}

ExportTable Records(RomFile& rom, const RecordTable& table, const QStringList& itemNames) {
    ExportTable exported{table.fileName, {TableColumns(table)}};
    for (int record = table.first; record <= table.last; ++record)
        exported.rows.push_back(
            QStringList{QString::number(record), table.recordName(rom, record)} +
            FieldCells(rom, table, record, itemNames));
    return exported;
}

// The header is a single record: one row per field, with its shown and its stored value.
ExportTable Header(RomFile& rom) {
    const RecordTable& table = HeaderTable();
    ExportTable exported{table.fileName, {TableColumns(table)}};
    for (std::size_t n = 0; n < table.fields.size(); ++n) {
        const Field& field = table.fields[n];
        exported.rows.push_back({QString::number(n), QLatin1String(field.name),
                                 FieldValueText(rom, field, 0, {}), FieldRawText(rom, field, 0)});
    }
    return exported;
}

} // namespace

QStringList TableColumns(const RecordTable& table) {
    return QStringList{table.numberColumn, QStringLiteral("Name")} + FieldColumns(table);
}

std::vector<ExportTable> ExportTables(RomFile& rom) {
    const QStringList itemNames = ReadItemNames(rom);
    std::vector<ExportTable> tables;
    for (const RecordTable* table : AllRecordTables())
        tables.push_back(table == &HeaderTable() ? Header(rom) : Records(rom, *table, itemNames));
    return tables;
}

int ExportRomFileTables(const QString& romPath, const QString& folder, QString* error) {
    const QTemporaryDir scratch;
    RomFile rom;
    if (!OpenRomCopy(romPath, scratch, rom, error))
        return 0;
    const std::vector<tablefiles::ExportTable> tables = ExportTables(rom);
    *error = tablefiles::ExportReplacesRom(folder, tables, romPath);
    if (!error->isEmpty())
        return 0;
    return WriteExportTables(folder, tables, error);
}

} // namespace mirelle
