/*
 * Builds a description of the open image's tables for hex editors and can write it to a folder.
 * ExportRomFileLayout opens the image into the state, then hands that state to ImageLayout, which
 * sets up the shared enums and collects the tables in a fixed order. Regular tables come from
 * their field declarations; the builder functions above it make the irregular ones, using Byte for
 * a value and Table for an empty table. In those, a value names a position in the table's list of
 * entries, and each row gives its image offsets in that same order, so the two lists must change
 * together.
 */
#include "LayoutExport.h"

#include "FieldTables.h"
#include "NamesTable.h"
#include "OpenSave.h"
#include "Promotions.h"
#include "ShopsTable.h"
#include "StatBlockRecord.h"
#include "StatBlocksTable.h"

#include <FieldTable.h>

#include <QFileInfo>

namespace halvard {

namespace {

using recordkit::LayoutRow;
using recordkit::LayoutTable;
using recordkit::LayoutValue;

// A byte `offset` bytes into entry `entry` of its record, read as the column says.
LayoutValue Byte(const QString& id, const QString& column, qint64 offset, int entry = 0,
                 const QString& enumName = {}) {
    // Members not set here keep their defaults. Callers add the rest to the returned value, such
    // as a count for repeated values or the text mark for names.
    LayoutValue value;
    value.id = id;
    value.column = column;
    value.place.offset = offset;
    value.entry = entry;
    value.enumName = enumName;
    return value;
}

// The entries of a name list by their positions, as its bytes hold them.
std::vector<recordkit::Entry> Positions(const QStringList& names) {
    // The code is the index, counted from 0, so a byte of 3 stands for the fourth name. Leaving a
    // name out would shift the meaning of those behind it.
    std::vector<recordkit::Entry> entries;
    for (qsizetype n = 0; n < names.size(); ++n)
        entries.push_back({names[n], n});
    return entries;
}

// Starts a table with its identity only; the caller fills in its entries, values and rows.
LayoutTable Table(const QString& id, const QString& file, const QString& rowPrefix) {
    LayoutTable table;
    table.id = id;
    table.file = file;
    table.rowPrefix = rowPrefix;
    return table;
}

// A block's 16 fixed bytes, its (level, spell) pairs behind them and its battle sprite slot.
LayoutTable StatBlocks(const EditorState& state) {
    using statblock::Stat;
    using statblock::StatByte;
    LayoutTable table =
        Table(QStringLiteral("stat_blocks"), kStatBlocksFileName, QStringLiteral("block"));
    table.doc = QStringLiteral("A block's (level, spell) pairs follow its 16 fixed bytes up to "
                               "its 0xFE or 0xFF terminator.");
    // The order here gives the entry numbers: 0 is the block and 1 the sprite slot, as the battle
    // values below and each row's two offsets assume.
    table.entries = {{QStringLiteral("record"), QStringLiteral("the block")},
                     {QStringLiteral("sprite"), QStringLiteral("the battle sprite slot")}};
    table.counts = {
        {QStringLiteral("spell_pairs"), QStringLiteral("How many (level, spell) pairs it has.")}};
    table.values.push_back(
        Byte("class", QStringLiteral("Class (raw)"), statblock::kClass, 0, "classes"));
    // Must stay in the order of statblock::Stat and hold at least kStatCount names: the loop casts
    // the index to a Stat, so a swapped name would label another stat's bytes. The names become
    // ids such as "hp_growth".
    static const char* const stats[] = {"hp", "mp", "atk", "def", "agi"};
    for (std::size_t s = 0; s < statblock::kStatCount; ++s) {
        const auto stat = static_cast<Stat>(s);
        const QString id = QLatin1String(stats[s]);
        table.values.push_back(Byte(id + "_growth", StatColumn(stat, "growth (raw)"),
                                    statblock::StatByteOffset(stat, StatByte::Growth), 0,
                                    "stat growths"));
        table.values.push_back(Byte(id + "_base", StatColumn(stat, "base"),
                                    statblock::StatByteOffset(stat, StatByte::Base)));
        table.values.push_back(Byte(id + "_level_30", StatColumn(stat, "level 30"),
                                    statblock::StatByteOffset(stat, StatByte::Projected)));
    }
    // One value that repeats: it starts right behind the fixed bytes and is read as a level and a
    // spell, as many times as the row's spell_pairs count says. That count is worked out below, as
    // no byte of the block holds it.
    LayoutValue spells = Byte("spells", QStringLiteral("Spells (raw)"), statblock::kFixedSize);
    spells.group = {QStringLiteral("level"), QStringLiteral("spell")};
    spells.countFrom = QStringLiteral("spell_pairs");
    table.values.push_back(spells);
    table.values.push_back(
        Byte("battle_model", QStringLiteral("Battle model"), statblock::kSpriteModel, 1));
    table.values.push_back(
        Byte("battle_palette", QStringLiteral("Battle palette"), statblock::kSpritePalette, 1));
    const auto blocks = statblock::LocateStatBlocks(state);
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        // A block that was not located gets no row. The rows carry their own number n, so the
        // blocks behind a gap keep theirs.
        if (!blocks[n])
            continue;
        const statblock::StatBlockOffsets& at = *blocks[n];
        // The bytes between the fixed part and the terminator, divided by the size of a pair. With
        // a terminator 22 bytes behind the block's start, 22 - 16 = 6 bytes make three pairs of
        // two bytes; one directly behind the fixed part gives 0. Widening the first operand makes
        // the whole subtraction signed 64-bit.
        const qint64 pairs =
            (qint64{at.terminator} - at.block - statblock::kFixedSize) / statblock::kPairSize;
        table.rows.push_back({static_cast<int>(n),
                              LayoutRow{statblock::StatBlockLabel(state, static_cast<unsigned>(n)),
                                        {at.block, at.sprite},
                                        {pairs}}});
    }
    return table;
}

// Each pair's two class bytes and, for a special pair with one, its item: the table's counts
// say where each lies, which the description takes from the image as it is.
LayoutTable Promotions(const EditorState& state) {
    LayoutTable table =
        Table(QStringLiteral("promotions"), QStringLiteral("promotions.csv"), "pair");
    table.doc = QStringLiteral("The pairs of the promotion table at 0x21046, placed by its "
                               "counts of basic pairs, special pairs and items.");
    table.entries = {{QStringLiteral("from"), QStringLiteral("the \"from\" class")},
                     {QStringLiteral("to"), QStringLiteral("the \"to\" class")},
                     {QStringLiteral("item"), QStringLiteral("the promotion item")}};
    // All three offsets are 0 because each byte is an entry of its own, placed separately by the
    // row. The third argument is that entry's position in the list above.
    table.values = {Byte("from", QStringLiteral("From (raw)"), 0, 0, "classes"),
                    Byte("to", QStringLiteral("To (raw)"), 0, 1, "classes"),
                    Byte("item", QStringLiteral("Item (raw)"), 0, 2, "items")};
    // When the promotion table cannot be read, its description still goes into the layout, only
    // without rows.
    const auto promotions = promotion::ReadTable(state.image);
    if (!promotions)
        return table;
    for (int pair = 0; pair < static_cast<int>(promotions->pairs.size()); ++pair) {
        const promotion::Pair& bytes = promotions->pairs[static_cast<std::size_t>(pair)];
        // A pair without an item passes an empty third offset, which keeps the "from" and "to"
        // offsets in their places.
        const auto item = promotion::SpecialItemOffset(*promotions, pair);
        table.rows.push_back(
            {pair, LayoutRow{promotion::PairText(state.lists.classNames, bytes.from, bytes.to),
                             {bytes.fromOffset, bytes.toOffset,
                              item ? std::optional<qint64>(*item) : std::nullopt}}});
    }
    return table;
}

// A store is its count byte and that many item codes.
LayoutTable Shops(const EditorState& state) {
    LayoutTable table = Table(QStringLiteral("shops"), QStringLiteral("shops.csv"), "store");
    table.entries = {{QStringLiteral("record"), QStringLiteral("the store")}};
    // The item codes begin one byte behind the store's start, after the count byte. Their number
    // is tied to that byte by the id "slots", so the two ids must match.
    LayoutValue items = Byte("items", QStringLiteral("Items (raw)"), 1);
    items.countFrom = QStringLiteral("slots");
    table.values = {Byte("slots", QStringLiteral("Slots"), 0), items};
    // The store count is taken from ShopsTable, and each store below it needs an entry in
    // state.stores.offsets, which is indexed directly. A store without a name gets an empty label.
    const int stores = ShopsTable(state).rowCount();
    for (int store = 0; store < stores; ++store)
        table.rows.push_back(
            {store, LayoutRow{state.lists.storeNames.value(store),
                              {state.stores.offsets[static_cast<std::size_t>(store)]}}});
    return table;
}

// A name table's entries where the image holds them: each a length byte and that many
// characters, one separator byte behind the entry the layout names. An entry that would end
// past the image ends the table.
LayoutTable Names(const EditorState& state, const NameTableFile& file) {
    // The label is part of the id because both name tables share one file name and would otherwise
    // be hard to tell apart.
    LayoutTable table = Table(recordkit::SnakeCase("names " + file.label, "names"), kNamesFileName,
                              QStringLiteral("entry"));
    table.doc = QStringLiteral("The name table \"%1\".").arg(file.label);
    table.entries = {{QStringLiteral("record"), QStringLiteral("the entry")}};
    LayoutValue name = Byte("name", QStringLiteral("Name"), 1);
    name.place.isText = true;
    name.countFrom = QStringLiteral("length");
    table.values = {Byte("length", {}, 0), name};
    const NameTableLayout& layout = file.layout();
    // Entries vary in length, so each start is found only by walking over the entries before it.
    qint64 at = state.*file.offset;
    for (int entry = 0; entry < layout.entryCount && at < static_cast<qint64>(state.image.size());
         ++entry) {
        // The loop condition has already established that this length byte lies inside the image.
        const int length = state.image[static_cast<std::size_t>(at)];
        // The sum is the position just behind the entry, so one that ends exactly with the image
        // is still taken.
        if (at + 1 + length > static_cast<qint64>(state.image.size()))
            break;
        // The name as the bytes hold it: a renamed name reaches the image when it is saved.
        const QByteArray name(reinterpret_cast<const char*>(state.image.data()) + at + 1, length);
        table.rows.push_back({entry, LayoutRow{NameText(name), {at}}});
        // A length of 5 at offset 100 puts the characters at 101 to 105 and the next entry at 106,
        // or at 107 when the separator comes between. A layout without a separator has -1 there,
        // which no entry number equals.
        at += 1 + length;
        if (entry == layout.separatorAfter)
            ++at;
    }
    return table;
}

} // namespace

