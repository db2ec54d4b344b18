/*
 * Turns a declaration of fields into cells, offsets and planned writes over a game's bytes. The
 * constructor settles each field's conversion and the column layout; after that a call goes from a
 * row to the number of its record, from there to a checked offset, and from the offset to a number
 * or a text. Planning follows the same path and hands back writes without applying them;
 * writeValue is what changes bytes here. Rows are found from the bytes anew on each lookup, so a
 * row index holds only while the bytes stay as they are. Declaration and context are kept by
 * reference and must outlive the table.
 */
#include "FieldTable.h"

#include "Offsets.h"

#include <TableFileReader.h>
#include <TableFiles.h>

#include <bit>
#include <stdexcept>

namespace recordkit {

using tablefiles::PlainNumber;
using tablefiles::Quoted;

// The wording for a context that does not override this: the list's name is ignored, so each list
// reads alike.
QString Context::entryText(const QString&) const {
    return QStringLiteral("an entry of its list");
}

// Searches in declaration order, so of two fields with one name the first is found. The result
// refers into the table's own vector, as conversionOf needs it.
const Field& FieldNamed(const FieldTableDeclaration& table, const QString& name) {
    for (const Field& field : table.fields) {
        if (field.name == name)
            return field;
    }
    throw std::logic_error(
        QStringLiteral("%1 has no field \"%2\"").arg(table.name, name).toStdString());
}

namespace {

const QString kRaw = QStringLiteral(" (raw)");

// True for Raw as well as ValueAndRaw.
bool HasRawColumn(const Field& field) {
    return field.columns != Columns::Value;
}

// Four bytes are a case of their own because shifting a 32-bit number by 32 is undefined. A width
// of 2 gives (1 << 16) - 1 = 0xFFFF.
std::uint32_t WidthMask(int width) {
    return width >= 4 ? 0xFFFFFFFFu : (std::uint32_t{1} << (8 * width)) - 1;
}

// Takes the most significant byte first, whichever end it is stored at: the bytes 34 12 read
// LowFirst give 0x1234. No bytes at all give 0.
std::uint32_t Decode(const QByteArray& bytes, ByteOrder order) {
    std::uint32_t value = 0;
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const qsizetype at = order == ByteOrder::HighFirst ? n : bytes.size() - 1 - n;
        // The cast keeps a byte from 0x80 up from being sign-extended where char is signed, which
        // would set all the bits above it.
        value = (value << 8) | static_cast<quint8>(bytes[at]);
    }
    return value;
}

// The reverse of Decode. Here n counts from the least significant byte, so 0x1234 in two bytes
// HighFirst puts 0x34 at index 1 and 0x12 at index 0. Bits above the width are dropped.
QByteArray Encode(std::uint32_t value, int width, ByteOrder order) {
    QByteArray bytes(width, '\0');
    for (int n = 0; n < width; ++n) {
        const int at = order == ByteOrder::HighFirst ? width - 1 - n : n;
        bytes[at] = static_cast<char>((value >> (8 * n)) & 0xFF);
    }
    return bytes;
}

// The stored bytes with the value put into the place's bits, every other bit as it was.
QByteArray Merged(const Place& place, const QByteArray& current, qint64 value) {
    const std::uint32_t stored = Decode(current, place.order);
    // A negative value becomes its two's complement cut to the width: -1 in one byte is stored as
    // 0xFF.
    std::uint32_t merged = static_cast<std::uint32_t>(value) & WidthMask(place.width);
    // With mask 0x70, stored 0x8F and value 5 the shift is 4, so 0x8F keeps its bits outside the
    // mask and takes in 0x50, giving 0xDF. A mask of 0 must not get here: it has 32 trailing
    // zeros, and a shift by 32 is undefined.
    if (place.mask != 0) {
        const int shift = std::countr_zero(place.mask);
        merged =
            (stored & ~place.mask) | ((static_cast<std::uint32_t>(value) << shift) & place.mask);
    }
    return Encode(merged, place.width, place.order);
}

} // namespace

