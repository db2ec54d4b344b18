/*
 * Shows the promotion pairs as rows of text and turns a cell's new text into a plan for the one
 * byte behind it; nothing is written here. The table is read again from the state's image whenever
 * a method needs it, so no offset or class byte is kept that a reallocation could leave out of
 * date. place finds the byte of a cell, choices offers names for it, and plan builds the change or
 * the refusal. A table that cannot be read has no rows and no places, and plan refuses.
 */
#include "PromotionsTable.h"

#include "NameLists.h"

namespace halvard {

namespace {

// The values are column positions, so their order must stay that of PromotionColumns and of the
// list row() builds: From is 3 in all three, Item is 7. A column added to one of them alone shifts
// the cells behind it.
enum Column { Number, Name, Kind, From, FromRaw, To, ToRaw, Item, ItemRaw };

// The kind is not stored with the pair but follows from its place: with basicCount 12, pair 11 is
// basic and pair 12 special.
QString KindText(const promotion::PromotionTable& table, int pair) {
    return pair < table.basicCount ? QStringLiteral("Basic") : QStringLiteral("Special");
}

// A class or item byte as the export shows it, with the names before and after a renaming.
QStringList Shown(const EditorState& state, const EditorState& before,
                  QStringList ReferenceLists::*list, std::uint8_t value) {
    // The same byte is looked up in both states, the current name first; the member pointer keeps
    // both lookups on the same kind of list.
    return {ListedName(state.lists.*list, value), ListedName(before.lists.*list, value)};
}

} // namespace

const QString kPromotionsFileName = QStringLiteral("promotions.csv");

QStringList PromotionColumns() {
    return {"Pair", "Name", "Kind", "From", "From (raw)", "To", "To (raw)", "Item", "Item (raw)"};
}

QString PromotionsTable::name() const {
    return QStringLiteral("promotions");
}

int PromotionsTable::rowCount() const {
    const auto table = promotion::ReadTable(state.image);
    // Counts the pairs actually read, so it drops to 0 for an unreadable table while recordCount
    // stays at 17.
    return table ? static_cast<int>(table->pairs.size()) : 0;
}

QString PromotionsTable::noRow(int) const {
    return QStringLiteral("the promotion table does not lie inside the image");
}

QStringList PromotionsTable::row(int row) const {
    const auto table = promotion::ReadTable(state.image);
    if (!table || row < 0 || row >= static_cast<int>(table->pairs.size()))
        return {};
    const ReferenceLists& lists = state.lists;
    const promotion::Pair& pair = table->pairs[static_cast<std::size_t>(row)];
    // Empty for a basic pair and for a special pair past the last item; both item cells are then
    // blank.
    const auto item = promotion::ReadSpecialItem(state.image, *table, row);
    return {QString::number(row),
            promotion::PairText(lists.classNames, pair.from, pair.to),
            KindText(*table, row),
            ListedName(lists.classNames, pair.from),
            QString::number(pair.from),
            ListedName(lists.classNames, pair.to),
            QString::number(pair.to),
            item ? ListedName(lists.itemNames, *item) : QString(),
            item ? QString::number(*item) : QString()};
}

recordkit::CellPlace PromotionsTable::place(int row, int column) const {
    const QString field = columns().value(column);
    const auto table = promotion::ReadTable(state.image);
    if (!table || row < 0 || row >= static_cast<int>(table->pairs.size()))
        return {field, std::nullopt, {}};
    const promotion::Pair& pair = table->pairs[static_cast<std::size_t>(row)];
    switch (column) {
    case Kind: // the number of basic pairs
        // The Kind cells of all pairs share this one byte, so a change to it can alter the kind of
        // several pairs at once.
        return BytesPlace(state, field, promotion::kTableOffset, 1);
    case From:
    case FromRaw:
        return BytesPlace(state, field, pair.fromOffset, 1);
    case To:
    case ToRaw:
        return BytesPlace(state, field, pair.toOffset, 1);
    case Item:
    case ItemRaw:
        // With 12 basic pairs and 3 items, pairs 12 to 14 have an item byte; pairs 15 and 16 fall
        // through to a place without an offset, as do the basic ones.
        if (const auto at = promotion::SpecialItemOffset(*table, row))
            return BytesPlace(state, field, *at, 1);
        break;
    default:
        break;
    }
    return {field, std::nullopt, {}};
}

recordkit::CellChoices PromotionsTable::choices(int row, int column) const {
    switch (column) {
    case From:
    case To:
        return ListChoices(state.lists.classNames);
    case Item:
        // A pair without an item has no byte to store a choice in, so it is offered none.
        if (place(row, column).offset)
            return ListChoices(state.lists.itemNames);
        break;
    default:
        break;
    }
    return {};
}

recordkit::CellPlan PromotionsTable::plan(int row, int column, const QString& text) const {
    const auto table = promotion::ReadTable(state.image);
    if (!table || row < 0 || row >= static_cast<int>(table->pairs.size()))
        return Refused(noRow(row));
    const promotion::Pair& pair = table->pairs[static_cast<std::size_t>(row)];
    const fields::Field classField = fields::ListedField("position", "classes");
    // Each class byte is a field of its own; the other one stays as the image holds it.
    const auto classPlan = [&](std::uint32_t offset, std::uint8_t stored) {
        return BytePlan(ReadByte(state, classField, text, stored,
                                 Shown(state, before, &ReferenceLists::classNames, stored)),
                        {offset});
    };
    switch (column) {
    // No byte of the pair itself holds its kind, so the cell is only compared with what is shown,
    // and the message names the window that can change it.
    case Kind:
        return ShownOnly(KindText(*table, row), text,
                         QStringLiteral("pair %1 is %2; the Promotions window's \"Reallocate\" "
                                        "sets how many pairs are basic")
                             .arg(row)
                             .arg(KindText(*table, row).toLower()));
    case From:
        return classPlan(pair.fromOffset, pair.from);
    case To:
        return classPlan(pair.toOffset, pair.to);
    case Item: {
        const auto at = promotion::SpecialItemOffset(*table, row);
        const auto item = promotion::ReadSpecialItem(state.image, *table, row);
        // Both values are dereferenced below, so both must be there. The empty text matches the
        // blank cell row() gives such a pair.
        if (!at || !item)
            return ShownOnly(QString(), text,
                             QStringLiteral("pair %1 has no promotion item").arg(row));
        return BytePlan(ReadByte(state, fields::ListedField("position", "items"), text, *item,
                                 Shown(state, before, &ReferenceLists::itemNames, *item)),
                        {*at});
    }
    default:
        // The number, the name and the raw columns end here. The name is put together from the two
        // classes, so it changes through From and To.
        return shownOnly(row, column, text);
    }
}

} // namespace halvard
