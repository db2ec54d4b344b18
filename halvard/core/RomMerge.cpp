#include "RomMerge.h"

#include "ImageTables.h"
#include "OpenSave.h"
#include "PatchFiles.h"
#include "RecordIdentity.h"
#include "RomCompare.h"
#include "TableExport.h"

#include <PatchFileHelpers.h>

namespace halvard {

namespace {

QByteArrayView ImageView(const RomImage& image) {
    return {image.data(), static_cast<qsizetype>(image.size())};
}

// Whether the import reads the cell: a name of names.csv, a store's slot count (the import
// gives the store that many slots before it reads the items), or a cell the grid edits that is
// no record's name or "(raw)" column.
bool Written(const ImageTable& table, int row, int column) {
    const QString name = table.columns().value(column);
    if (table.name() == QLatin1String("names"))
        return column == 1;
    if (table.name() + QStringLiteral(".csv") == kShopsFileName && name == QLatin1String("Slots"))
        return true;
    return table.readBack(column, name) &&
           table.choices(row, column).editor != recordkit::CellEditor::ReadOnly;
}

// A stat block's key across the images: its character and its place among that character's
// blocks, which stay when blocks are added in front of it.
QString BlockKey(const StatBlockIdentity& identity) {
    return QStringLiteral("%1.%2").arg(identity.character).arg(identity.block);
}

// Each row's key, by the block its first cell numbers.
std::vector<QString> BlockKeys(const EditorState& state, const std::vector<QStringList>& rows) {
    const std::vector<StatBlockIdentity> identities = StatBlockIdentities(state);
    std::vector<QString> keys;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto block = static_cast<std::size_t>(rows[r].value(0).toInt());
        keys.push_back(block < identities.size() ? BlockKey(identities[block])
                                                 : QStringLiteral("#") + rows[r].value(0));
    }
    return keys;
}

// A stat-blocks.csv that lists every block, numbered as the import reads such a file: the
// blocks 0, 1, 2 ... in order, and each name ending in its place among its character's blocks
// ("Aldric 2"), so that each character gets the blocks listed.
void RenumberBlocks(std::vector<QStringList>& rows, const std::vector<QString>& keys) {
    QString character;
    int inCharacter = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const QString owner = keys[r - 1].section(u'.', 0, 0);
        inCharacter = owner == character ? inCharacter + 1 : 1;
        character = owner;
        QString& name = rows[r][1];
        name = name.left(name.lastIndexOf(u' ')) + u' ' + QString::number(inCharacter);
        rows[r][0] = QString::number(r - 1);
    }
}

} // namespace

recordkit::Merge MergeImages(const EditorState& base, const EditorState& mine,
                             const EditorState& theirs) {
    const ImageTables tables(mine);
    const std::vector<ExportTable> inBase = ExportTables(base);
    std::vector<ExportTable> inMine = ExportTables(mine);
    std::vector<ExportTable> inTheirs = ExportTables(theirs);
    std::vector<recordkit::TableSides> sides;
    for (std::size_t t = 0; t < inMine.size(); ++t) {
        const ImageTable& table = *tables.all()[t];
        recordkit::TableSides side{inMine[t].fileName, inBase[t].rows, std::move(inMine[t].rows),
                                   std::move(inTheirs[t].rows), [&table](int row, int column) {
                                       return Written(table, row, column);
                                   }};
        // Blocks are matched by whose they are, and a block THEIRS added is brought in.
        if (side.fileName == kStatBlocksFileName) {
            side.baseKeys = BlockKeys(base, side.base);
            side.mineKeys = BlockKeys(mine, side.mine);
            side.theirsKeys = BlockKeys(theirs, side.theirs);
            side.renumber = RenumberBlocks;
        }
        sides.push_back(std::move(side));
    }
    const recordkit::FieldBytes inField = FieldBytesOf({&base, &mine, &theirs});
    return recordkit::Merge(
        sides, {ImageView(base.image), ImageView(mine.image), ImageView(theirs.image), &inField});
}

ImportOutcome WriteMerge(EditorState& mine, const recordkit::MergeChanges& changes) {
    ImportOutcome imported{true, {}, false, false};
    if (!changes.tables.empty()) {
        imported = ImportTables(mine, tablefiles::TableFileSource(changes.tables));
        if (!imported.ok)
            return {false, QStringLiteral("THEIRS' changes do not read back into MINE:\n") +
                               imported.message};
    }
    for (const recordkit::Write& write : changes.bytes)
        StoreWrites(mine.image, {write});
    imported.changed = imported.changed || !changes.bytes.empty();
    return imported;
}

MergeOutcome MergeRomFiles(const EditorState& lists, const QStringList& files,
                           const QString& prefer) {
    const QString& out = files[3];
    const recordkit::Preference preference = recordkit::PreferenceNamed(prefer);
    if (!preference.refusal.isEmpty())
        return {false, desktop::NothingWritten(preference.refusal), {}};
    const QString replacesInput =
        desktop::MergeReplacesInput(QStringLiteral("The merged image"), files);
    if (!replacesInput.isEmpty())
        return {false, desktop::NothingWritten(replacesInput), {}};
    EditorState base = lists;
    EditorState mine = lists;
    EditorState theirs = lists;
    for (auto [state, path] :
         {std::pair{&base, files[0]}, std::pair{&mine, files[1]}, std::pair{&theirs, files[2]}}) {
        const QString notOpened = OpenEditableRom(*state, path);
        if (!notOpened.isEmpty())
            return {false, desktop::NothingWritten(notOpened), {}};
    }
    const recordkit::CommandMerge settled =
        recordkit::SettleForCommand(MergeImages(base, mine, theirs), preference);
    if (!settled.changes)
        return {false, settled.refusal, settled.conflictsCsv};
    const recordkit::MergeChanges& changes = *settled.changes;
    const ImportOutcome written = WriteMerge(mine, changes);
    if (!written.ok)
        return {false, written.message, {}};
    QString error;
    if (!SaveImageFile(ImageToSave(mine), out, &error))
        return {false, QStringLiteral("The merged image could not be written: %1.").arg(error), {}};
    return {true,
            QStringLiteral("Merged into %1: %2.")
                .arg(desktop::QuotedPath(out),
                     recordkit::MergeSummary(changes, settled.conflicts, settled.side)),
            {}};
}

} // namespace halvard
