#pragma once
// The promotion pairs as a table (promotions.csv): a row per pair with its kind, its classes and
// the item of a special promotion. Each class byte and the item are edited on their own; how
// many pairs are basic is set by the Promotions window's "Reallocate", so the kind only shows it.

#include "ImageTable.h"
#include "Promotions.h"

namespace halvard {

extern const QString kPromotionsFileName;
QStringList PromotionColumns();

class PromotionsTable : public ImageTable {
public:
    using ImageTable::ImageTable;

    QString name() const override;
    QStringList columns() const override { return PromotionColumns(); }
    int rowCount() const override;
    QStringList row(int row) const override;
    recordkit::CellPlace place(int row, int column) const override;
    recordkit::CellChoices choices(int row, int column) const override;
    recordkit::CellPlan plan(int row, int column, const QString& text) const override;

    int recordCount() const override { return promotion::kPairCount; }
    QString noRow(int number) const override;
};

} // namespace halvard
