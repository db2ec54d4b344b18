/*
 * Reads table files from a folder and writes the changed fields into an open ROM, a ROM in memory
 * or a ROM file. All three ways first make a complete plan, which changes nothing, and pass it to
 * Refusal; writing starts only when that returns nothing. ImportRomFileTables adds the handling of
 * a copier header and then hands over to ImportTables. An open ROM is written in one transaction,
 * and bytes in memory are copied over directly.
 */
#include "TableImport.h"

#include "CopierHeader.h"
#include "FieldTables.h"
#include "OpenRom.h"
#include "RomFile.h"
#include "ScriptCommands.h"

#include <ImportPlan.h>
#include <Offsets.h>
#include <PatchFileHelpers.h>
#include <TableFileReader.h>

#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace mirelle {

namespace {

using recordkit::ImportPlan;
using recordkit::Write;

ImportPlan PlanImport(RomFile& rom, const QString& folder) {
    const RomTables tables(rom);
    return recordkit::PlanImport(folder, tables.tableList());
}

// Why the plan cannot be written, if it cannot.
std::optional<ImportOutcome> Refusal(const ImportPlan& plan, const QString& folder) {
    // Errors come first: a plan with wrong cells reports those, and only a plan without errors is
    // asked whether it read any file.
    if (plan.refused())
        return ImportOutcome{false, plan.refusal()};
    if (plan.filesRead.isEmpty()) {
        QStringList names;
        for (const RecordTable* table : AllRecordTables())
            names.append(table->name + QStringLiteral(".csv"));
        return ImportOutcome{
            false, desktop::NothingWritten(
                       QStringLiteral("%1 holds none of the table files (%2).")
                           .arg(desktop::QuotedPath(folder), names.join(QStringLiteral(", "))))};
    }
    return std::nullopt;
}

ImportOutcome WritePlan(RomFile& rom, const ImportPlan& plan) {
    // Asked just before writing, because the path may by now lead to another file than the one
    // held open.
    if (!rom.IsStillAtPath())
        return {false,
                desktop::NothingWritten(QStringLiteral("%1 was moved, replaced or deleted since "
                                                       "it was opened; open it again.")
                                            .arg(desktop::QuotedPath(rom.Path())))};
    // Every field of the import is written as one transaction: all or nothing.
    const RomTransaction together(rom);
    for (const Write& write : plan.writes)
        rom.WriteBytes(write.offset, write.bytes);
    // Flushed while the transaction is still in scope. A failure here is reported without the
    // "nothing was written" text, as some changes may have reached the file.
    if (!rom.Flush())
        return {false, QStringLiteral("Not every change could be written to %1: %2.")
                           .arg(desktop::QuotedPath(rom.Path()), rom.ErrorString())};
    // An import whose cells all read as before has no writes and still succeeds, with "nothing
    // changed".
    const QString changed = plan.writes.empty()
                                ? QStringLiteral("nothing changed")
                                : QStringLiteral("%1 changed in %2")
                                      .arg(tablefiles::Count(plan.changedFields(), "field"),
                                           tablefiles::Count(plan.changedRecords(), "record"));
    return {true, recordkit::ImportedMessage(plan.filesRead, rom.Path(), changed, plan.shownOnly)};
}

} // namespace

ImportOutcome ImportTables(RomFile& rom, const QString& folder) {
    const ImportPlan plan = PlanImport(rom, folder);
    if (const std::optional<ImportOutcome> refused = Refusal(plan, folder))
        return *refused;
    return WritePlan(rom, plan);
}

ImportOutcome ImportTablesIntoBytes(romkit::Bytes& rom, const QString& folder) {
    RomFile read;
    // Read where they lie: the plan is made before anything is written.
    read.OpenBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(rom.data()),
                                           static_cast<qsizetype>(rom.size())));
    const ImportPlan plan = PlanImport(read, folder);
    // The ROM only borrowed these bytes through fromRawData, so it is closed before they are
    // changed below.
    read.Close();
    if (const std::optional<ImportOutcome> refused = Refusal(plan, folder))
        return *refused;
    const auto size = static_cast<qint64>(rom.size());
    for (const Write& write : plan.writes) {
        // All writes are checked before the first is made, so a refusal leaves `rom` as it was. In
        // a ROM of 100 bytes, 2 bytes at 98 fit (98 + 2 = 100), but 2 bytes at 99 do not.
        if (write.offset < 0 || write.offset + write.bytes.size() > size)
            return {false,
                    desktop::NothingWritten(QStringLiteral("A change at %1 lies outside the ROM.")
                                                .arg(recordkit::HexOffset(write.offset)))};
    }
    for (const Write& write : plan.writes)
        std::copy(write.bytes.begin(), write.bytes.end(), rom.begin() + write.offset);
    return {true, QString()};
}

ImportOutcome ImportRomFileTables(const QString& folder, const QString& romPath) {
    // The ROM is held from before its header is removed to the end of the import, so that no
    // other Mirelle writes between the two.
    RomFile rom;
    if (const OpenResult claimed = ClaimRomFile(rom, romPath); !claimed.ok())
        return {false, desktop::NothingWritten(OpenFailureMessage(claimed, romPath))};
    TellNotice(rom);
    // Without a header nothing has to be removed, so ImportTables can check and write in one go.
    if (!HasCopierHeader(romPath)) {
        const OpenResult opened = OpenRomFile(rom, romPath);
        if (!opened.ok())
            return {false, desktop::NothingWritten(OpenFailureMessage(opened, romPath))};
        return ImportTables(rom, folder);
    }
    // The cells are checked on a copy without the header, so that a refused import leaves the
    // file as it was, header included.
    {
        // Declared before the copy, so that the copy is closed before its folder is deleted:
        // locals are destroyed in reverse order.
        const QTemporaryDir scratch;
        RomFile copy;
        QString error;
        if (!OpenRomCopy(romPath, scratch, copy, &error))
            return {false, desktop::NothingWritten(error)};
        const ImportPlan plan = PlanImport(copy, folder);
        if (const std::optional<ImportOutcome> refused = Refusal(plan, folder))
            return *refused;
    }
    // The first change to the file, reached only when the whole plan on the copy has passed.
    const StripResult stripped = StripRomHeader(romPath);
    if (!stripped.ok)
        return {false, HeaderNotRemovedMessage(romPath, stripped.error)};
    const OpenResult opened = OpenRomFile(rom, romPath);
    if (!opened.ok())
        return {false, kCopierHeaderNotice + u'\n' + OpenFailureMessage(opened, romPath)};
    // Plans again, this time on the file itself, since the plan above belonged to the copy. The
    // header is gone whatever the result, so the notice stands before a failure message as well.
    const ImportOutcome imported = ImportTables(rom, folder);
    return {imported.ok, kCopierHeaderNotice + u'\n' + imported.message};
}

} // namespace mirelle