FieldTable::FieldTable(const FieldTableDeclaration& declaration, Context& context)
    : table(declaration), context(context) {
    for (const Field& field : table.fields) {
        // The context is asked first, so a game's conversion takes the place of a built-in one
        // with the same name.
        const Conversion* conversion = context.conversion(field.conversion);
        if (!conversion)
            conversion = BuiltInConversion(field.conversion);
        if (!conversion)
            throw std::logic_error(QStringLiteral("%1: the field \"%2\" has no conversion \"%3\"")
                                       .arg(table.name, field.name, field.conversion)
                                       .toStdString());
        // Pushed once per field in the order of the fields; conversionOf finds the conversion by
        // that index.
        conversions.push_back(conversion);
    }
    columnsOf = {{ColumnOf::Kind::Number}, {ColumnOf::Kind::Name}};
    // These columns keep field at -1, which tells fieldOfRow to take the field from the row. One
    // field with a raw column is enough to give the whole table one, and the other fields then
    // show their stored numbers in it too.
    if (table.rows == Rows::PerField) {
        columnsOf.push_back({ColumnOf::Kind::Value});
        if (std::any_of(table.fields.begin(), table.fields.end(), HasRawColumn))
            columnsOf.push_back({ColumnOf::Kind::Raw});
        return;
    }
    // Three fields declared Value, ValueAndRaw and Raw give the columns Value 0, Value 1, Raw 1
    // and Raw 2. Only the last has editedRaw set, as there is no value column beside it to edit.
    for (int n = 0; n < std::ssize(table.fields); ++n) {
        const Columns columns = table.fields[static_cast<std::size_t>(n)].columns;
        if (columns != Columns::Raw)
            columnsOf.push_back({ColumnOf::Kind::Value, n});
        if (columns != Columns::Value)
            columnsOf.push_back({ColumnOf::Kind::Raw, n, columns == Columns::Raw});
    }
}

// The index is the field's distance from the start of table.fields, so the field must be an
// element of that very vector. A copy of a field, or one from another declaration, would give a
// meaningless index.
const Conversion& FieldTable::conversionOf(const Field& field) const {
    return *conversions[static_cast<std::size_t>(&field - table.fields.data())];
}

// ---- Places

std::optional<qint64> FieldTable::recordStart(int number) const {
    // A table without a locator holds fixed places: its one record is the whole of the bytes.
    if (!table.locate)
        return number == 0 ? std::optional<qint64>(0) : std::nullopt;
    // Without a count there is no upper limit here, and the locator alone decides which numbers
    // exist.
    if (number < 0 || (table.count && number >= table.count(context)))
        return std::nullopt;
    return locatedStart(number);
}

// Leaves out the range check of recordStart, so that a scan already bounded by count does not ask
// for the count again at each record. The two call each other without looping: a table without a
// locator is answered in recordStart before it would call back.
std::optional<qint64> FieldTable::locatedStart(int number) const {
    if (!table.locate)
        return recordStart(number);
    const std::optional<qint64> start = table.locate(context, number);
    // The whole record has to fit, so one cut off by the end of the bytes has no start and gets no
    // row.
    if (!start || !context.bytes().fits(*start, table.recordSize))
        return std::nullopt;
    return start;
}

// Takes the record's start from the caller, so that a row of many fields locates its record once.
// A field with its own locator ignores that start and can have an offset even where the record has
// none.
std::optional<qint64> FieldTable::fieldOffsetFrom(const Field& field, int number,
                                                  std::optional<qint64> start) const {
    const std::optional<qint64> base = field.apart ? field.apart(context, number) : start;
    if (!base)
        return std::nullopt;
    const Place& place = field.place;
    const ByteSource& bytes = context.bytes();
    // Both copies of a twin field must lie inside, or the field has no offset at all; a write
    // could otherwise reach only one of them. The twin counts from the same base as the offset.
    if (!bytes.fits(*base + place.offset, place.width) ||
        (place.twin && !bytes.fits(*base + *place.twin, place.width)))
        return std::nullopt;
    return *base + place.offset;
}

std::optional<qint64> FieldTable::fieldOffset(const Field& field, int number) const {
    return fieldOffsetFrom(field, number, recordStart(number));
}

