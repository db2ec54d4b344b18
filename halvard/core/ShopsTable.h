#pragma once
// What the stores sell as a table (shops.csv): a row per store with its slot count and the
// items of its slots, "; " between them. A cell plans as many items as its store has slots;
// the import first gives each store the slots its row counts (GiveListedSlots), as the Shops
// window adds and removes them, moving the stores behind. The reserve's count follows.

#include "ImageTable.h"

#include <QByteArray>

#include <cstddef>
#include <vector>

namespace halvard {

extern const QString kShopsFileName;
QStringList ShopColumns();

// How many slots a shops.csv row gives its store.
struct ListedSlots {
    int store = 0;
    int count = 0;
    std::size_t line = 0;
};

// The Slots cell of each row of a store that gives and takes slots (every store but the reserve,
// whose count is what the others leave); a row whose cells are no numbers is left to the import.
std::vector<ListedSlots> SlotsListed(const QByteArray& file);

struct SlotMoves {
    int added = 0;
    int removed = 0;
    QStringList errors; // "shops.csv:7: Slots: reason"
};

// Gives each store listed its count of slots through RemoveStoreSlot and AddStoreSlot: slots are
// taken first, then given, so that the reserve has the slots the others take back before it
// gives. Stops at the first store that cannot have its count.
SlotMoves GiveListedSlots(EditorState& state, const std::vector<ListedSlots>& listed);

class ShopsTable : public ImageTable {
public:
    using ImageTable::ImageTable;

    QString name() const override;
    QStringList columns() const override { return ShopColumns(); }
    int rowCount() const override { return recordCount(); }
    QStringList row(int row) const override;
    recordkit::CellPlace place(int row, int column) const override;
    recordkit::CellChoices choices(int row, int column) const override;
    recordkit::CellPlan plan(int row, int column, const QString& text) const override;

    int recordCount() const override;
    QString noRow(int) const override { return {}; } // every store has a row
};

} // namespace halvard
