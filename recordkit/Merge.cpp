/*
 * Merges THEIRS into MINE in two stages. The constructor compares table cells, then the bytes
 * outside fields, three ways against BASE, and sorts what THEIRS changed into changes to take and
 * conflicts, each conflict paired by index with what choosing THEIRS would write. settled() turns
 * those lists and the choices into import files, single cells and byte writes without altering the
 * merge, so it can be asked again with other choices. The free functions put the outcome into
 * words, and SettleForCommand refuses when there are conflicts but no preferred side.
 */
#include "Merge.h"

#include "Offsets.h"

#include <TableFileReader.h>

#include <QHash>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace recordkit {

namespace {

// Each row's key below the columns: the one given, else its first cell and how many rows
// before it have that cell.
std::vector<QString> KeysOf(const std::vector<QStringList>& rows,
                            const std::vector<QString>& given) {
    if (!given.empty())
        return given;
    std::vector<QString> keys;
    QHash<QString, int> seen;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const QString number = rows[r].value(0);
        // First cells 0, 1, 0 give the keys "0#0", "1#0" and "0#1", so a repeated number still
        // names one row.
        keys.push_back(number + u'#' + QString::number(seen[number]++));
    }
    return keys;
}

// The row (counted from 1, below the columns) of each key.
QHash<QString, int> RowsByKey(const std::vector<QString>& keys) {
    QHash<QString, int> rows;
    // The 1 added skips the column row, so the result indexes a side's rows directly. Of two equal
    // keys the later row wins.
    for (std::size_t k = 0; k < keys.size(); ++k)
        rows.insert(keys[k], static_cast<int>(k) + 1);
    return rows;
}

// How the merge reads a table's columns: a "(raw)" column beside a value is no cell of its own
// but tells apart two stored values its value shows alike.
struct ColumnRoles {
    std::vector<bool> merged;
    std::vector<int> raw; // the column's "(raw)" column, -1 for none
};

ColumnRoles RolesOf(const QStringList& columns) {
    ColumnRoles roles{std::vector<bool>(static_cast<std::size_t>(columns.size()), false),
                      std::vector<int>(static_cast<std::size_t>(columns.size()), -1)};
    // Starts at 1, so the first column, which identifies the row, is never merged. With "Type",
    // "Type (raw)" and "Flag (raw)" after it, "Type" and "Flag (raw)" are merged, and "Type" has
    // "Type (raw)" as its raw column.
    for (qsizetype c = 1; c < columns.size(); ++c) {
        const QString& name = columns[c];
        const qsizetype raw = columns.indexOf(name + QStringLiteral(" (raw)"));
        roles.raw[static_cast<std::size_t>(c)] = static_cast<int>(raw);
        roles.merged[static_cast<std::size_t>(c)] =
            !IsRawColumn(name) || !columns.contains(name.chopped(QStringLiteral(" (raw)").size()));
    }
    return roles;
}

// A cell as the merge tells it apart and as a conflict shows it. Where a "(raw)" column stands
// beside it, its stored number tells it apart, as the compare tells fields apart: a renamed
// entry changes no cell that names it.
struct CellText {
    QString value;
    QString raw;
    QString shown() const { return raw.isNull() ? value : WithRaw(value, raw); }
    bool operator==(const CellText& other) const {
        return raw.isNull() ? value == other.value : raw == other.raw;
    }
};

// The raw text stays null for a column without a raw column, which makes CellText compare by value
// instead.
CellText TextOf(const QStringList& row, const ColumnRoles& roles, int column) {
    const int raw = roles.raw[static_cast<std::size_t>(column)];
    return {row.value(column), raw < 0 ? QString() : row.value(raw)};
}

// The whole range must lie inside `bytes`, since sliced() does not clip; mergeBytes checks the
// ends before it asks.
QString ByteText(QByteArrayView bytes, qint64 first, qint64 count) {
    return HexBytes(bytes.sliced(first, count).toByteArray());
}

} // namespace

Merge::Merge(const std::vector<TableSides>& sides, const ByteSides& bytes) {
    for (std::size_t t = 0; t < sides.size(); ++t)
        mergeTable(t, sides[t]);
    mergeBytes(bytes);
}

