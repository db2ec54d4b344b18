/*
 * Shows the stores as rows of text and turns an edited Items cell into byte writes. For an import,
 * the counts are first read from the file and the stores resized to them; only then can the cells
 * be planned, because an Items cell must list exactly as many items as its store has slots.
 * Reading, resizing and planning share the image and the store layout in the state, which have to
 * agree.
 */
#include "ShopsTable.h"

#include "Shops.h"

#include <TableFileReader.h>

#include <algorithm>

namespace halvard {

namespace {

// Same order as ShopColumns, since cells are looked up by position. place() also relies on Slots
// being the first column with bytes in the image.
enum Column { Number, Name, Slots, Items, ItemsRaw };

QStringList ItemTexts(const CodeList& itemCodes, const std::vector<std::uint8_t>& codes) {
    QStringList items;
    for (std::uint8_t code : codes)
        items.append(StoreItemText(itemCodes, code));
    return items;
}

} // namespace

const QString kShopsFileName = QStringLiteral("shops.csv");

QStringList ShopColumns() {
    return {"Store", "Name", "Slots", "Items", "Items (raw)"};
}

QString ShopsTable::name() const {
    return QStringLiteral("shops");
}

// The smallest of the three sizes, so a row that passes the range check can index both layout
// vectors; an empty layout gives no rows.
int ShopsTable::recordCount() const {
    return std::min({kStoreCount, static_cast<int>(state.stores.slotCounts.size()),
                     static_cast<int>(state.stores.offsets.size())});
}

QStringList ShopsTable::row(int row) const {
    if (row < 0 || row >= rowCount())
        return {};
    // The Slots cell counts the codes read here, so it shows 0 when the store lies outside the
    // image.
    const std::vector<std::uint8_t> codes = StoreItemCodes(state.image, state.stores, row);
    QStringList raw;
    for (std::uint8_t code : codes)
        raw.append(QString::number(code));
    return {QString::number(row), state.lists.storeNames.value(row), QString::number(codes.size()),
            ItemTexts(state.lists.itemCodes, codes).join(QStringLiteral("; ")),
            raw.join(QLatin1Char(' '))};
}

std::vector<ListedSlots> SlotsListed(const QByteArray& file) {
    QStringList unread; // the import itself reports what is wrong with the file
    tablefiles::TableFileReader reader(kShopsFileName, ShopColumns(), unread);
    const std::vector<tablefiles::TableRow> rows = reader.Rows(file);
    std::vector<ListedSlots> listed;
    // A file with any reading error yields no counts, so no slot is moved on its account.
    if (!unread.isEmpty())
        return listed;
    for (const tablefiles::TableRow& row : rows) {
        const auto store = tablefiles::PlainNumber(row.cells.value(Number));
        const auto count = tablefiles::PlainNumber(row.cells.value(Slots));
        // Only the store number is limited here. A count of 0 goes through and is refused when the
        // slots are moved.
        if (store && count && *store < kReserveStore)
            listed.push_back({*store, *count, row.line});
    }
    return listed;
}

namespace {

// A store the layout does not hold counts as having 0 slots.
int SlotCount(const EditorState& state, int store) {
    const auto k = static_cast<std::size_t>(store);
    return k < state.stores.slotCounts.size() ? state.stores.slotCounts[k] : 0;
}

// Why store `row.store` cannot be given or take one more slot towards its count.
QString SlotsError(const EditorState& state, const ListedSlots& row, bool give) {
    // The slot functions only return false, so the reason is worked out afterwards from the counts
    // as they stand.
    QString reason;
    if (give && SlotCount(state, kReserveStore) == 0)
        reason = QStringLiteral("the reserve store %1, which gives the slots, has none left")
                     .arg(kReserveStore);
    else if (give)
        reason = QStringLiteral("a store has at most 255");
    else if (row.count < 1)
        reason = QStringLiteral("a store keeps at least 1");
    else if (SlotCount(state, kReserveStore) == 255)
        reason = QStringLiteral("the reserve store %1, which takes them back, has 255")
                     .arg(kReserveStore);
    else
        reason = QStringLiteral("the stores do not lie back to back as their counts say");
    return QStringLiteral("%1:%2: Slots: store %3 cannot have %4 slots: %5")
        .arg(kShopsFileName)
        .arg(row.line)
        .arg(row.store)
        .arg(row.count)
        .arg(reason);
}

} // namespace

// With the reserve at 0, store 3 going from 5 slots to 4 and store 7 from 2 to 3, the first pass
// raises the reserve to 1 and the second spends that slot. A store listed twice ends with the
// larger count, as the first pass goes down to the smaller one and the second up again.
SlotMoves GiveListedSlots(EditorState& state, const std::vector<ListedSlots>& listed) {
    SlotMoves done;
    for (const bool give : {false, true}) {
        for (const ListedSlots& row : listed) {
            // Each successful move changes the count by one, so the loop ends exactly at the
            // listed count.
            while (give ? SlotCount(state, row.store) < row.count
                        : SlotCount(state, row.store) > row.count) {
                const bool moved = give ? AddStoreSlot(state.image, state.stores, row.store)
                                        : RemoveStoreSlot(state.image, state.stores, row.store);
                if (!moved) {
                    // Moves made before the failure stay in `state` and in the totals; undoing
                    // them is left to the caller.
                    done.errors.append(SlotsError(state, row, give));
                    return done;
                }
                ++(give ? done.added : done.removed);
            }
        }
    }
    return done;
}

recordkit::CellPlace ShopsTable::place(int row, int column) const {
    const QString field = columns().value(column);
    if (row < 0 || row >= rowCount() || column < Slots)
        return {field, std::nullopt, {}};
    const auto store = static_cast<std::size_t>(row);
    // The offset is that of the store's count byte, and the items follow it directly: at offset
    // 0x100 with 3 slots, the count is at 0x100 and the items at 0x101 to 0x103.
    const std::uint32_t count = state.stores.offsets[store];
    if (column == Slots)
        return BytesPlace(state, field, count, 1);
    return BytesPlace(state, field, count + 1, state.stores.slotCounts[store]);
}

recordkit::CellChoices ShopsTable::choices(int, int column) const {
    if (column == Items)
        return {recordkit::CellEditor::Text, {}};
    return {};
}

recordkit::CellPlan ShopsTable::plan(int row, int column, const QString& text) const {
    if (row < 0 || row >= rowCount())
        return Refused(noRow(row));
    const std::vector<std::uint8_t> codes = StoreItemCodes(state.image, state.stores, row);
    // Slots cannot be changed by a cell's plan, since that would move the stores behind. The
    // reserve has its own message because its count follows from the others.
    if (column == Slots)
        return ShownOnly(QString::number(codes.size()), text,
                         row == kReserveStore
                             ? QStringLiteral("the reserve store %1 has %2 slots, the slots the "
                                              "other stores leave it")
                                   .arg(row)
                                   .arg(codes.size())
                             : QStringLiteral("store %1 has %2 slots; slots are added and removed "
                                              "in the Shops window")
                                   .arg(row)
                                   .arg(codes.size()));
    if (column != Items)
        return shownOnly(row, column, text);

    // Splitting an empty text would give one empty item, so it is mapped to an empty list, which
    // matches a store without slots.
    const QStringList items = text.isEmpty() ? QStringList() : text.split(QStringLiteral("; "));
    if (items.size() != static_cast<qsizetype>(codes.size()))
        return Refused(QStringLiteral("the cell lists %1 items for the %2 slots of store %3")
                           .arg(items.size())
                           .arg(codes.size())
                           .arg(row));
    const fields::Field field = fields::ListedField("code", "store items");
    const std::uint32_t firstSlot = state.stores.offsets[static_cast<std::size_t>(row)] + 1;
    recordkit::CellPlan plan;
    for (std::size_t slot = 0; slot < codes.size(); ++slot) {
        // Each item is read against the code its slot holds now and that code's shown text, then
        // planned for its own byte: slot 2 after a first slot at 0x101 is 0x103.
        const recordkit::CellPlan item =
            BytePlan(ReadByte(state, field, items[static_cast<qsizetype>(slot)].trimmed(),
                              codes[slot], {StoreItemText(state.lists.itemCodes, codes[slot])}),
                     {firstSlot + static_cast<std::uint32_t>(slot)});
        // One unreadable item refuses the whole cell, and the writes gathered for earlier slots
        // are dropped.
        if (!item.accepted())
            return item;
        plan.writes.insert(plan.writes.end(), item.writes.begin(), item.writes.end());
    }
    return plan;
}

} // namespace halvard
