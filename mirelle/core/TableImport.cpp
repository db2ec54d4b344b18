#include "TableImport.h"

#include "CopierHeader.h"
#include "FieldTables.h"
#include "ItemRecords.h"
#include "ItemTable.h"
#include "NumberText.h"
#include "OpenRom.h"
#include "RomFile.h"
#include "ScriptCommands.h"
#include "TableExport.h"

#include <NumberText.h>
#include <PatchFileHelpers.h>
#include <TableFileReader.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace mirelle {

namespace {

using tablefiles::PlainNumber;
using tablefiles::Quoted;
using tablefiles::TableFileReader;
using tablefiles::TableRow;

// One field of one record to write.
struct Change {
    const Field* field;
    int record;
    qint64 value;    // a number, a code or a flags byte
    QByteArray text; // a text field's bytes, padded to its length
};

struct ImportPlan {
    QStringList filesRead;
    QStringList errors; // "file:line: column: reason"
    std::vector<Change> changes;
    std::set<std::pair<const RecordTable*, int>> changedRecords;
};

// What a cell asks for: the value to store, or why it is refused.
struct Decoded {
    qint64 value = 0;
    QByteArray text;
    QString refusal;
};

Decoded Refuse(const QString& reason) {
    return {0, {}, reason};
}

// Reads one table's file and checks every row against the open ROM, adding to the plan the
// fields whose cells ask for a new value, and the errors.
class TableCheck {
public:
    TableCheck(RomFile& rom, const QStringList& itemNames, const RecordTable& table,
               ImportPlan& plan)
        : rom(rom), itemNames(itemNames), table(table), plan(plan),
          file(table.fileName, TableColumns(table), plan.errors),
          isHeader(&table == &HeaderTable()) {}

    void Check(const QByteArray& bytes) {
        file.ForEachRow(bytes, [this](const TableRow& row) { CheckRow(row); });
    }

private:
    void CheckRow(const TableRow& row) {
        // The header's file has a row per field.
        const int last = isHeader ? static_cast<int>(table.fields.size()) - 1 : table.last;
        const std::optional<int> record = file.RecordNumber(row, isHeader ? 0 : table.first, last);
        if (!record)
            return;
        if (isHeader)
            CheckHeaderRow(row.line, *record, row.cells);
        else
            CheckRecordRow(row.line, *record, row.cells);
    }

    void CheckRecordRow(std::size_t line, int record, const QStringList& cells) {
        const QString name = table.recordName(rom, record);
        if (cells[1] != name)
            file.Error(line, file.columns[1],
                       QStringLiteral("names cannot be changed in Mirelle (the ROM has %1)")
                           .arg(Quoted(name)));
        for (const Field& field : table.fields) {
            // A field shown by a control of its own has its stored number as its only column.
            const QString column =
                QLatin1String(field.name) +
                (field.columns == ExportColumns::RawOnly ? QStringLiteral(" (raw)") : QString());
            CheckCell(line, column, field, record, cells[file.columns.indexOf(column)]);
        }
    }

    // The header's file has a row per field: its name, its shown value and its stored one.
    void CheckHeaderRow(std::size_t line, int row, const QStringList& cells) {
        const Field& field = table.fields[static_cast<std::size_t>(row)];
        const QString name = QLatin1String(field.name);
        if (cells[1] != name)
            file.Error(line, file.columns[1],
                       QStringLiteral("row %1 is the field %2; fields cannot be renamed")
                           .arg(row)
                           .arg(Quoted(name)));
        CheckCell(line, file.columns[2], field, 0, cells[2]);
    }

    // A cell that reads as the export writes the stored value changes nothing; any other is
    // taken as the field's tab takes what is typed or chosen in it.
    void CheckCell(std::size_t line, const QString& column, const Field& field, int record,
                   const QString& cell) {
        if (cell == FieldValueText(rom, field, record, itemNames))
            return;
        // So does the stored number itself, also where the list has no entry for it.
        if ((field.encoding == FieldEncoding::Code || field.encoding == FieldEncoding::Flags) &&
            PlainNumber(cell) == ReadField(rom, field, record))
            return;
        if (!field.written) {
            const Decoded number = DecodeNumber(field, cell);
            const bool sameNumber = field.encoding == FieldEncoding::Number &&
                                    number.refusal.isEmpty() &&
                                    number.value == ReadField(rom, field, record);
            if (!sameNumber)
                file.Error(line, column,
                           QStringLiteral("%1 cannot be written: the field is %2")
                               .arg(Quoted(cell), AcceptedText(field)));
            return;
        }
        const Decoded decoded = Decode(field, record, cell);
        if (!decoded.refusal.isEmpty()) {
            file.Error(line, column, decoded.refusal);
            return;
        }
        const bool same =
            field.encoding == FieldEncoding::Name
                ? decoded.text == rom.ReadBytes(FieldOffset(field, record), FieldSize(field))
                : decoded.value == ReadField(rom, field, record);
        if (same)
            return;
        plan.changes.push_back({&field, record, decoded.value, decoded.text});
        plan.changedRecords.emplace(&table, record);
    }

