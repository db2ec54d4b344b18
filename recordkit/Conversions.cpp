/*
 * Turns stored numbers into cell text and cell text back into values, through a table of function
 * pointers looked up by conversion name. Reading back gives a CellValue that holds either
 * something to store or the reason for a refusal; nothing here writes to a record itself. The list
 * conversions ask the Context for the field's entries at each call, so showing, parsing and
 * offering choices share one source. Number bounds come from the bits of the field's place,
 * narrowed by what the field accepts.
 */
#include "Conversions.h"

#include "Field.h"
#include "FieldTable.h"
#include "NumberText.h"

#include <TableFileReader.h>
#include <TableFiles.h>

#include <QHash>

#include <algorithm>
#include <bit>
#include <map>

namespace recordkit {

using tablefiles::PlainNumber;
using tablefiles::Quoted;

namespace {

// The bits the place holds its value in.
// A text place holds characters, no number: it takes none.
int PlaceBits(const Place& place) {
    if (place.isText)
        return 0;
    if (place.mask == 0)
        return 8 * place.width;
    // The mask is nonzero here, so the shift stays below its width. Dropping the trailing zeros
    // leaves the value's own bits: 0x3C becomes 0xF, which is 4 bits.
    const std::uint32_t shifted = place.mask >> std::countr_zero(place.mask);
    return std::bit_width(shifted);
}

qint64 PlaceLowest(const Place& place) {
    const int bits = PlaceBits(place);
    // Two's complement: 8 signed bits reach down to -128. The test on bits keeps a text place from
    // shifting by -1.
    return place.isSigned && bits > 0 ? -(qint64{1} << (bits - 1)) : 0;
}

qint64 PlaceHighest(const Place& place) {
    const int bits = PlaceBits(place);
    if (bits == 0)
        return 0;
    // 8 bits give 127 when signed and 255 when not. The 64-bit one leaves room for an unsigned
    // 32-bit place, where shifting a 32-bit one would overflow.
    return place.isSigned ? (qint64{1} << (bits - 1)) - 1 : (qint64{1} << bits) - 1;
}

const std::vector<Entry>& EntriesOf(const Context& context, const Field& field) {
    return context.entries(field.list);
}

QStringList EntryTexts(const Context& context, const Field& field) {
    QStringList texts;
    for (const Entry& entry : EntriesOf(context, field))
        texts.append(entry.text);
    return texts;
}

// The one value among those bearing the text: refused when none or several do.
CellValue OnlyOne(std::vector<qint64> matches, const QString& text, const QString& what) {
    // Sorting first lets unique drop every repeat, so entries that share both text and value count
    // as one match; only different values make the text ambiguous.
    std::sort(matches.begin(), matches.end());
    matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
    if (matches.empty())
        return Refused(QStringLiteral("%1 is not %2").arg(Quoted(text), what));
    if (matches.size() > 1)
        return Refused(QStringLiteral("%1 names %2 entries of the list; give the number of the "
                                      "one meant")
                           .arg(Quoted(text), QString::number(matches.size())));
    return {matches.front(), {}, {}};
}

QString ListAccepts(const Context& context, const Field& field) {
    return field.written ? context.entryText(field.list) : QStringLiteral("shown only");
}

// ---- number

QString NumberText(const Context&, const Field&, qint64 value) {
    return tablefiles::NumberText(value);
}

CellValue NumberFromText(const Context&, const Field& field, const QString& text, const Stored&) {
    // The same bounds NumberAccepts shows, so the tooltip and the refusal name one range.
    const qint64 lowest = LowestValue(field);
    const qint64 highest = HighestValue(field);
    if (const auto value = WholeNumberIn(text, lowest, highest))
        return {*value, {}, {}};
    return Refused(QStringLiteral("%1 is not a number from %2 to %3")
                       .arg(Quoted(text), QString::number(lowest), QString::number(highest)));
}

// ---- code: the value is an entry's code

QString CodeText(const Context& context, const Field& field, qint64 value) {
    // The first entry with the code wins; a code that no entry has shows as empty text.
    for (const Entry& entry : EntriesOf(context, field)) {
        if (entry.code == value)
            return entry.text;
    }
    return {};
}

// An entry by its text, or by its code given as digits.
CellValue CodeFromText(const Context& context, const Field& field, const QString& text,
                       const Stored&) {
    const std::optional<int> number = PlainNumber(text);
    std::vector<qint64> matches;
    for (const Entry& entry : EntriesOf(context, field)) {
        // A text that reads as a number is compared with codes alone, so an entry whose text is
        // itself digits is not found by that text.
        if (number ? entry.code == *number : entry.text == text)
            matches.push_back(entry.code);
    }
    return OnlyOne(std::move(matches), text, ListAccepts(context, field));
}

// ---- position: the value is an entry's place in the list

QString PositionText(const Context& context, const Field& field, qint64 value) {
    const std::vector<Entry>& entries = EntriesOf(context, field);
    // A stored value may lie outside the list; it shows as empty text instead of indexing past the
    // end.
    if (value < 0 || value >= std::ssize(entries))
        return {};
    return entries[static_cast<std::size_t>(value)].text;
}

CellValue PositionFromText(const Context& context, const Field& field, const QString& text,
                           const Stored&) {
    const std::optional<int> number = PlainNumber(text);
    const std::vector<Entry>& entries = EntriesOf(context, field);
    std::vector<qint64> matches;
    for (qint64 n = 0; n < std::ssize(entries); ++n) {
        // Positions count from 0. Two entries with the same text are two different positions, so
        // that text is refused and the number has to be given.
        if (number ? n == *number : entries[static_cast<std::size_t>(n)].text == text)
            matches.push_back(n);
    }
    return OnlyOne(std::move(matches), text, ListAccepts(context, field));
}

// ---- flags: bit n is entry n

QString FlagsText(const Context& context, const Field& field, qint64 value) {
    const std::vector<Entry>& entries = EntriesOf(context, field);
    QStringList set;
    for (int bit = 0; bit < PlaceBits(field.place); ++bit) {
        if ((value >> bit) & 1)
            set.append(bit < std::ssize(entries) ? entries[static_cast<std::size_t>(bit)].text
                                                 : QString());
    }
    return set.join(QStringLiteral("; "));
}

// The names of the set bits, separated by ";", or the whole value as a number. Where several
// bits bear one name, the cell cannot say which of them it means: they keep their stored state
// while the name is given as often as they are set.
CellValue FlagsFromText(const Context& context, const Field& field, const QString& text,
                        const Stored& stored) {
    const qint64 highest = PlaceHighest(field.place);
    if (const std::optional<int> number = PlainNumber(text)) {
        if (*number <= highest)
            return {*number, {}, {}};
        return Refused(QStringLiteral("%1 is not a number from 0 to %2")
                           .arg(Quoted(text), QString::number(highest)));
    }
    const std::vector<Entry>& entries = EntriesOf(context, field);
    // Counts how often each trimmed name is given, since the count decides below whether bits
    // sharing a name can be kept. Empty parts are passed over.
    std::map<QString, int> given;
    for (const QString& part : text.split(u';')) {
        if (!part.trimmed().isEmpty())
            ++given[part.trimmed()];
    }
    // Starts from no bits, not from the stored value, so a flag whose name is left out of the cell
    // is cleared.
    qint64 value = 0;
    for (const auto& [name, times] : given) {
        qint64 bits = 0;
        // Bounded by both the place and the list, so a name cannot set a bit that the place does
        // not hold.
        for (int n = 0; n < std::min<int>(PlaceBits(field.place), std::ssize(entries)); ++n) {
            if (entries[static_cast<std::size_t>(n)].text == name)
                bits |= qint64{1} << n;
        }
        const int named = std::popcount(static_cast<quint64>(bits));
        if (named == 0)
            return Refused(
                QStringLiteral("%1 is not one of the flags of the list").arg(Quoted(name)));
        // With a single bit of that name, giving the name twice does no harm.
        if (named == 1)
            value |= bits;
        else if (times == std::popcount(static_cast<quint64>(stored.value & bits)))
            value |= stored.value & bits;
        else
            return Refused(QStringLiteral("%1 names %2 flags; give the whole byte as a number to "
                                          "change which of them are set")
                               .arg(Quoted(name), QString::number(named)));
    }
    return {value, {}, {}};
}

// ---- option: one of the list's entries by its text

CellValue OptionFromText(const Context& context, const Field& field, const QString& text,
                         const Stored&) {
    for (const Entry& entry : EntriesOf(context, field)) {
        // Unlike the code conversion, digits are not taken as a code here, and the first entry
        // with the text wins even if a later one bears it too.
        if (entry.text == text)
            return {entry.code, {}, {}};
    }
    return Refused(QStringLiteral("%1 is not %2").arg(Quoted(text), ListAccepts(context, field)));
}

// ---- text: one Latin-1 character per byte, spaces behind a shorter one

QString TextText(const Context&, const Field&, qint64) {
    // A text place has no number to show; its characters travel in CellValue::text instead.
    return {};
}

CellValue TextFromText(const Context&, const Field& field, const QString& text, const Stored&) {
    const bool latin1 =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (text.size() > field.place.width || !latin1)
        return Refused(QStringLiteral("%1 has more than %2 characters or one outside Latin-1")
                           .arg(Quoted(text), QString::number(field.place.width)));
    // The value stays 0 and the characters go in the text member. Padding fills the whole place,
    // so nothing of a longer earlier text remains: "AB" in a place of 4 becomes "AB" and two
    // spaces.
    return {0, {}, text.leftJustified(field.place.width, u' ')};
}

QString TextAccepts(const Context&, const Field& field) {
    if (!field.written)
        return QStringLiteral("shown only");
    return QStringLiteral("up to %1 Latin-1 characters").arg(field.place.width);
}

} // namespace

CellValue Refused(const QString& reason) {
    // A filled refusal marks the failure; the 0 beside it is no value to store.
    return {0, reason, {}};
}

qint64 LowestValue(const Field& field) {
    const qint64 limit = PlaceLowest(field.place);
    // A declared minimum can only narrow the range: one below what the place holds gives way to
    // the place's limit.
    return std::max(field.accepts.minimum.value_or(limit), limit);
}

qint64 HighestValue(const Field& field) {
    const qint64 limit = PlaceHighest(field.place);
    // The reserve comes off after the smaller limit is chosen: an unsigned byte with a maximum of
    // 200 and a reserve of 5 takes up to 195.
    return std::min(field.accepts.maximum.value_or(limit), limit) - field.accepts.reserve;
}

QString NumberAccepts(const Context&, const Field& field) {
    if (!field.written)
        return QStringLiteral("shown only");
    return QStringLiteral("%1 to %2").arg(LowestValue(field)).arg(HighestValue(field));
}

const Conversion* BuiltInConversion(const QString& name) {
    // Built on the first call and const from then on, so the pointers handed out stay valid and
    // callers need not copy the entry.
    static const QHash<QString, Conversion> builtIn{
        {QStringLiteral("number"),
         {NumberText, NumberFromText, NumberAccepts, CellEditor::Number, nullptr}},
        {QStringLiteral("code"),
         {CodeText, CodeFromText, ListAccepts, CellEditor::List, EntryTexts}},
        {QStringLiteral("position"),
         {PositionText, PositionFromText, ListAccepts, CellEditor::List, EntryTexts}},
        {QStringLiteral("flags"),
         {FlagsText, FlagsFromText, ListAccepts, CellEditor::Flags, EntryTexts}},
        {QStringLiteral("option"),
         {CodeText, OptionFromText, ListAccepts, CellEditor::List, EntryTexts}},
        {QStringLiteral("text"), {TextText, TextFromText, TextAccepts, CellEditor::Text, nullptr}},
    };
    const auto found = builtIn.constFind(name);
    return found == builtIn.constEnd() ? nullptr : &found.value();
}

} // namespace recordkit
