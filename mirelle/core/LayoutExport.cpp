/*
 * Describes the ROM's tables as a layout that can be written out for a file on disk.
 * RomTablesLayout collects the field tables first and then the two name tables from an open ROM.
 * ExportRomFileLayout wraps it for a bare path: it opens a temporary copy, works out where the ROM
 * bytes start in the user's own file, and writes the description.
 */
#include "LayoutExport.h"

#include "CopierHeader.h"
#include "EnemyRecord.h"
#include "FieldTables.h"
#include "ItemTable.h"
#include "OpenRom.h"
#include "RomFile.h"
#include "RomLayout.h"
#include "TextTable.h"

#include <FieldTable.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace mirelle {

namespace {

// A name table: `count` names of kNameLength bytes from `first` on, in the game's own character
// code, which the description cannot decode.
recordkit::LayoutTable NameTable(RomFile& rom, const QString& id, const QString& doc,
                                 const QString& rowPrefix, int count, qint64 (*offset)(int)) {
    recordkit::LayoutTable table;
    table.id = id;
    table.doc = doc;
    table.rowPrefix = rowPrefix;
    table.entries = {{QStringLiteral("record"), QStringLiteral("the name")}};
    recordkit::LayoutValue name;
    name.id = QStringLiteral("name");
    name.place.width = layout::kNameLength;
    table.values = {name};
    // Each row pairs the decoded name, as its label, with the offset of its bytes, so a reader of
    // the description still sees which name a row holds.
    for (int n = 0; n < count; ++n)
        table.rows.push_back({n, {ReadText(rom, offset(n), layout::kNameLength), {offset(n)}}});
    return table;
}

} // namespace

recordkit::Layout RomTablesLayout(RomFile& rom, const QString& romPath, qint64 fileStart) {
    // The variable hides the namespace of the same name only in plain use; before `::`, as in
    // layout::kItemCount, the compiler still finds the namespace.
    recordkit::Layout layout;
    layout.id = recordkit::LayoutId(romPath);
    layout.title =
        QStringLiteral("The tables of %1 as Mirelle reads them").arg(QFileInfo(romPath).fileName());
    // The offsets in the tables count from the first ROM byte; the header's length is kept apart
    // from them here.
    layout.fileStart = fileStart;
    layout.leftOut = {QStringLiteral("the characters of the names, which are in the game's own "
                                     "code (the name tables give their bytes)")};
    RomTables tables(rom);
    for (const auto& table : tables.tables())
        recordkit::AddFieldTable(layout, *table, tables.context());
    layout.tables.push_back(NameTable(
        rom, QStringLiteral("item_names"),
        QStringLiteral("The item names: an icon code, then the name in the game's own code."),
        QStringLiteral("item"), layout::kItemCount, [](int item) { return ItemNameOffset(item); }));
    layout.tables.push_back(NameTable(rom, QStringLiteral("enemy_names"),
                                      QStringLiteral("The enemy names, in the game's own code."),
                                      QStringLiteral("enemy"), layout::kEnemyCount,
                                      EnemyNameOffset));
    return layout;
}

QString ExportRomFileLayout(const QString& romPath, const QString& folder) {
    // Declared before `rom`, so it is destroyed after it and the copy's folder outlives the open
    // file.
    const QTemporaryDir scratch;
    RomFile rom;
    QString error;
    if (!OpenRomCopy(romPath, scratch, rom, &error))
        return error;
    // Asked of the user's file, since the copy has already lost its header.
    const qint64 fileStart = HasCopierHeader(romPath) ? layout::kCopierHeaderSize : 0;
    return recordkit::WriteLayoutFile(folder, romPath, RomTablesLayout(rom, romPath, fileStart));
}

} // namespace mirelle
