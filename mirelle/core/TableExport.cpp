#include "TableExport.h"

#include "CopierHeader.h"
#include "FieldTables.h"
#include "ItemRecords.h"
#include "OpenRom.h"
#include "RomFile.h"

#include <Csv.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace mirelle {

namespace {

// The columns of a table after the record's number and name, in the order of its fields.
QStringList FieldColumns(const RecordTable& table) {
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
    ExportTable exported{
        table.fileName,
        {QStringList{table.numberColumn, QStringLiteral("Name")} + FieldColumns(table)}};
    for (int record = table.first; record <= table.last; ++record)
        exported.rows.push_back(
            QStringList{QString::number(record), table.recordName(rom, record)} +
            FieldCells(rom, table, record, itemNames));
    return exported;
}

// The header is a single record: one row per field, with its shown and its stored value.
ExportTable Header(RomFile& rom) {
    const RecordTable& table = HeaderTable();
    ExportTable exported{table.fileName,
                         {{table.numberColumn, QStringLiteral("Name"), QStringLiteral("Value"),
                           QStringLiteral("Value (raw)")}}};
    for (std::size_t n = 0; n < table.fields.size(); ++n) {
        const Field& field = table.fields[n];
        exported.rows.push_back({QString::number(n), QLatin1String(field.name),
                                 FieldValueText(rom, field, 0, {}), FieldRawText(rom, field, 0)});
    }
    return exported;
}

} // namespace

std::vector<ExportTable> ExportTables(RomFile& rom) {
    const QStringList itemNames = ReadItemNames(rom);
    std::vector<ExportTable> tables;
    for (const RecordTable* table : AllRecordTables())
        tables.push_back(table == &HeaderTable() ? Header(rom) : Records(rom, *table, itemNames));
    return tables;
}

int ExportRomFileTables(const QString& romPath, const QString& folder, QString* error) {
    QByteArray bytes;
    if (!ReadRomBytes(romPath, bytes, error))
        return 0;
    // The readers work on an open file; a copy keeps the user's file untouched (and lets a
    // read-only file be exported).
    const QTemporaryDir scratch;
    const QString copyPath = scratch.filePath(QStringLiteral("rom.sfc"));
    QFile copy(copyPath);
    if (!scratch.isValid() || !copy.open(QIODevice::WriteOnly) ||
        copy.write(bytes) != bytes.size()) {
        *error = QStringLiteral("A temporary copy of the ROM could not be written: %1")
                     .arg(scratch.isValid() ? copy.errorString() : scratch.errorString());
        return 0;
    }
    copy.close();
    RomFile rom;
    const OpenResult opened = OpenRomFile(rom, copyPath);
    if (!opened.ok()) {
        *error = QStringLiteral("%1 could not be opened: %2")
                     .arg(QDir::toNativeSeparators(romPath), opened.reason);
        return 0;
    }
    return WriteExportTables(folder, ExportTables(rom), error);
}

} // namespace mirelle
