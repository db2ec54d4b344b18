/*
 * Builds a Kaitai Struct description in two halves. AddFieldTable turns a field table and its
 * context into a LayoutTable, with values, the entries they are placed from, a row per record, and
 * the enums its numbers name. KaitaiText then gives the finished Layout to a Writer, which appends
 * the YAML to one string from top to bottom, and WriteLayoutFile stores that text under a name
 * made from the ROM's. The halves meet through indexes and ids: a value's entry number picks the
 * record parameter it is placed from, and a row's starts must follow the order of the table's
 * entries. Starts are kept relative to the ROM's bytes, and the file's header length is added when
 * a record call is printed.
 */
#include "KaitaiLayout.h"

#include "FieldTable.h"

#include <FileWriter.h>
#include <PatchFileHelpers.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <bit>

namespace recordkit {

// The text is decomposed first, so an accented letter falls apart into its plain letter, which is
// kept, and a mark, which is skipped without leaving an underscore. A run of other characters
// gives one underscore: "HP (max)" becomes "hp_max_" in the loop and "hp_max" after it.
QString SnakeCase(const QString& text, const QString& fallback) {
    QString id;
    for (QChar c : text.normalized(QString::NormalizationForm_D).toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            id.append(c);
        else if (c.category() == QChar::Mark_NonSpacing)
            continue; // the accent of a letter taken apart above
        else if (!id.isEmpty() && !id.endsWith(u'_'))
            id.append(u'_');
    }
    while (id.endsWith(u'_'))
        id.chop(1);
    // The fallback is returned as it stands, so callers must pass one that is already an
    // identifier.
    if (id.isEmpty())
        return fallback;
    // An identifier may not start with a digit: "2nd item" becomes "n_2nd_item".
    if (id.front().isDigit())
        id.prepend(QStringLiteral("n_"));
    return id;
}

namespace {

// The context's own conversion wins over a built-in one of the same name. The built-in result is
// dereferenced unchecked, so a field's conversion must be known to one of the two.
const Conversion& ConversionOf(const Context& context, const Field& field) {
    const Conversion* conversion = context.conversion(field.conversion);
    return conversion ? *conversion : *BuiltInConversion(field.conversion);
}

// The entries a field's numbers name, keyed as Layout::enums keeps them: a position field's by
// their places in its list, a field its drop-down edits by the codes of its list, or, without a
// list and with no raw column beside its text, by the places of the drop-down's choices. None
// for a field whose numbers name no entry one by one.
std::optional<std::pair<QString, std::vector<Entry>>> EnumOf(const Context& context,
                                                             const Field& field) {
    const Conversion& converted = ConversionOf(context, field);
    // Tested before the editor, so a position field gets its enum whatever editor its conversion
    // has.
    if (!field.list.isEmpty() && field.conversion == QLatin1String("position")) {
        std::vector<Entry> entries = context.entries(field.list);
        // The stored number is a place, not a code, so the codes are overwritten in this copy of
        // the list: entries with codes 10 and 20 become 0 and 1.
        for (qint64 n = 0; n < std::ssize(entries); ++n)
            entries[static_cast<std::size_t>(n)].code = n;
        return std::pair(field.list, entries);
    }
    if (converted.editor != CellEditor::List)
        return std::nullopt;
    if (!field.list.isEmpty())
        return std::pair(field.list, context.entries(field.list));
    // With a raw column beside the text, choices without a list give no enum. Here the
    // conversion's name serves as the key, as there is no list to name it.
    if (field.columns == Columns::Value && converted.choices) {
        std::vector<Entry> entries;
        const QStringList choices = converted.choices(context, field);
        for (qint64 n = 0; n < choices.size(); ++n)
            entries.push_back({choices[n], n});
        return std::pair(field.conversion, entries);
    }
    return std::nullopt;
}

// A field named "Kind" gives the column "Kind (raw)" when it has a raw column. In a table of a row
// per field the plain name is used, for there it names a row.
QString ColumnOf(const FieldTableDeclaration& table, const Field& field) {
    if (table.rows == Rows::PerField || field.columns == Columns::Value)
        return field.name;
    return field.name + QStringLiteral(" (raw)");
}

// A name not yet in `taken`, which it is added to: `id`, else `id` and a number.
QString Unique(const QString& id, QSet<QString>& taken) {
    QString unique = id;
    // Counting starts at 2, so three fields called "value" become value, value_2 and value_3.
    for (int n = 2; taken.contains(unique); ++n)
        unique = QStringLiteral("%1_%2").arg(id).arg(n);
    taken.insert(unique);
    return unique;
}

} // namespace

// Works in three passes: the fields are grouped by the table apart they lie in and become values,
// then the groups become entries, then each record's starts are worked out per group. The group
// index is the same in entries, members, out.entries and every row's entries, so none of these may
// be reordered alone.
void AddFieldTable(Layout& layout, const FieldTable& table, const Context& context) {
    const FieldTableDeclaration& declaration = table.declaration();
    LayoutTable out;
    out.id = SnakeCase(declaration.name, QStringLiteral("table"));
    out.file = declaration.name + QStringLiteral(".csv");
    out.perField = declaration.rows == Rows::PerField;
    out.rowPrefix = SnakeCase(declaration.numberColumn, QStringLiteral("record"));

    // A record's entries: its own bytes, and each table apart that some of its fields lie in.
    std::vector<Locator> entries;
    // members[k] holds the fields that lie in entries[k]. Both grow together, and the pointers
    // refer to the declaration's own fields.
    std::vector<std::vector<const Field*>> members;
    QSet<QString> ids;
    for (const Field& field : declaration.fields) {
        auto found = std::find(entries.begin(), entries.end(), field.apart);
        if (found == entries.end()) {
            entries.push_back(field.apart);
            members.emplace_back();
            // push_back may have moved the vector's storage, so the iterator is taken afresh
            // before the index is computed from it.
            found = entries.end() - 1;
        }
        const auto entry = static_cast<int>(found - entries.begin());
        members[static_cast<std::size_t>(entry)].push_back(&field);

        LayoutValue value;
        value.id = Unique(SnakeCase(field.name, QStringLiteral("value")), ids);
        // A masked field is written as two instances, the number read whole and the bits taken
        // from it. Reserving the first one's id keeps a later field off it: after a masked
        // "Flags", a field "Flags whole" becomes flags_whole_2.
        if (field.place.mask)
            ids.insert(value.id + QStringLiteral("_whole"));
        value.column = ColumnOf(declaration, field);
        value.place = field.place;
        value.entry = entry;
        value.parts = ConversionOf(context, field).rawParts;
        if (auto named = EnumOf(context, field)) {
            // The key must be copied out before the pair is moved into the enums on the next line.
            // That insert leaves a list already there as it was, so fields naming the same list
            // share one enum.
            value.enumName = named->first;
            layout.enums.insert(std::move(*named));
        }
        out.values.push_back(value);
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        QStringList names;
        for (const Field* field : members[k])
            names.append(field->name);
        // A group exists because some field was put in it, so the search finds a value. The first
        // value's id names a table apart, which makes the parameter of a group led by "Gold"
        // gold_at.
        const LayoutValue& first =
            *std::find_if(out.values.begin(), out.values.end(), [k](const LayoutValue& value) {
                return value.entry == static_cast<int>(k);
            });
        out.entries.push_back(
            entries[k]
                ? LayoutEntry{first.id, QStringLiteral("the entry of %1").arg(names.join(", "))}
                : LayoutEntry{QStringLiteral("record"), QStringLiteral("the record")});
    }

    // A table of a row per field has one record, number 0, so its layout has exactly one row,
    // which Writer::root relies on.
    const std::vector<int> numbers = out.perField ? std::vector<int>{0} : table.rowRecords();
    for (int number : numbers) {
        LayoutRow row;
        if (!out.perField && declaration.recordName)
            row.name = declaration.recordName(context, number);
        for (const auto& fields : members) {
            // The fields of a group share one start, so the first that has an offset settles it,
            // less its place within the entry: a field found at 0x1204 with place offset 4 puts
            // the start at 0x1200. If none has an offset the start stays empty, and is still
            // pushed to keep the indexes in step.
            std::optional<qint64> start;
            for (const Field* field : fields) {
                if (const auto offset = table.fieldOffset(*field, number)) {
                    start = *offset - field->place.offset;
                    break;
                }
            }
            row.entries.push_back(start);
        }
        out.rows.push_back({number, row});
    }
    layout.tables.push_back(std::move(out));
}

// ---- Writing the description

namespace {

// A YAML string in double quotes: what YAML cannot hold as it is escaped.
QString Quoted(const QString& text) {
    QString quoted = QStringLiteral("\"");
    for (QChar c : text) {
        // Control characters, up to 0x9F, fit the two-digit escape: a tab becomes \x09. A quote or
        // backslash gets a backslash before it.
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\')
            quoted.append(u'\\').append(c);
        else if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            quoted.append(QStringLiteral("\\x%1").arg(u & 0xFF, 2, 16, QLatin1Char('0')));
        else
            quoted.append(c);
    }
    return quoted + u'"';
}

// A text for a comment line: a control character (a line break in a file name) would end it.
QString CommentText(QString text) {
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'?';
    }
    return text;
}

QString Hex(qint64 value) {
    // Upper case is applied to the digits before the prefix is joined, so 255 gives 0xFF and not
    // 0XFF.
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

// Kaitai's type of a number `width` bytes wide; none for a width it has no type of.
std::optional<QString> NumberType(int width, ByteOrder order, bool isSigned) {
    // A width such as 3 gives no type, and Writer::value then describes the place as plain bytes.
    if (width != 1 && width != 2 && width != 4)
        return std::nullopt;
    QString type = (isSigned ? QStringLiteral("s") : QStringLiteral("u")) + QString::number(width);
    // One byte has no byte order, so its type is u1 or s1, while a signed two-byte number with its
    // low byte first is s2le.
    if (width > 1)
        type += order == ByteOrder::HighFirst ? QStringLiteral("be") : QStringLiteral("le");
    return type;
}

// Prints one layout into one string. The text is built by appending, so the order of the calls is
// the order of the file, and a Writer serves for one call of text(), which does not clear what was
// written before.
class Writer {
public:
    explicit Writer(const Layout& layout) : layout(layout) {}
    QByteArray text();

private:
    // Two spaces per depth. YAML takes its structure from this indentation, so a wrong depth moves
    // a key into another mapping.
    void line(int depth, const QString& text) { out += QString(2 * depth, u' ') + text + u'\n'; }
    void root();
    void tableTypes(const LayoutTable& table);
    void recordType(const LayoutTable& table);
    void value(const LayoutTable& table, const LayoutValue& value);
    void enums();
    void groupType(const LayoutTable& table, const LayoutValue& value);
    QString groupTypeName(const LayoutTable& table, const LayoutValue& value) const;
    QString paramOf(const LayoutTable& table, int entry) const;
    QString recordCall(const LayoutTable& table, const LayoutRow& row) const;
    bool absentSomewhere(const LayoutTable& table, int entry) const;

    // Held by reference, so the layout must outlive the Writer.
    const Layout& layout;
    QString out;
};

QByteArray Writer::text() {
    line(0, QStringLiteral("# %1").arg(CommentText(layout.title)));
    line(0, QStringLiteral("# Made for the ROM it was exported from: every record is placed where "
                           "its bytes lay then."));
    if (layout.fileStart != 0)
        line(0, QStringLiteral("# The ROM's bytes start at %1 of the file, behind its header.")
                    .arg(Hex(layout.fileStart)));
    for (const QString& leftOut : layout.leftOut)
        line(0, QStringLiteral("# Not described: %1").arg(CommentText(leftOut)));
    line(0, QStringLiteral("meta:"));
    line(1, QStringLiteral("id: %1").arg(layout.id));
    line(1, QStringLiteral("title: %1").arg(Quoted(layout.title)));
    // Quoted so that YAML reads the version as a string and not as a number.
    line(1, QStringLiteral("ks-version: \"0.11\""));
    root();
    line(0, QStringLiteral("types:"));
    for (const LayoutTable& table : layout.tables)
        tableTypes(table);
    enums();
    return out.toUtf8();
}

void Writer::root() {
    line(0, QStringLiteral("instances:"));
    for (const LayoutTable& table : layout.tables) {
        line(1, table.id + u':');
        // With a single record there is nothing to list, so the root's instance is the record
        // itself and no table type stands between. This needs the table to have its one row.
        if (table.perField)
            line(2, QStringLiteral("type: %1").arg(recordCall(table, table.rows.front().row)));
        else
            line(2, QStringLiteral("type: %1_table").arg(table.id));
        // The export's file of the table, so that a parser's values can be set beside its cells.
        const QString rows = table.perField ? QStringLiteral(", a row per field")
                                            : QStringLiteral(", a row per record");
        line(2, QStringLiteral("doc: %1").arg(
                    Quoted(table.file.isEmpty() ? table.doc : table.file + rows)));
    }
}

void Writer::tableTypes(const LayoutTable& table) {
    // The type is written even for a table without rows, because the root refers to it by name.
    // The instances key is then left out, as it would have nothing under it.
    if (!table.perField) {
        line(1, table.id + QStringLiteral("_table:"));
        const QString doc =
            table.rows.empty()
                ? (table.doc + QStringLiteral(" The ROM holds none of its records.")).trimmed()
                : table.doc;
        if (!doc.isEmpty())
            line(2, QStringLiteral("doc: %1").arg(Quoted(doc)));
        if (!table.rows.empty()) {
            line(2, QStringLiteral("instances:"));
            for (const LayoutTable::Row& row : table.rows) {
                line(3, QStringLiteral("%1_%2:").arg(table.rowPrefix).arg(row.number));
                line(4, QStringLiteral("type: %1").arg(recordCall(table, row.row)));
                if (!row.row.name.isEmpty())
                    line(4, QStringLiteral("doc: %1").arg(Quoted(row.row.name)));
            }
        }
    }
    recordType(table);
}

// Both the declaration of a parameter and the expressions that use it take the name from here, so
// they agree. An entry index out of range throws.
QString Writer::paramOf(const LayoutTable& table, int entry) const {
    return table.entries.at(static_cast<std::size_t>(entry)).id + QStringLiteral("_at");
}

// The arguments are positional: starts in the order of the table's entries, then counts, just as
// recordType declares the parameters. A start of 0x1200 in a file whose ROM bytes begin at 0x200
// is printed as 0x1400, and a missing entry as -1, which the condition in value() tests for.
QString Writer::recordCall(const LayoutTable& table, const LayoutRow& row) const {
    QStringList starts;
    for (const std::optional<qint64>& start : row.entries)
        starts.append(start ? Hex(*start + layout.fileStart) : QStringLiteral("-1"));
    for (qint64 count : row.counts)
        starts.append(QString::number(count));
    // A record without parameters is named without brackets, matching a type that declares none.
    if (starts.isEmpty())
        return table.id + QStringLiteral("_record");
    return QStringLiteral("%1_record(%2)").arg(table.id, starts.join(QStringLiteral(", ")));
}

// Lets value() write a condition just where some record lacks the entry. A table without rows
// gives false.
bool Writer::absentSomewhere(const LayoutTable& table, int entry) const {
    return std::any_of(table.rows.begin(), table.rows.end(), [entry](const LayoutTable::Row& row) {
        return !row.row.entries.at(static_cast<std::size_t>(entry));
    });
}

void Writer::recordType(const LayoutTable& table) {
    line(1, table.id + QStringLiteral("_record:"));
    // A table of a row per record carries its doc on its table type instead.
    if (!table.doc.isEmpty() && table.perField)
        line(2, QStringLiteral("doc: %1").arg(Quoted(table.doc)));
    if (!table.entries.empty() || !table.counts.empty())
        line(2, QStringLiteral("params:"));
    // This order, entries and then counts, must stay that of the arguments in recordCall.
    for (int entry = 0; entry < std::ssize(table.entries); ++entry) {
        line(3, QStringLiteral("- id: %1").arg(paramOf(table, entry)));
        line(4, QStringLiteral("type: s8"));
        line(4, QStringLiteral("doc: %1").arg(
                    Quoted(QStringLiteral("Where %1 starts; -1 where the record has none.")
                               .arg(table.entries[static_cast<std::size_t>(entry)].doc))));
    }
    for (const LayoutEntry& count : table.counts) {
        line(3, QStringLiteral("- id: %1").arg(count.id));
        line(4, QStringLiteral("type: s8"));
        line(4, QStringLiteral("doc: %1").arg(Quoted(count.doc)));
    }
    line(2, QStringLiteral("instances:"));
    for (const LayoutValue& value : table.values)
        this->value(table, value);
    // A second loop, because group types are siblings of the record type: written among the
    // values, they would cut its instances short.
    for (const LayoutValue& value : table.values) {
        if (!value.group.isEmpty())
            groupType(table, value);
    }
}

// An item of a grouped value: its numbers one after another, shown joined.
void Writer::groupType(const LayoutTable& table, const LayoutValue& value) {
    const Place& place = value.place;
    line(1, groupTypeName(table, value) + u':');
    line(2, QStringLiteral("seq:"));
    QStringList shown;
    for (const QString& id : value.group) {
        line(3, QStringLiteral("- id: %1").arg(id));
        line(4, QStringLiteral("type: %1")
                    .arg(NumberType(place.width, place.order, place.isSigned)
                             .value_or(QStringLiteral("u1"))));
        shown.append(id + QStringLiteral(".to_s"));
    }
    // For the ids level and spell and the separator ":" this gives level.to_s + ":" + spell.to_s.
    line(2, QStringLiteral("to-string: %1")
                .arg(shown.join(QStringLiteral(" + %1 + ").arg(Quoted(value.groupSeparator)))));
}

QString Writer::groupTypeName(const LayoutTable& table, const LayoutValue& value) const {
    return table.id + u'_' + value.id;
}

// Writes one instance for a plain value and two for a masked one. The form is picked in order: a
// group of numbers, a text, a number or run of numbers, and last plain bytes where the width has
// no number type.
void Writer::value(const LayoutTable& table, const LayoutValue& value) {
    const Place& place = value.place;
    const QString param = paramOf(table, value.entry);
    const QString condition =
        absentSomewhere(table, value.entry) ? QStringLiteral("%1 >= 0").arg(param) : QString();
    const QString id = place.mask ? value.id + QStringLiteral("_whole") : value.id;
    line(3, id + u':');
    // Starts count from the beginning of the file, so the position is sought in the root's stream.
    line(4, QStringLiteral("io: _root._io"));
    line(4, QStringLiteral("pos: %1 + %2").arg(param, Hex(place.offset)));
    // A place of 6 bytes in 3 parts is read as three two-byte numbers. The lower bound of 1 keeps
    // a part count of 0 from dividing by zero.
    const int partWidth = place.width / std::max(1, value.parts);
    // A masked number is read unsigned even when its value is signed, as the sign lies in the
    // mask's top bit and is worked out below.
    const std::optional<QString> type =
        NumberType(partWidth, place.order, place.isSigned && !place.mask);
    if (!value.group.isEmpty()) {
        line(4, QStringLiteral("type: %1").arg(groupTypeName(table, value)));
        line(4, QStringLiteral("repeat: expr"));
        line(4, QStringLiteral("repeat-expr: %1").arg(value.countFrom));
    } else if (place.isText) {
        line(4, QStringLiteral("type: str"));
        line(4,
             QStringLiteral("size: %1")
                 .arg(value.countFrom.isEmpty() ? QString::number(place.width) : value.countFrom));
        line(4, QStringLiteral("encoding: ISO-8859-1"));
    } else if (type) {
        line(4, QStringLiteral("type: %1").arg(*type));
        // A count read from the record takes precedence over the fixed number of parts. A single
        // number gets no repeat, which would turn it into a list of one.
        if (value.parts > 1 || !value.countFrom.isEmpty()) {
            line(4, QStringLiteral("repeat: expr"));
            line(4, QStringLiteral("repeat-expr: %1")
                        .arg(value.countFrom.isEmpty() ? QString::number(value.parts)
                                                       : value.countFrom));
        }
    } else {
        line(4, QStringLiteral("size: %1").arg(place.width));
    }
    // The second place is noted as a comment and not read as a value of its own.
    if (place.twin)
        line(4, QStringLiteral("# also kept at %1 + %2").arg(param, Hex(*place.twin)));
    if (!condition.isEmpty())
        line(4, QStringLiteral("if: %1").arg(condition));
    const QString doc =
        value.column.isEmpty() ? QString() : QStringLiteral("doc: %1").arg(Quoted(value.column));
    // With a mask, the enum and the column belong to the shifted value and not to the whole
    // number, so they are written further down.
    if (!place.mask) {
        if (!value.enumName.isEmpty())
            line(4, QStringLiteral("enum: %1").arg(SnakeCase(value.enumName, "list")));
        if (!doc.isEmpty())
            line(4, doc);
        return;
    }
    // The bits of a masked value, shifted down; a signed one counts its top bit negative.
    const int shift = std::countr_zero(place.mask);
    const std::uint32_t bits = place.mask >> shift;
    // A mask of 0x70 gives shift 4 and bits 0x7, so a whole number of 0x50 yields 5.
    QString expression = QStringLiteral("(%1 >> %2) & %3").arg(id).arg(shift).arg(Hex(bits));
    if (place.isSigned) {
        // Flipping the top bit and subtracting it extends the sign: for bits 0x7 the top is 4, so
        // 5 becomes (5 ^ 4) - 4 = -3, while 3 becomes 7 - 4 = 3.
        const std::uint32_t top = (bits >> 1) + 1;
        expression = QStringLiteral("((%1) ^ %2) - %2").arg(expression, Hex(top));
    }
    line(3, value.id + u':');
    line(4, QStringLiteral("value: %1").arg(expression));
    // The condition is repeated because this value is computed from the whole number, which is
    // absent in the same records.
    if (!condition.isEmpty())
        line(4, QStringLiteral("if: %1").arg(condition));
    if (!value.enumName.isEmpty())
        line(4, QStringLiteral("enum: %1").arg(SnakeCase(value.enumName, "list")));
    if (!doc.isEmpty())
        line(4, doc);
}

// Each used list, its codes in order, each code once (the first entry that bears it names it).
void Writer::enums() {
    // Keyed by the snake case name, the form value() writes in its enum references. The map's
    // sorted order also keeps the output the same from run to run.
    std::map<QString, const std::vector<Entry>*> used;
    for (const LayoutTable& table : layout.tables) {
        for (const LayoutValue& value : table.values) {
            const auto found = layout.enums.find(value.enumName);
            if (!value.enumName.isEmpty() && found != layout.enums.end())
                used[SnakeCase(value.enumName, "list")] = &found->second;
        }
    }
    if (used.empty())
        return;
    line(0, QStringLiteral("enums:"));
    for (const auto& [name, entries] : used) {
        line(1, name + u':');
        std::map<qint64, QString> codes;
        for (const Entry& entry : *entries)
            codes.emplace(entry.code, entry.text);
        // Ids need to differ within one enum only, so the set starts empty for each.
        QSet<QString> ids;
        for (const auto& [code, text] : codes) {
            // A minus sign cannot stand in an identifier, so a nameless -3 becomes code_3. A
            // nameless 3 in the same list comes later in the order and becomes code_3_2.
            const QString id = Unique(
                SnakeCase(text, QStringLiteral("code_%1").arg(code < 0 ? -code : code)), ids);
            line(2, QStringLiteral("%1:").arg(code));
            line(3, QStringLiteral("id: %1").arg(id));
            line(3, QStringLiteral("doc: %1").arg(Quoted(text)));
        }
    }
}

} // namespace

QByteArray KaitaiText(const Layout& layout) {
    return Writer(layout).text();
}

QString LayoutId(const QString& romPath) {
    // Only the last suffix is dropped: "demo.v2.bin" gives demo_v2. A name with no usable
    // character gives rom.
    return SnakeCase(QFileInfo(romPath).completeBaseName(), QStringLiteral("rom"));
}

QString LayoutFileName(const QString& romPath) {
    return LayoutId(romPath) + QStringLiteral(".ksy");
}

QString WriteLayoutFile(const QString& folder, const QString& romPath, const Layout& layout) {
    const QString path = QDir(folder).filePath(LayoutFileName(romPath));
    // Checked before anything is written. The two can be one file when the ROM itself bears the
    // .ksy name made here and lies in the chosen folder.
    if (desktop::IsSameFile(path, romPath))
        return desktop::NothingWritten(
            QStringLiteral("The layout %1 would replace the ROM %2: choose another folder.")
                .arg(desktop::QuotedPath(path), desktop::QuotedPath(romPath)));
    QString error;
    // The whole text is built in memory before the file is replaced. The error is returned only on
    // failure, since callers take an empty result as success.
    if (!desktop::ReplaceFiles(folder, {{LayoutFileName(romPath), KaitaiText(layout)}}, &error))
        return error;
    return {};
}

} // namespace recordkit