    Decoded Decode(const Field& field, int record, const QString& cell) const {
        switch (field.encoding) {
        case FieldEncoding::Number:
            return field.columns == ExportColumns::RawOnly ? DecodeCheckBox(cell)
                                                           : DecodeNumber(field, cell);
        case FieldEncoding::Code:
            return DecodeCode(field, record, cell);
        case FieldEncoding::Flags:
            return DecodeFlags(field, record, cell);
        case FieldEncoding::Name:
            return DecodeText(field, cell);
        case FieldEncoding::Version:
            return DecodeVersion(cell);
        case FieldEncoding::Checksum:
            break;
        }
        return Refuse(AcceptedText(field));
    }

    // A number typed into a box: a fraction rounds to the nearest whole number, halves to the
    // even one, and the result must lie in the field's range.
    static Decoded DecodeNumber(const Field& field, const QString& cell) {
        if (const auto number = recordkit::WholeNumberIn(cell, field.minimum, field.maximum))
            return {*number, {}, {}};
        return Refuse(
            QStringLiteral("%1 is not a number from %2 to %3")
                .arg(Quoted(cell), QString::number(field.minimum), QString::number(field.maximum)));
    }

    // The inflict flags: the check box writes 0 or 1. Its grey state comes from the file only,
    // so a larger flag can stay as it is but cannot be chosen.
    static Decoded DecodeCheckBox(const QString& cell) {
        const std::optional<int> state = PlainNumber(cell);
        if (state && *state <= 1)
            return {*state, {}, {}};
        return Refuse(QStringLiteral("%1 is not 0 (unchecked) or 1 (checked)").arg(Quoted(cell)));
    }

    // An entry of the field's list by its text, or its code by number.
    Decoded DecodeCode(const Field& field, int record, const QString& cell) const {
        const std::vector<CodeEntry> entries = CodeEntries(field.list, itemNames);
        std::set<int> codes;
        const std::optional<int> number = PlainNumber(cell);
        for (const CodeEntry& entry : entries) {
            if (number ? entry.code == *number : entry.text == cell)
                codes.insert(entry.code);
        }
        if (codes.size() > 1)
            return Refuse(QStringLiteral("%1 names %2 entries of the list; give the number of the "
                                         "one meant")
                              .arg(Quoted(cell), QString::number(codes.size())));
        if (codes.empty())
            return Refuse(QStringLiteral("%1 is not %2").arg(Quoted(cell), AcceptedText(field)));
        const int code = *codes.begin();
        if (field.list == EntryList::Icons)
            return {IconCodeToSave(code - FirstIconCode,
                                   static_cast<quint8>(ReadField(rom, field, record)),
                                   ItemKindOf(record)),
                    {},
                    {}};
        return {code, {}, {}};
    }

    // The names of the set bits, separated by ";", or the whole byte as a number. Where
    // several bits bear one name, the cell cannot say which of them it means: they keep their
    // stored state while the name is given as often as they are set.
    Decoded DecodeFlags(const Field& field, int record, const QString& cell) const {
        if (const std::optional<int> number = PlainNumber(cell)) {
            if (*number <= 0xFF)
                return {*number, {}, {}};
            return Refuse(QStringLiteral("%1 is not a number from 0 to 255").arg(Quoted(cell)));
        }
        const QStringList& entries = ListEntries(field.list);
        std::map<QString, int> given;
        for (const QString& part : cell.split(u';')) {
            if (!part.trimmed().isEmpty())
                ++given[part.trimmed()];
        }
        const qint64 stored = ReadField(rom, field, record);
        qint64 value = 0;
        for (const auto& [name, times] : given) {
            int bits = 0;
            for (int n = 0; n < entries.size(); ++n) {
                if (entries[n] == name)
                    bits |= 1 << n;
            }
            if (bits == 0)
                return Refuse(
                    QStringLiteral("%1 is not one of the flags of the list").arg(Quoted(name)));
            const int storedCount = qPopulationCount(static_cast<quint32>(stored & bits));
            if (qPopulationCount(static_cast<quint32>(bits)) == 1)
                value |= bits;
            else if (times == storedCount)
                value |= stored & bits;
            else
                return Refuse(QStringLiteral("%1 names %2 flags; give the whole byte as a number "
                                             "to change which of them are set")
                                  .arg(Quoted(name), QString::number(qPopulationCount(
                                                         static_cast<quint32>(bits)))));
        }
        return {value, {}, {}};
    }