// A text has no number and reads as 0, which callers must not take for a stored value. A short
// read gives nothing instead of a number made from part of the bytes.
std::optional<qint64> FieldTable::readAt(const Field& field, qint64 offset) const {
    const Place& place = field.place;
    if (place.isText)
        return 0;
    const QByteArray bytes = context.bytes().read(offset, place.width);
    if (bytes.size() != place.width)
        return std::nullopt;
    std::uint32_t value = Decode(bytes, place.order);
    int bits = 8 * place.width;
    if (place.mask != 0) {
        value = (value & place.mask) >> std::countr_zero(place.mask);
        // The sign bit of a masked value is the top bit of its mask, not of its bytes: mask 0x70
        // shifts down to 0x07, which is 3 bits wide.
        bits = std::bit_width(place.mask >> std::countr_zero(place.mask));
    }
    // A signed 3-bit 5 (binary 101) has its top bit set and becomes 5 - 8 = -3; a signed byte 0xFF
    // becomes 255 - 256 = -1. The power is taken in 64 bits because four bytes need 1 << 32.
    if (place.isSigned && bits > 0 && ((value >> (bits - 1)) & 1))
        return static_cast<qint64>(value) - (qint64{1} << bits);
    return static_cast<qint64>(value);
}

std::optional<qint64> FieldTable::readValue(const Field& field, int number) const {
    const std::optional<qint64> offset = fieldOffset(field, number);
    return offset ? readAt(field, *offset) : std::nullopt;
}

// Expects an offset that fieldOffset has checked, and only builds the writes. The twin is merged
// with its own current bytes, so bits outside the mask may differ between the two copies and stay
// that way.
std::vector<Write> FieldTable::writesAt(const Field& field, qint64 offset, qint64 value) const {
    const Place& place = field.place;
    const ByteSource& bytes = context.bytes();
    std::vector<Write> writes{{offset, Merged(place, bytes.read(offset, place.width), value)}};
    if (place.twin) {
        // Going back by place.offset gives the base the twin counts from: offset 0x105 with
        // place.offset 5 and twin 9 gives 0x109.
        const qint64 twin = offset - place.offset + *place.twin;
        writes.push_back({twin, Merged(place, bytes.read(twin, place.width), value)});
    }
    return writes;
}

bool FieldTable::writeValue(const Field& field, int number, qint64 value) {
    const std::optional<qint64> offset = fieldOffset(field, number);
    // The range is checked before anything is merged, since Merged would silently cut a value too
    // large for its bits. Field::written is not consulted here; it binds the planning of cells,
    // not this direct call.
    if (!offset || field.place.isText || value < LowestValue(field) || value > HighestValue(field))
        return false;
    for (const Write& write : writesAt(field, *offset, value)) {
        if (!context.bytes().write(write.offset, write.bytes))
            return false;
    }
    return true;
}

// ---- Texts

QString FieldTable::valueTextAt(const Field& field, qint64 offset) const {
    // A text goes straight from its bytes to characters, without its conversion; rawTextAt gives
    // the same for it.
    if (field.place.isText)
        return QString::fromLatin1(context.bytes().read(offset, field.place.width));
    return conversionOf(field).text(context, field, readAt(field, offset).value_or(0));
}

QString FieldTable::rawTextAt(const Field& field, qint64 offset) const {
    if (field.place.isText)
        return valueTextAt(field, offset);
    return rawOfValue(field, readAt(field, offset).value_or(0));
}

QString FieldTable::rawOfValue(const Field& field, qint64 value) const {
    const Conversion& conversion = conversionOf(field);
    // A conversion may bring its own form of the stored number; without one it is written as a
    // plain number.
    return conversion.raw ? conversion.raw(context, field, value) : tablefiles::NumberText(value);
}

QString FieldTable::valueText(const Field& field, int number) const {
    const std::optional<qint64> offset = fieldOffset(field, number);
    return offset ? valueTextAt(field, *offset) : QString();
}

QString FieldTable::rawText(const Field& field, int number) const {
    const std::optional<qint64> offset = fieldOffset(field, number);
    return offset ? rawTextAt(field, *offset) : QString();
}

CellValue FieldTable::valueFromText(const Field& field, int number, const QString& text) const {
    // The conversion gets the record's number and its present value along with the text; 0 stands
    // for a value that cannot be read.
    return conversionOf(field).fromText(context, field, text,
                                        {number, readValue(field, number).value_or(0)});
}

