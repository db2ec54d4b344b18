#include "RomMerge.h"

#include "FieldTables.h"
#include "OpenRom.h"
#include "RomCompare.h"
#include "RomFile.h"
#include "TableExport.h"

#include <FileWriter.h>
#include <PatchFileHelpers.h>
#include <TableFiles.h>

#include <algorithm>

namespace mirelle {

namespace {

std::vector<tablefiles::ExportTable> ExportOf(const QByteArray& bytes) {
    RomFile rom;
    rom.OpenBytes(bytes);
    return ExportTables(rom);
}

} // namespace

recordkit::Merge MergeRoms(const QByteArray& base, const QByteArray& mine,
                           const QByteArray& theirs) {
    RomFile mineRom;
    mineRom.OpenBytes(mine);
    const RomTables tables(mineRom);
    const std::vector<const recordkit::Table*> mineTables = tables.tableList();
    const std::vector<tablefiles::ExportTable> inBase = ExportOf(base);
    std::vector<tablefiles::ExportTable> inMine = ExportTables(mineRom);
    std::vector<tablefiles::ExportTable> inTheirs = ExportOf(theirs);
    std::vector<recordkit::TableSides> sides;
    for (std::size_t t = 0; t < inMine.size(); ++t) {
        const recordkit::Table& table = *mineTables[t];
        sides.push_back({inMine[t].fileName, inBase[t].rows, std::move(inMine[t].rows),
                         std::move(inTheirs[t].rows), [&table](int row, int column) {
                             return table.choices(row, column).editor !=
                                    recordkit::CellEditor::ReadOnly;
                         }});
    }
    recordkit::FieldBytes inField(std::max({base.size(), mine.size(), theirs.size()}));
    MarkFieldBytes(inField);
    return recordkit::Merge(sides, {base, mine, theirs, &inField});
}

recordkit::ImportPlan PlanMerge(RomFile& mine, const recordkit::MergeChanges& changes) {
    recordkit::ImportPlan plan;
    if (!changes.tables.empty()) {
        const RomTables tables(mine);
        plan =
            recordkit::PlanImport(tablefiles::TableFileSource(changes.tables), tables.tableList());
        if (plan.refused())
            return plan;
    }
    plan.writes.insert(plan.writes.end(), changes.bytes.begin(), changes.bytes.end());
    return plan;
}

QString MergeRefusal(const recordkit::ImportPlan& plan) {
    return QStringLiteral("THEIRS' changes do not read back into MINE:\n") + plan.refusal();
}

MergeOutcome MergeRomFiles(const QStringList& files, const QString& prefer) {
    const QString& out = files[3];
    const recordkit::Preference preference = recordkit::PreferenceNamed(prefer);
    if (!preference.refusal.isEmpty())
        return {false, desktop::NothingWritten(preference.refusal), {}};
    const QString replacesInput =
        desktop::OutputReplacesInput(QStringLiteral("The merged ROM"), out,
                                     {{QStringLiteral("BASE"), files[0]},
                                      {QStringLiteral("MINE"), files[1]},
                                      {QStringLiteral("THEIRS"), files[2]}});
    if (!replacesInput.isEmpty())
        return {false, desktop::NothingWritten(replacesInput), {}};
    QByteArray base;
    QByteArray mine;
    QByteArray theirs;
    QString error;
    if (!ReadRomBytes(files[0], base, &error) || !ReadRomBytes(files[1], mine, &error) ||
        !ReadRomBytes(files[2], theirs, &error))
        return {false, desktop::NothingWritten(error), {}};
    const recordkit::Merge merge = MergeRoms(base, mine, theirs);
    const std::size_t conflicts = merge.conflicts().size();
    if (conflicts > 0 && !preference.side)
        return {
            false, recordkit::ConflictsRefusal(conflicts),
            tablefiles::ExportTableText({QString(), recordkit::ConflictRows(merge.conflicts())})};
    const recordkit::Side side = preference.side.value_or(recordkit::Side::Mine);
    const recordkit::MergeChanges changes = merge.settled(side);
    RomFile mineRom;
    mineRom.OpenBytes(mine);
    const recordkit::ImportPlan plan = PlanMerge(mineRom, changes);
    if (plan.refused())
        return {false, MergeRefusal(plan), {}};
    QByteArray merged = mine;
    for (const recordkit::Write& write : plan.writes)
        merged.replace(write.offset, write.bytes.size(), write.bytes);
    if (!desktop::ReplaceFile(out, merged, &error))
        return {false, QStringLiteral("The merged ROM could not be written: %1.").arg(error), {}};
    return {true,
            QStringLiteral("Merged into %1: %2.")
                .arg(desktop::QuotedPath(out), recordkit::MergeSummary(changes, conflicts, side)),
            {}};
}

} // namespace mirelle
