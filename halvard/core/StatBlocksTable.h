#pragma once
// The characters' stat blocks as a table (stat-blocks.csv): a row per block that lies inside
// the image, in block order. A stat's columns are its name ("HP", "MP", "ATK", "DEF", "AGI") and
// `part` ("growth", "growth (raw)", "base", "level 30"). A block's spells stand in one cell, its
// pairs separated by "; ", each as SpellPairText writes it: "12: Blaze". A cell plans as many
// pairs as the block has: the import gives the block the cell's count first (StatBlockLayout.h),
// moving the blocks behind; the bytes typed into the block's boxes take 0 to 253, since 254 and
// 255 end a block's spell list.

#include "ImageTable.h"
#include "StatBlockRecord.h"

#include <optional>
#include <vector>

namespace halvard {

extern const QString kStatBlocksFileName;
QStringList StatBlockColumns();
QString StatColumn(statblock::Stat stat, const char* part);
QString SpellPairText(const CodeList& spells, const statblock::SpellPair& pair);

class StatBlocksTable : public ImageTable {
public:
    using ImageTable::ImageTable;

    QString name() const override;
    QStringList columns() const override { return StatBlockColumns(); }
    // Finds the blocks that lie inside the image, a row each; the other calls take the rows as
    // the last rowCount() found them (a block's bytes are found again for every call).
    int rowCount() const override;
    QStringList row(int row) const override;
    recordkit::CellPlace place(int row, int column) const override;
    recordkit::CellChoices choices(int row, int column) const override;
    recordkit::CellPlan plan(int row, int column, const QString& text) const override;
    // Every block found in one walk, and a row's block found once for all of its cells.
    std::vector<QStringList> exportRows() const override;
    std::vector<recordkit::CellPlan> planRow(int row, const std::vector<int>& columns,
                                             const QStringList& texts) const override;

    int recordCount() const override { return state.statBlockCount; }
    std::optional<int> rowOfRecord(int number) const override;
    QString noRow(int number) const override;

private:
    // The block of row `row`; nothing for no row.
    std::optional<unsigned> blockOfRow(int row) const;
    QStringList blockRow(unsigned block, const statblock::StatBlockOffsets& at,
                         const QString& label) const;
    recordkit::CellPlan planAt(int row, unsigned block, const statblock::StatBlockOffsets& at,
                               const statblock::StatBlockFields& stored, int column,
                               const QString& text) const;

    // What the last rowCount() found: each row's block and where its bytes lie.
    mutable std::vector<unsigned> rowBlocks;
    mutable std::vector<statblock::StatBlockOffsets> rowOffsets;
    mutable bool rowsFound = false;
};

} // namespace halvard