QString FieldTable::acceptsText(const Field& field) const {
    return conversionOf(field).accepts(context, field);
}

QString FieldTable::fieldTip(const Field& field, int number) const {
    const std::optional<qint64> offset = fieldOffset(field, number);
    if (!offset)
        return QStringLiteral("%1: %2").arg(field.name, acceptsText(field));
    return QStringLiteral("%1: %2, %3").arg(field.name, HexOffset(*offset), acceptsText(field));
}

// ---- Table

QStringList FieldTable::columns() const {
    QStringList names;
    for (const ColumnOf& column : columnsOf) {
        switch (column.kind) {
        case ColumnOf::Kind::Number:
            names.append(table.numberColumn);
            break;
        case ColumnOf::Kind::Name:
            names.append(QStringLiteral("Name"));
            break;
        case ColumnOf::Kind::Value:
        case ColumnOf::Kind::Raw: {
            // A negative index occurs only in a table of a row per field, whose value columns
            // share one heading.
            const QString name = column.field < 0
                                     ? table.valueColumn
                                     : table.fields[static_cast<std::size_t>(column.field)].name;
            names.append(column.kind == ColumnOf::Kind::Raw ? name + kRaw : name);
            break;
        }
        }
    }
    return names;
}

// Rows are the records (or, for a row per field, the fields) whose bytes lie inside, in order.
// The scan stops at row `upTo`, so that finding one row costs no more than the rows before it.
std::vector<int> FieldTable::rowNumbers(int upTo) const {
    std::vector<int> numbers;
    // Row upTo is known once upTo + 1 numbers are found: for row 2 the scan ends at the third. A
    // negative upTo sets no limit.
    const auto reached = [&] { return upTo >= 0 && std::ssize(numbers) > upTo; };
    if (table.rows == Rows::PerField) {
        const std::optional<qint64> start = recordStart(0);
        for (int n = 0; n < std::ssize(table.fields) && !reached(); ++n) {
            // Tested field by field, because a field kept apart may have an offset when the record
            // has none, or the other way round.
            if (fieldOffsetFrom(table.fields[static_cast<std::size_t>(n)], 0, start))
                numbers.push_back(n);
        }
        return numbers;
    }
    // A table of a row per record that has no count shows no rows.
    const int count = table.count ? table.count(context) : 0;
    for (int n = 0; n < count && !reached(); ++n) {
        // Records outside the bytes are skipped, so rows and record numbers can part: with records
        // 0, 1 and 3 inside, row 2 is record 3.
        if (locatedStart(n))
            numbers.push_back(n);
    }
    return numbers;
}

std::optional<int> FieldTable::numberOfRow(int row) const {
    // Has to come first, as rowNumbers would take a negative row for a scan without a limit.
    if (row < 0)
        return std::nullopt;
    const std::vector<int> numbers = rowNumbers(row);
    if (row >= std::ssize(numbers))
        return std::nullopt;
    return numbers[static_cast<std::size_t>(row)];
}

std::vector<int> FieldTable::rowRecords() const {
    return rowNumbers(-1);
}

int FieldTable::rowCount() const {
    return static_cast<int>(rowRecords().size());
}

FieldTable::ColumnOf FieldTable::columnOf(int column) const {
    // A column that does not exist passes for the number column, so it has no place and no
    // choices, and planning treats it as shown only.
    if (column < 0 || column >= std::ssize(columnsOf))
        return {ColumnOf::Kind::Number};
    return columnsOf[static_cast<std::size_t>(column)];
}

// The field a value column shows: its own, or in a table of a row per field, the row's.
const Field& FieldTable::fieldOfRow(int number, const ColumnOf& column) const {
    return table.fields[static_cast<std::size_t>(column.field < 0 ? number : column.field)];
}

QStringList FieldTable::row(int row) const {
    const std::optional<int> found = numberOfRow(row);
    return found ? recordRow(*found) : QStringList();
}

QStringList FieldTable::numberCells() const {
    QStringList numbers;
    for (int number : rowRecords())
        numbers.append(tablefiles::NumberText(number));
    return numbers;
}

