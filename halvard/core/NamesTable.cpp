/*
 * Shows both name tables of the editor state as one run of rows and refuses edits to them.
 * NameTableFiles sets the order of the tables; rowCount adds up their sizes and row walks them in
 * the same order, so the two agree on which rows exist.
 */
#include "NamesTable.h"

#include <TableFileReader.h>

namespace halvard {

const QString kNamesFileName = QStringLiteral("names.csv");

QStringList NamesColumns() {
    return {QStringLiteral("Entry"), QStringLiteral("Name"), QStringLiteral("Table")};
}

const std::vector<NameTableFile>& NameTableFiles() {
    // Holds member pointers, not data, so one list serves every EditorState.
    static const std::vector<NameTableFile> files{
        {QStringLiteral("Items and classes"), &EditorState::itemClassNames,
         &EditorState::itemClassNamesOffset, ItemClassNameLayout},
        {QStringLiteral("Spells, heroes and monsters"), &EditorState::spellHeroMonsterNames,
         &EditorState::spellHeroMonsterNamesOffset, SpellHeroMonsterNameLayout},
    };
    return files;
}

QString NamesTable::name() const {
    return QStringLiteral("names");
}

int NamesTable::rowCount() const {
    qsizetype rows = 0;
    for (const NameTableFile& file : NameTableFiles())
        rows += (state.*file.names).names.size();
    return static_cast<int>(rows);
}

QStringList NamesTable::row(int row) const {
    for (const NameTableFile& file : NameTableFiles()) {
        const QStringList& names = (state.*file.names).names;
        if (row >= 0 && row < names.size())
            return {QString::number(row), names[row], file.label};
        // Makes the number relative to the next table: with 160 names in the first, row 165
        // becomes entry 5 of the second. A negative row stays negative and ends in the empty list.
        row -= static_cast<int>(names.size());
    }
    return {};
}

recordkit::CellPlace NamesTable::place(int, int column) const {
    return {columns().value(column), std::nullopt, {}};
}

recordkit::CellPlan NamesTable::plan(int row, int column, const QString& text) const {
    // Names and table labels each get their own reason; other columns take the general answer
    // below.
    if (column == 1)
        return ShownOnly(cell(row, column), text,
                         QStringLiteral("Names are changed in the naming windows"));
    if (column == 2)
        return ShownOnly(cell(row, column), text,
                         QStringLiteral("entry %1 belongs to %2; it cannot be moved to another "
                                        "table")
                             .arg(cell(row, 0), tablefiles::Quoted(cell(row, column))));
    return shownOnly(row, column, text);
}

} // namespace halvard