    // As the name box saves it: one byte per character, spaces behind a shorter name.
    static Decoded DecodeText(const Field& field, const QString& cell) {
        const bool latin1 =
            std::all_of(cell.cbegin(), cell.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
        if (cell.size() > field.length || !latin1)
            return Refuse(QStringLiteral("%1 has more than %2 characters or one outside Latin-1")
                              .arg(Quoted(cell), QString::number(field.length)));
        return {0, cell.toLatin1().leftJustified(field.length, ' '), {}};
    }

    // "1." and the version byte, as the header tab shows it.
    static Decoded DecodeVersion(const QString& cell) {
        const QString prefix = QStringLiteral("1.");
        if (cell.startsWith(prefix)) {
            if (const std::optional<quint8> version = ByteFromText(cell.mid(prefix.size())))
                return {*version, {}, {}};
        }
        return Refuse(QStringLiteral("%1 is not \"1.\" followed by a number from 0 to 255")
                          .arg(Quoted(cell)));
    }

    RomFile& rom;
    const QStringList& itemNames;
    const RecordTable& table;
    ImportPlan& plan;
    TableFileReader file;
    const bool isHeader;
};

ImportPlan PlanImport(RomFile& rom, const QString& folder) {
    ImportPlan plan;
    const QStringList itemNames = ReadItemNames(rom);
    for (const RecordTable* table : AllRecordTables()) {
        if (const auto bytes =
                tablefiles::ReadTableFile(folder, table->fileName, plan.filesRead, plan.errors))
            TableCheck(rom, itemNames, *table, plan).Check(*bytes);
    }
    return plan;
}

// Why the plan cannot be written, if it cannot.
std::optional<ImportOutcome> Refusal(const ImportPlan& plan, const QString& folder) {
    if (!plan.errors.isEmpty())
        return ImportOutcome{false, tablefiles::RefusalMessage(plan.errors)};
    if (plan.filesRead.isEmpty()) {
        QStringList names;
        for (const RecordTable* table : AllRecordTables())
            names.append(table->fileName);
        return ImportOutcome{
            false, desktop::NothingWritten(
                       QStringLiteral("%1 holds none of the table files (%2).")
                           .arg(desktop::QuotedPath(folder), names.join(QStringLiteral(", "))))};
    }
    return std::nullopt;
}

ImportOutcome WritePlan(RomFile& rom, const ImportPlan& plan) {
    if (!rom.IsStillAtPath())
        return {false,
                desktop::NothingWritten(QStringLiteral("%1 was moved, replaced or deleted since "
                                                       "it was opened; open it again.")
                                            .arg(desktop::QuotedPath(rom.Path())))};
    // Every field of the import is written as one transaction: all or nothing.
    const RomTransaction together(rom);
    for (const Change& change : plan.changes) {
        if (change.field->encoding == FieldEncoding::Name)
            rom.WriteBytes(FieldOffset(*change.field, change.record), change.text);
        else
            WriteField(rom, *change.field, change.record, change.value);
    }
    if (!rom.Flush())
        return {false, QStringLiteral("Not every change could be written to %1: %2.")
                           .arg(desktop::QuotedPath(rom.Path()), rom.ErrorString())};
    const QString changed =
        plan.changes.empty()
            ? QStringLiteral("nothing changed")
            : QStringLiteral("%1 changed in %2")
                  .arg(tablefiles::Count(static_cast<qsizetype>(plan.changes.size()), "field"),
                       tablefiles::Count(static_cast<qsizetype>(plan.changedRecords.size()),
                                         "record"));
    return {true, tablefiles::ImportedMessage(plan.filesRead, rom.Path(), changed)};
}

} // namespace

ImportOutcome ImportTables(RomFile& rom, const QString& folder) {
    const ImportPlan plan = PlanImport(rom, folder);
    if (const std::optional<ImportOutcome> refused = Refusal(plan, folder))
        return *refused;
    return WritePlan(rom, plan);
}

ImportOutcome ImportRomFileTables(const QString& folder, const QString& romPath) {
    // The ROM is held from before its header is removed to the end of the import, so that no
    // other Mirelle writes between the two.
    RomFile rom;
    if (const OpenResult claimed = ClaimRomFile(rom, romPath); !claimed.ok())
        return {false, desktop::NothingWritten(OpenFailureMessage(claimed, romPath))};
    TellNotice(rom);
    if (!HasCopierHeader(romPath)) {
        const OpenResult opened = OpenRomFile(rom, romPath);
        if (!opened.ok())
            return {false, desktop::NothingWritten(OpenFailureMessage(opened, romPath))};
        return ImportTables(rom, folder);
    }
    // The cells are checked on a copy without the header, so that a refused import leaves the
    // file as it was, header included.
    {
        const QTemporaryDir scratch;
        RomFile copy;
        QString error;
        if (!OpenRomCopy(romPath, scratch, copy, &error))
            return {false, desktop::NothingWritten(error)};
        const ImportPlan plan = PlanImport(copy, folder);
        if (const std::optional<ImportOutcome> refused = Refusal(plan, folder))
            return *refused;
    }
    const StripResult stripped = StripRomHeader(romPath);
    if (!stripped.ok)
        return {false, HeaderNotRemovedMessage(romPath, stripped.error)};
    const OpenResult opened = OpenRomFile(rom, romPath);
    if (!opened.ok())
        return {false, kCopierHeaderNotice + u'\n' + OpenFailureMessage(opened, romPath)};
    const ImportOutcome imported = ImportTables(rom, folder);
    return {imported.ok, kCopierHeaderNotice + u'\n' + imported.message};
}

} // namespace mirelle