void Merge::mergeTable(std::size_t index, const TableSides& table) {
    const std::vector<QString> mineKeys = KeysOf(table.mine, table.mineKeys);
    // Entered before the early return, even for a table with an empty side, because Cell::table is
    // used as an index into `tables`.
    tables.push_back({table.fileName, table.mine, mineKeys, {}, table.renumber});
    if (table.mine.empty() || table.base.empty() || table.theirs.empty())
        return;
    // MINE's columns stand for all three sides: BASE and THEIRS are read by the same column
    // indexes, so their columns must be in the same order.
    const QStringList& columns = table.mine[0];
    const ColumnRoles roles = RolesOf(columns);
    const QHash<QString, int> inBase = RowsByKey(KeysOf(table.base, table.baseKeys));
    const std::vector<QString> theirsKeys = KeysOf(table.theirs, table.theirsKeys);
    const QHash<QString, int> inTheirs = RowsByKey(theirsKeys);
    const QString name = ComparedTableName(table.fileName);
    for (std::size_t k = 0; k < mineKeys.size(); ++k) {
        const auto b = inBase.constFind(mineKeys[k]);
        const auto t = inTheirs.constFind(mineKeys[k]);
        // A row MINE added, or one THEIRS no longer has, stays as MINE has it.
        if (b == inBase.constEnd() || t == inTheirs.constEnd())
            continue;
        // Counts from 0 below the columns, as written() and Cell expect, while the rows found in
        // the hashes count from 1.
        const int row = static_cast<int>(k);
        const QStringList& base = table.base[static_cast<std::size_t>(*b)];
        const QStringList& mine = table.mine[k + 1];
        const QStringList& theirs = table.theirs[static_cast<std::size_t>(*t)];
        for (int c = 1; c < columns.size(); ++c) {
            if (!roles.merged[static_cast<std::size_t>(c)])
                continue;
            const CellText inBase = TextOf(base, roles, c);
            const CellText inTheirs = TextOf(theirs, roles, c);
            if (inTheirs == inBase)
                continue;
            const CellText inMine = TextOf(mine, roles, c);
            // Both sides changed the cell alike, or the import would not write it: either way MINE
            // keeps what it has.
            if (inMine == inTheirs || !table.written(row, c))
                continue;
            const Cell cell{index, row, c, inTheirs.value};
            // With 5 in BASE and 7 in THEIRS, a 5 in MINE takes the 7, while a 6 in MINE is a
            // conflict.
            if (inMine == inBase) {
                taken.push_back(cell);
                continue;
            }
            // With only two columns the second is the value in conflict itself, so no name is
            // given.
            found.push_back({name, mine.value(0), columns.size() > 2 ? mine.value(1) : QString(),
                             columns[c], inBase.shown(), inMine.shown(), inTheirs.shown()});
            // Pushed together with the entry in `found`: settled() matches choices to conflicts by
            // this shared index.
            theirsOf.push_back({{cell}, {}});
        }
    }
    if (!table.renumber)
        return;
    // THEIRS' new rows, each behind the last row before it that MINE has too.
    const QHash<QString, int> inMine = RowsByKey(mineKeys);
    // If THEIRS has A, X, B, Y and MINE has A, B, then X goes behind A and Y behind B. A row that
    // BASE has but MINE dropped is not brought back, and does not move `after` either.
    QString after;
    for (std::size_t k = 0; k < theirsKeys.size(); ++k) {
        const QString& key = theirsKeys[k];
        if (inMine.contains(key))
            after = key;
        else if (!inBase.contains(key))
            tables.back().added.push_back({after, key, table.theirs[k + 1]});
    }
}

