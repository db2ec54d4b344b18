#pragma once
// The two name tables as a table (names.csv), in the order of NameTableFiles: each entry a row
// of its number, its name and the table's text in the "Table" column. The names are kept in the
// state's name tables, not in the image, until the image is saved, so their cells stand for no
// bytes; they are changed in the naming windows (and by the import of names.csv), not here.

#include "ImageTable.h"

#include <cstdint>
#include <vector>

namespace halvard {

struct NameTableFile {
    QString label; // the "Table" column
    NameTable EditorState::*names;
    std::uint32_t EditorState::*offset; // where the image holds the table
    const NameTableLayout& (*layout)();
};
extern const QString kNamesFileName;
QStringList NamesColumns();
const std::vector<NameTableFile>& NameTableFiles();

class NamesTable : public ImageTable {
public:
    using ImageTable::ImageTable;

    QString name() const override;
    QStringList columns() const override { return NamesColumns(); }
    int rowCount() const override;
    QStringList row(int row) const override;
    recordkit::CellPlace place(int row, int column) const override;
    recordkit::CellChoices choices(int, int) const override { return {}; }
    recordkit::CellPlan plan(int row, int column, const QString& text) const override;

    // The rows of both tables: the entries are numbered within their own table.
    int recordCount() const override { return rowCount(); }
    QString noRow(int) const override { return {}; }
};

} // namespace halvard
