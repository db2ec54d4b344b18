#pragma once
// Two hacks of one ROM merged over the ROM both started from, written once for both programs:
// each table's cells as the export shows them, and the bytes that lie in no field. A cell that
// one side changed takes that side's text, a cell both changed alike keeps it, and a cell both
// changed differently is a conflict; the bytes outside every field merge the same way, byte by
// byte. The result starts from MINE: what THEIRS brings is given as rows of the export's files,
// which the program reads back through its own import (so that pointers, moved areas and names
// stay as its writers keep them), and as bytes to write.

#include "Compare.h"
#include "Table.h"

#include <TableFiles.h>

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace recordkit {

// One table as the export of each side gives it, the columns first. Rows are matched by their
// first cell (the record's number), a number that stands on several rows by its place among
// them (a name table's entries restart from 0). A program that plans each taken cell on its
// own may leave out the rows THEIRS did not change and leave empty, on all three sides alike,
// the cells whose bytes it did not change.
struct TableSides {
    QString fileName; // "items.csv"
    std::vector<QStringList> base;
    std::vector<QStringList> mine;
    std::vector<QStringList> theirs;
    // Whether the import writes the cell of MINE's row `row` (0 is the first row below the
    // columns) in `column`: not a record's name or a value computed from others. Asked only of
    // cells THEIRS changed.
    std::function<bool(int row, int column)> written;
    // What names each row across the sides, one per row below the columns, where its first cell
    // does not (a stat block by its character and its place among that character's blocks,
    // which stays when blocks are added in front of it). Empty: the first cell.
    std::vector<QString> baseKeys = {};
    std::vector<QString> mineKeys = {};
    std::vector<QString> theirsKeys = {};
    // Set for a table whose import takes a file that lists every row as the rows there are to be:
    // a row THEIRS added (its key in neither BASE nor MINE) is then brought in, the file listing
    // every row of MINE and THEIRS' new rows behind the row THEIRS has before each. It renumbers
    // such a file's rows (the columns first), each row's key beside it.
    std::function<void(std::vector<QStringList>& rows, const std::vector<QString>& keys)> renumber =
        {};
};

// The three files' bytes, and which of them lie in some field of any of the three.
struct ByteSides {
    QByteArrayView base;
    QByteArrayView mine;
    QByteArrayView theirs;
    const FieldBytes* inField = nullptr;
};

enum class Side { Mine, Theirs };

// A value both sides changed, each in its own way. The bytes outside every field have the table
// kOtherBytes, their range as the record ("0x01F0A2-0x01F0A5"), their count as the name and the
// bytes of each side as HexBytes shows them.
struct Conflict {
    QString table; // the export file's name without ".csv"
    QString record;
    QString name;
    QString field;
    QString base;
    QString mine;
    QString theirs;
};

// A cell of MINE that takes THEIRS' text.
struct TakenCell {
    QString fileName; // "items.csv"
    int number = 0;   // the row's first cell, the record's (or the field's) number
    int column = 0;
    QString text;
};

// What THEIRS brings into MINE once every conflict is settled.
struct MergeChanges {
    // MINE's rows that take a cell of THEIRS, whole, under their columns: files for the import.
    std::vector<tablefiles::ExportTable> tables;
    // The same cells one by one, for a program that plans each cell.
    std::vector<TakenCell> cells;
    int rowsAdded = 0; // rows THEIRS added, in the tables' files
    // THEIRS' bytes outside every field, in offset order.
    std::vector<Write> bytes;

    bool empty() const { return cells.empty() && bytes.empty() && rowsAdded == 0; }
};

class Merge {
public:
    Merge(const std::vector<TableSides>& tables, const ByteSides& bytes);

    // Table by table in the tables' order, then the bytes in offset order.
    const std::vector<Conflict>& conflicts() const { return found; }
    // The changes with each conflict settled as `choices` says (one per conflict, in order).
    MergeChanges settled(const std::vector<Side>& choices) const;
    // Every conflict settled for one side.
    MergeChanges settled(Side every) const;

private:
    // A cell of an import file's row that takes THEIRS' text.
    struct Cell {
        std::size_t table;
        int row; // MINE's row, 0 below the columns
        int column;
        QString text;
    };
    // What settling a conflict for THEIRS does.
    struct Choice {
        std::vector<Cell> cells;
        std::vector<Write> bytes;
    };
    // A row THEIRS added, and the key of the row of MINE it goes behind (empty: the first).
    struct AddedRow {
        QString after;
        QString key;
        QStringList row;
    };
    struct MergedTable {
        QString fileName;
        std::vector<QStringList> mine; // the columns first
        std::vector<QString> mineKeys; // one per row of `mine` below the columns
        std::vector<AddedRow> added;
        std::function<void(std::vector<QStringList>&, const std::vector<QString>&)> renumber;
    };

    void mergeTable(std::size_t index, const TableSides& table);
    // Every row of MINE, `changed` in place of those that take cells, with THEIRS' new rows.
    std::vector<QStringList> everyRow(const MergedTable& table,
                                      const std::map<int, QStringList>& changed) const;
    void mergeBytes(const ByteSides& bytes);

    std::vector<MergedTable> tables;
    std::vector<Cell> taken;       // THEIRS' changes no conflict holds
    std::vector<Write> takenBytes; // the same for the bytes outside every field
    std::vector<Conflict> found;
    std::vector<Choice> theirsOf; // one per conflict
};

// What a merge took: "2 cells, 1 row and 1 byte range taken from THEIRS, 1 conflict settled
// for MINE"; "nothing taken from THEIRS" when it took nothing. `conflicts` were settled for
// `side`.
QString MergeSummary(const MergeChanges& changes, std::size_t conflicts, Side side);
// Why a merge with conflicts and no --prefer writes nothing.
QString ConflictsRefusal(std::size_t conflicts);

// The conflicts as CSV rows, the column names first: Table, Record, Name, Field, Base, Mine,
// Theirs.
std::vector<QStringList> ConflictRows(const std::vector<Conflict>& conflicts);

// The side `--prefer WORD` settles every conflict for: none for an empty word (no --prefer),
// and a refusal for a word other than "mine" and "theirs".
struct Preference {
    std::optional<Side> side;
    QString refusal;
};
Preference PreferenceNamed(const QString& word);

// What --merge does once the tables are merged: with conflicts and no side preferred it writes
// nothing and lists them as CSV; else every conflict is settled for the side preferred (MINE
// when there are none) and `changes` are what to write.
struct CommandMerge {
    std::optional<MergeChanges> changes; // none: refused
    QString refusal;
    QByteArray conflictsCsv;
    std::size_t conflicts = 0;
    Side side = Side::Mine;
};
CommandMerge SettleForCommand(const Merge& merge, const Preference& preference);

} // namespace recordkit