void Merge::mergeBytes(const ByteSides& bytes) {
    if (!bytes.inField)
        return;
    // What a byte THEIRS changed does: MINE left it (THEIRS' is taken), changed it alike, or
    // changed it otherwise. The result keeps MINE's length, so a byte past either end stays.
    enum class Kind { Take, Alike, Conflict };
    // A byte past the end of BASE but inside the other two is never Take: it is Alike or a
    // Conflict. The size test on BASE also keeps the index in range.
    const auto kindAt = [&bytes](qint64 o) {
        if (o >= bytes.mine.size() || o >= bytes.theirs.size())
            return Kind::Alike;
        if (o < bytes.base.size() && bytes.mine[o] == bytes.base[o])
            return Kind::Take;
        return bytes.mine[o] == bytes.theirs[o] ? Kind::Alike : Kind::Conflict;
    };
    for (const ByteRange& run : OtherByteRuns(bytes.base, bytes.theirs, *bytes.inField)) {
        for (qint64 first = run.first; first <= run.last;) {
            const Kind kind = kindAt(first);
            qint64 last = first;
            // Splits a run into stretches of one kind: Take, Take, Conflict becomes one write of
            // two bytes and one conflict of a single byte. An Alike stretch is passed over and
            // leaves nothing behind.
            while (last < run.last && kindAt(last + 1) == kind)
                ++last;
            const qint64 count = last - first + 1;
            const Write write{first, bytes.theirs.sliced(first, count).toByteArray()};
            if (kind == Kind::Take) {
                takenBytes.push_back(write);
            } else if (kind == Kind::Conflict) {
                // BASE may be shorter than the other two. Testing the last byte covers the
                // stretch, and one that reaches past BASE's end shows no BASE bytes at all.
                const bool inBase = last < bytes.base.size();
                found.push_back(
                    {kOtherBytes, HexOffset(first) + u'-' + HexOffset(last), QString::number(count),
                     QString(), inBase ? ByteText(bytes.base, first, count) : QString(),
                     ByteText(bytes.mine, first, count), ByteText(bytes.theirs, first, count)});
                theirsOf.push_back({{}, {write}});
            }
            first = last + 1;
        }
    }
}

// Conflicts beyond the end of `choices` stay as MINE has them. In `cells` the undisputed changes
// come first, then those of the conflicts settled for THEIRS.
MergeChanges Merge::settled(const std::vector<Side>& choices) const {
    MergeChanges changes;
    // Each table's changed rows by their place in MINE, so that a file lists them in order.
    std::vector<std::map<int, QStringList>> rows(tables.size());
    const auto take = [&](const Cell& cell) {
        const QStringList& mine = tables[cell.table].mine[static_cast<std::size_t>(cell.row) + 1];
        // MINE's row is copied at its first taken cell only, so later cells of the row add to the
        // same copy. The row must reach the column, as operator[] does not lengthen a list. A
        // "(raw)" cell beside the value keeps MINE's number.
        rows[cell.table].try_emplace(cell.row, mine).first->second[cell.column] = cell.text;
        changes.cells.push_back(
            {tables[cell.table].fileName, mine.value(0).toInt(), cell.column, cell.text});
    };
    for (const Cell& cell : taken)
        take(cell);
    changes.bytes = takenBytes;
    for (std::size_t k = 0; k < theirsOf.size() && k < choices.size(); ++k) {
        if (choices[k] != Side::Theirs)
            continue;
        for (const Cell& cell : theirsOf[k].cells)
            take(cell);
        changes.bytes.insert(changes.bytes.end(), theirsOf[k].bytes.begin(),
                             theirsOf[k].bytes.end());
    }
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const MergedTable& table = tables[t];
        // New rows need a file that lists every row, so the changed rows go into it as well, and
        // not into a shorter file of their own.
        if (!table.added.empty()) {
            changes.tables.push_back({table.fileName, everyRow(table, rows[t])});
            changes.rowsAdded += static_cast<int>(table.added.size());
            continue;
        }
        if (rows[t].empty())
            continue;
        tablefiles::ExportTable file{table.fileName, {table.mine[0]}};
        for (auto& [row, cells] : rows[t])
            file.rows.push_back(std::move(cells));
        changes.tables.push_back(std::move(file));
    }
    // The bytes of settled conflicts were appended behind the undisputed ones, so the two lists
    // must be put into one offset order.
    std::sort(changes.bytes.begin(), changes.bytes.end(),
              [](const Write& a, const Write& b) { return a.offset < b.offset; });
    return changes;
}

