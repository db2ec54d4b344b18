#pragma once
// What the stores sell as a table (shops.csv): a row per store with its slot count and the
// items of its slots, "; " between them. Slots are added and taken away in the Shops window,
// which moves the stores behind; here a store keeps its slot count and only its items change.

#include "ImageTable.h"

namespace halvard {

extern const QString kShopsFileName;
QStringList ShopColumns();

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