std::vector<QStringList> FieldTable::exportRows() const {
    // One scan serves all rows. Calling row() for each would scan again from the start every time,
    // at a cost growing with the square of the rows.
    const std::vector<int> numbers = rowRecords();
    std::vector<QStringList> rows;
    rows.reserve(numbers.size() + 1);
    rows.push_back(columns());
    for (int number : numbers)
        rows.push_back(recordRow(number));
    return rows;
}

// In a table of a row per field the number is a field's index, while the bytes always come from
// record 0.
QStringList FieldTable::recordRow(int number) const {
    const bool perField = table.rows == Rows::PerField;
    const std::optional<qint64> start = recordStart(perField ? 0 : number);
    QStringList cells;
    cells.reserve(std::ssize(columnsOf));
    for (const ColumnOf& column : columnsOf) {
        switch (column.kind) {
        case ColumnOf::Kind::Number:
            cells.append(tablefiles::NumberText(number));
            break;
        case ColumnOf::Kind::Name:
            cells.append(perField           ? table.fields[static_cast<std::size_t>(number)].name
                         : table.recordName ? table.recordName(context, number)
                                            : QString());
            break;
        case ColumnOf::Kind::Value:
        case ColumnOf::Kind::Raw: {
            const Field& field = fieldOfRow(number, column);
            const auto offset = fieldOffsetFrom(field, perField ? 0 : number, start);
            // A field without an offset still adds an empty cell, or the cells after it would
            // slide under the wrong headings.
            if (!offset)
                cells.append(QString());
            else
                cells.append(column.kind == ColumnOf::Kind::Raw ? rawTextAt(field, *offset)
                                                                : valueTextAt(field, *offset));
            break;
        }
        }
    }
    return cells;
}

CellPlace FieldTable::place(int row, int column) const {
    const ColumnOf of = columnOf(column);
    if (of.kind == ColumnOf::Kind::Number || of.kind == ColumnOf::Kind::Name)
        return {};
    const std::optional<int> found = numberOfRow(row);
    if (!found)
        return {};
    const int number = *found;
    const bool perField = table.rows == Rows::PerField;
    const Field& field = fieldOfRow(number, of);
    const std::optional<qint64> offset = fieldOffset(field, perField ? 0 : number);
    // The field is still named when it has no offset, so that a caller can tell it from a column
    // that stands for no field.
    if (!offset)
        return {field.name, std::nullopt, {}};
    return {field.name, offset, context.bytes().read(*offset, field.place.width)};
}

CellChoices FieldTable::choices(int row, int column) const {
    const ColumnOf of = columnOf(column);
    // A raw column beside a value is not edited and offers nothing; a raw column that is the
    // field's only one offers what its conversion has.
    if (of.kind == ColumnOf::Kind::Number || of.kind == ColumnOf::Kind::Name ||
        (of.kind == ColumnOf::Kind::Raw && !of.editedRaw))
        return {};
    const std::optional<int> number = numberOfRow(row);
    if (!number)
        return {};
    const Field& field = fieldOfRow(*number, of);
    if (!field.written)
        return {};
    const Conversion& conversion = conversionOf(field);
    return {conversion.editor,
            conversion.choices ? conversion.choices(context, field) : QStringList()};
}

CellPlan FieldTable::plan(int row, int column, const QString& text) const {
    const std::optional<int> found = numberOfRow(row);
    if (!found)
        return {QStringLiteral("the table has no row %1").arg(row), {}};
    return planRecord(*found, column, text);
}

std::vector<CellPlan> FieldTable::planRow(int row, const std::vector<int>& columns,
                                          const QStringList& texts) const {
    // Found once for all the cells. Without such a row each column still gets its own refusal, so
    // the plans always match the columns one to one.
    const std::optional<int> found = numberOfRow(row);
    std::vector<CellPlan> plans;
    plans.reserve(columns.size());
    for (int column : columns) {
        // The texts are indexed by column number, not by position in the list of columns; a row
        // too short for a column gives an empty text.
        plans.push_back(found ? planRecord(*found, column, texts.value(column))
                              : CellPlan{QStringLiteral("the table has no row %1").arg(row), {}});
    }
    return plans;
}