std::vector<QStringList> Merge::everyRow(const MergedTable& table,
                                         const std::map<int, QStringList>& changed) const {
    std::vector<QStringList> rows{table.mine[0]};
    std::vector<QString> keys;
    // Several new rows behind the same key keep THEIRS' order. `keys` grows in step with `rows`,
    // keys[i] belonging to rows[i + 1].
    const auto addBehind = [&](const QString& key) {
        for (const AddedRow& added : table.added) {
            if (added.after == key) {
                rows.push_back(added.row);
                keys.push_back(added.key);
            }
        }
    };
    // The empty key stands for the place before MINE's first row, so no row of MINE may have an
    // empty key, or these rows would be listed again behind it.
    addBehind({});
    for (std::size_t k = 0; k < table.mineKeys.size(); ++k) {
        const auto row = changed.find(static_cast<int>(k));
        rows.push_back(row == changed.end() ? table.mine[k + 1] : row->second);
        keys.push_back(table.mineKeys[k]);
        addBehind(table.mineKeys[k]);
    }
    // Called once all rows are in place. It is set here, because mergeTable records added rows
    // only for tables that have it.
    table.renumber(rows, keys);
    return rows;
}

MergeChanges Merge::settled(Side every) const {
    return settled(std::vector<Side>(found.size(), every));
}

// The last part is split off to be joined with "and", so a single part stands alone. Cells and
// byte ranges that came from conflicts settled for THEIRS count among those taken.
QString MergeSummary(const MergeChanges& changes, std::size_t conflicts, Side side) {
    QStringList taken;
    if (!changes.cells.empty())
        taken.append(tablefiles::Count(static_cast<qsizetype>(changes.cells.size()), "cell"));
    if (changes.rowsAdded > 0)
        taken.append(tablefiles::Count(changes.rowsAdded, "row"));
    if (!changes.bytes.empty())
        taken.append(tablefiles::Count(static_cast<qsizetype>(changes.bytes.size()), "byte range"));
    QString summary = QStringLiteral("nothing taken from THEIRS");
    if (!taken.isEmpty()) {
        const QString last = taken.takeLast();
        summary =
            (taken.isEmpty() ? last
                             : taken.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last) +
            QStringLiteral(" taken from THEIRS");
    }
    if (conflicts > 0)
        summary += QStringLiteral(", %1 settled for %2")
                       .arg(tablefiles::Count(static_cast<qsizetype>(conflicts), "conflict"),
                            side == Side::Mine ? QStringLiteral("MINE") : QStringLiteral("THEIRS"));
    return summary;
}

QString ConflictsRefusal(std::size_t conflicts) {
    return QStringLiteral("%1 both hacks changed, each in its own way (listed on standard output). "
                          "Nothing was written; settle them with --prefer mine or --prefer theirs.")
        .arg(conflicts == 1 ? QStringLiteral("1 value")
                            : QStringLiteral("%1 values").arg(conflicts));
}

// `preference.refusal` is not looked at here: a refused word counts as no side. On refusal
// `changes` stays unset, which sets it apart from a merge that took nothing.
CommandMerge SettleForCommand(const Merge& merge, const Preference& preference) {
    CommandMerge settled;
    settled.conflicts = merge.conflicts().size();
    if (settled.conflicts > 0 && !preference.side) {
        settled.refusal = ConflictsRefusal(settled.conflicts);
        settled.conflictsCsv =
            tablefiles::ExportTableText({QString(), ConflictRows(merge.conflicts())});
        return settled;
    }
    // Without a preferred side this is reached only when there are no conflicts, so MINE decides
    // nothing here.
    settled.side = preference.side.value_or(Side::Mine);
    settled.changes = merge.settled(settled.side);
    return settled;
}

std::vector<QStringList> ConflictRows(const std::vector<Conflict>& conflicts) {
    std::vector<QStringList> rows{{QStringLiteral("Table"), QStringLiteral("Record"),
                                   QStringLiteral("Name"), QStringLiteral("Field"),
                                   QStringLiteral("Base"), QStringLiteral("Mine"),
                                   QStringLiteral("Theirs")}};
    for (const Conflict& c : conflicts)
        rows.push_back({c.table, c.record, c.name, c.field, c.base, c.mine, c.theirs});
    return rows;
}

// The words must match exactly, capitals included: "Mine" is refused.
Preference PreferenceNamed(const QString& word) {
    if (word.isEmpty())
        return {};
    if (word == QLatin1String("mine"))
        return {Side::Mine, {}};
    if (word == QLatin1String("theirs"))
        return {Side::Theirs, {}};
    return {std::nullopt,
            QStringLiteral("--prefer takes \"mine\" or \"theirs\", not \"%1\".").arg(word)};
}

} // namespace recordkit