recordkit::Layout ImageLayout(const EditorState& state, const QString& romPath) {
    recordkit::Layout layout;
    layout.id = recordkit::LayoutId(romPath);
    layout.title = QStringLiteral("The tables of %1 as HalvardEdit reads them")
                       .arg(QFileInfo(romPath).fileName());
    // These keys are the enum names the builders pass to Byte; renaming one here means renaming it
    // there.
    layout.enums[QStringLiteral("classes")] = Positions(state.lists.classNames);
    layout.enums[QStringLiteral("items")] = Positions(state.lists.itemNames);
    // Growth codes carry their own values, so they are not numbered by position as the names above
    // are.
    for (const CodeEntry& growth : state.lists.statGrowthCodes)
        layout.enums[QStringLiteral("stat growths")].push_back({growth.name, growth.code});
    layout.leftOut = {
        QStringLiteral("promotions.csv \"Kind\", whether a pair is basic, which the promotion "
                       "table's first byte counts"),
        QStringLiteral("stat-blocks.csv \"Uses base class spells\", which the block's spell pairs "
                       "say"),
        QStringLiteral("names.csv \"Table\", which name table an entry belongs to: the layout has "
                       "one type for each")};
    ImageContext context(state);
    const auto addFields = [&](const fields::RecordTable& declaration) {
        const recordkit::FieldTable table(declaration, context);
        recordkit::AddFieldTable(layout, table, context);
    };
    addFields(fields::Items());
    addFields(fields::Spells());
    addFields(fields::Classes());
    addFields(fields::Monsters());
    layout.tables.push_back(StatBlocks(state));
    addFields(fields::StartData());
    layout.tables.push_back(Promotions(state));
    layout.tables.push_back(Shops(state));
    addFields(fields::LevelCaps());
    addFields(fields::Specials());
    for (const NameTableFile& file : NameTableFiles())
        layout.tables.push_back(Names(state, file));
    return layout;
}

// A successful open replaces `state`. That also holds for an SMD dump, which is opened first and
// then refused with a message, so an error does not mean the state is unchanged.
QString ExportRomFileLayout(EditorState& state, const QString& romPath, const QString& folder) {
    const QString error = OpenEditableRom(state, romPath);
    if (!error.isEmpty())
        return error;
    return recordkit::WriteLayoutFile(folder, romPath, ImageLayout(state, romPath));
}

} // namespace halvard