// The number already names the record, so the row index is not needed and no scan takes place.
std::vector<CellPlan> FieldTable::planRecordRow(int number, int, const std::vector<int>& columns,
                                                const QStringList& texts) const {
    std::vector<CellPlan> plans;
    plans.reserve(columns.size());
    for (int column : columns)
        plans.push_back(planRecord(number, column, texts.value(column)));
    return plans;
}

CellPlan FieldTable::planRecord(int number, int column, const QString& text) const {
    const ColumnOf of = columnOf(column);
    // Testing editedRaw alone is enough, because the constructor sets it on raw columns only.
    if (of.kind == ColumnOf::Kind::Value || of.editedRaw) {
        const Field& field = fieldOfRow(number, of);
        return planField(field, table.rows == Rows::PerField ? 0 : number, of.editedRaw, text);
    }
    return planShownOnly(column, of, number, text);
}

// The number, the name and a "(raw)" column beside a value only show what the row holds.
CellPlan FieldTable::planShownOnly(int index, const ColumnOf& column, int number,
                                   const QString& text) const {
    const QString holds = recordRow(number).value(index);
    if (text == holds)
        return {};
    switch (column.kind) {
    case ColumnOf::Kind::Number:
        return {
            QStringLiteral("%1 is the number of the row; it cannot be changed").arg(Quoted(text)),
            {}};
    case ColumnOf::Kind::Name:
        if (table.rows == Rows::PerField)
            return {QStringLiteral("row %1 is the field %2; fields cannot be renamed")
                        .arg(number)
                        .arg(Quoted(holds)),
                    {}};
        return ShownOnlyDiffers((table.nameRefusal.isEmpty()
                                     ? QStringLiteral("names cannot be changed here (the record "
                                                      "has %1)")
                                     : table.nameRefusal)
                                    .arg(Quoted(holds)));
    // A value column does not come this way, since planRecord sends it to planField; the text
    // below is meant for raw columns.
    case ColumnOf::Kind::Value:
    case ColumnOf::Kind::Raw:
        break;
    }
    return {QStringLiteral("%1: a \"(raw)\" column only shows the stored number; change the "
                           "value beside it")
                .arg(Quoted(text)),
            {}};
}

// A cell that reads as the export writes the stored value changes nothing; so does the stored
// number itself, also where the list has no entry for it. Any other text is taken as the field's
// window takes what is typed or picked in it.
CellPlan FieldTable::planField(const Field& field, int number, bool raw,
                               const QString& text) const {
    const std::optional<qint64> offset = fieldOffset(field, number);
    if (!offset)
        return {QStringLiteral("the field of record %1 does not lie inside the file").arg(number),
                {}};
    const qint64 stored = readAt(field, *offset).value_or(0);
    const QString shown = field.place.isText ? valueTextAt(field, *offset)
                          : raw              ? rawOfValue(field, stored)
                                             : conversionOf(field).text(context, field, stored);
    if (text == shown || (!field.place.isText && PlainNumber(text) == stored))
        return {};
    // The text is converted before Field::written is looked at, so a text the field could not hold
    // is refused with the conversion's reason even where the field is shown only.
    const CellValue value = conversionOf(field).fromText(context, field, text, {number, stored});
    if (!value.refusal.isEmpty())
        return {value.refusal, {}};
    if (!field.written) {
        // A value the field may hold that differs from the one it holds: another command (or
        // nobody) writes it, so a file exported from another ROM leaves it as it is.
        if (!field.place.isText && value.value == stored)
            return {};
        return ShownOnlyDiffers(QStringLiteral("%1 cannot be written: the field is %2")
                                    .arg(Quoted(text), acceptsText(field)));
    }
    if (field.place.isText) {
        const QByteArray bytes = value.text.toLatin1();
        // Compared as bytes, since the bytes are what would be written; a text that encodes to
        // what is already there plans no write.
        if (bytes == context.bytes().read(*offset, field.place.width))
            return {};
        return {{}, {{*offset, bytes}}};
    }
    // A text may be worded unlike the shown one and still mean the stored number; then there is
    // nothing to write.
    if (value.value == stored)
        return {};
    return {{}, writesAt(field, *offset, value.value)};
}

} // namespace recordkit
