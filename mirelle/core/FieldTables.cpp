/*
 * Declares each kind of record as a table of fields over the ROM's bytes, then reads, writes and
 * describes single fields or whole records through the record engine. The small builders produce
 * `Field` values, each with its own start function, and the table functions gather them into
 * static declarations that live as long as the program. A field is recognised later by its address
 * inside those declarations, so callers pass references to the declared fields, not copies.
 * `RomContext` supplies what the engine asks for: the bytes, the lists behind drop-downs and the
 * conversions between stored numbers and text. The functions for the frames build a short-lived
 * context and engine table for each call, while `RomTables` and `GridTables` keep theirs.
 */
#include "FieldTables.h"

#include "CharacterRecord.h"
#include "EnemyRecord.h"
#include "ItemEntryTexts.h"
#include "ItemRecords.h"
#include "ItemResistance.h"
#include "ItemTable.h"
#include "NumberText.h"
#include "RomFile.h"
#include "RomHeader.h"
#include "RomLayout.h"

#include <TableFileReader.h>

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>

namespace mirelle {

using recordkit::CellEditor;
using recordkit::CellValue;
using recordkit::Columns;
using recordkit::Context;
using recordkit::Conversion;
using recordkit::Entry;
using recordkit::Refused;
using recordkit::Stored;
using tablefiles::PlainNumber;
using tablefiles::Quoted;

// ---- The ROM as the engine's bytes

qint64 RomSource::size() const {
    // The serial tells one opened file from the next, so the cached size is dropped when another
    // ROM takes its place. While no ROM is open the cache is not relied on and the size is asked
    // anew each time.
    if (sizeOfOpen != rom.OpenSerial() || !rom.IsOpen()) {
        sizeOfOpen = rom.OpenSerial();
        knownSize = rom.Size();
    }
    return knownSize;
}

QByteArray RomSource::read(qint64 offset, qint64 length) const {
    // A range that does not fit the file gives an empty array, not a shortened one, so a caller
    // sees either the result of the whole read or nothing.
    if (!fits(offset, length))
        return {};
    return rom.ReadBytes(offset, length);
}

bool RomSource::write(qint64 offset, const QByteArray& bytes) {
    // The range test comes first and short-circuits: a write that does not fit returns false
    // before `WriteBytes` is called, so nothing of it reaches the file or its journal.
    return fits(offset, bytes.size()) && rom.WriteBytes(offset, bytes);
}

namespace {

// ---- Lists

const char* const kResistanceDisplays[] = {"None",       "Fire 50%",  "Fire 80%",
                                           "Water 50%",  "Water 80%", "Shadow 50%",
                                           "Shadow 80%", "Bolt 50%",  "Bolt 80%"};

// Pairs each text with its position plus `first`. With `first` at 31, texts 0, 1 and 2 get the
// codes 31, 32 and 33; with the default they get 0, 1 and 2.
std::vector<Entry> Numbered(const QStringList& texts, int first = 0) {
    std::vector<Entry> entries;
    for (int n = 0; n < texts.size(); ++n)
        entries.push_back({texts[n], first + n});
    return entries;
}

// Every entry a code field's drop-down or check boxes can show, with its code: the icons (codes
// 31 to 41), the 256 status entries, the nine resistance displays, and the fixed lists (entry n
// for the code n). Several entries may read alike.
const std::map<QString, std::vector<Entry>>& FixedEntries() {
    // Built once, on the first call, and constant from then on, so references to its vectors stay
    // valid. The item names are left out because they depend on the open ROM;
    // `RomContext::entries` handles them.
    static const std::map<QString, std::vector<Entry>> lists = [] {
        std::map<QString, std::vector<Entry>> l;
        for (const QString& name :
             {QStringLiteral("characters"), QStringLiteral("statboosts"),
              QStringLiteral("sramsizes"), QStringLiteral("regions"), QStringLiteral("itemflags"),
              QStringLiteral("equip"), QStringLiteral("effects1"), QStringLiteral("effects2")})
            l[name] = Numbered(ListEntries(name));
        l[QStringLiteral("icons")] = Numbered(ListEntries(QStringLiteral("icons")), FirstIconCode);
        std::vector<Entry> statuses;
        // The counter is an int because a quint8 could not pass 0xFF to end the loop. Codes with
        // the same text still get an entry each, so an entry's index equals its code.
        for (int code = 0; code <= 0xFF; ++code)
            statuses.push_back({StatusText(static_cast<quint8>(code)), code});
        l[QStringLiteral("statuses")] = statuses;
        std::vector<Entry> resistances;
        // The display's number indexes `kResistanceDisplays`, so that array has to keep the order
        // of the enum, with Bolt80 last. The code of an entry is the byte `LookOf` gives for the
        // display, not the display's number.
        for (int display = 0; display <= static_cast<int>(ResistanceDisplay::Bolt80); ++display)
            resistances.push_back({QString::fromLatin1(kResistanceDisplays[display]),
                                   LookOf(static_cast<ResistanceDisplay>(display)).holder});
        l[QStringLiteral("resistances")] = resistances;
        return l;
    }();
    return lists;
}

const RomContext& ContextOf(const Context& context) {
    // An unchecked downcast: these conversions and names work only with tables built over a
    // `RomContext`, which holds for the tables made below.
    return static_cast<const RomContext&>(context);
}

const Conversion& BuiltIn(const char* name) {
    // The result is dereferenced at once, so `name` has to be a conversion the engine itself has,
    // such as "code" or "number".
    return *recordkit::BuiltInConversion(QLatin1String(name));
}

QString ShownOnlyOr(const Field& field, const QString& accepts) {
    // A field marked as not written says so in place of the values it would accept, so its tooltip
    // does not invite an edit.
    return field.written ? accepts : QStringLiteral("shown only");
}

// ---- Mirelle's conversions

// An icon code as its drop-down shows it: codes without an entry show "Nothing".
QString IconText(const Context&, const Field&, qint64 value) {
    // `value` on the list returns an empty string for an index outside it, so an unexpected entry
    // number cannot read past the end.
    return ListEntries(QStringLiteral("icons")).value(IconEntryForCode(static_cast<quint8>(value)));
}

// The icon chosen, saved as the item frame saves it (an unchanged choice keeps codes the list
// cannot show).
CellValue IconFromText(const Context& context, const Field& field, const QString& text,
                       const Stored& stored) {
    // The engine's "code" conversion first turns the text into an icon code, or refuses it. A
    // refusal goes back unchanged, because its value is no code to go on with.
    const CellValue code = BuiltIn("code").fromText(context, field, text, stored);
    if (!code.refusal.isEmpty())
        return code;
    // `IconCodeToSave` takes a list index, not a code, hence the subtraction: code 33 becomes
    // entry 2. The stored byte and the item's kind go along, since the byte to save depends on
    // them as well as on the choice.
    return {IconCodeToSave(static_cast<int>(code.value) - FirstIconCode,
                           static_cast<quint8>(stored.value), ItemKindOf(stored.number)),
            {},
            {}};
}

// The resistance byte as its check boxes show it: bytes without a display show no element.
QString ResistanceText(const Context&, const Field&, qint64 value) {
    const std::optional<ResistanceDisplay> display = DisplayForByte(static_cast<quint8>(value));
    // An empty optional falls back to index 0, "None". The text therefore does not tell a byte
    // without a display from a real "None"; the raw column still gives the number.
    return QString::fromLatin1(kResistanceDisplays[display ? static_cast<int>(*display) : 0]);
}

// The inflict flags: the check box writes 0 or 1. Its grey state comes from the file only, so a
// larger flag can stay as it is but cannot be chosen.
CellValue CheckBoxFromText(const Context&, const Field&, const QString& text, const Stored&) {
    const std::optional<int> state = PlainNumber(text);
    // The text "1" gives 1, while "2" is refused even though a stored 2 can be displayed. Text
    // that is no plain number leaves `state` empty and is refused too.
    if (state && *state <= 1)
        return {*state, {}, {}};
    return Refused(QStringLiteral("%1 is not 0 (unchecked) or 1 (checked)").arg(Quoted(text)));
}

// "1." and the version byte, as the header tab shows it.
QString VersionText(const Context&, const Field&, qint64 value) {
    // Only the part after the dot is stored: the byte 3 reads "1.3", and the leading "1." is fixed
    // text.
    return QStringLiteral("1.") + QString::number(value);
}

CellValue VersionFromText(const Context&, const Field&, const QString& text, const Stored&) {
    const QString prefix = QStringLiteral("1.");
    if (text.startsWith(prefix)) {
        // The prefix is cut off and the rest must be a byte by itself, so "1.3" gives 3 while "1."
        // followed by letters falls through to the refusal.
        if (const std::optional<quint8> version = ByteFromText(text.mid(prefix.size())))
            return {*version, {}, {}};
    }
    return Refused(
        QStringLiteral("%1 is not \"1.\" followed by a number from 0 to 255").arg(Quoted(text)));
}

// The complement word, then the checksum word. Only "Update Checksum" writes the pair, computed
// from the whole file.
QString ChecksumValueText(const Context&, const Field&, qint64 value) {
    // The four bytes are read low byte first from the complement on, so the complement is the low
    // word and the checksum the high one. The value 0xC80037FF is shown as "37FF C800".
    return ChecksumText(static_cast<quint16>(value & 0xFFFF), static_cast<quint16>(value >> 16));
}

QString ChecksumRawText(const Context&, const Field&, qint64 value) {
    // The same two words in the same order, but in decimal: 0xC80037FF gives "14335 51200".
    return QString::number(value & 0xFFFF) + QLatin1Char(' ') + QString::number(value >> 16);
}

// A word of 1 to 4 hexadecimal digits, as ChecksumText writes it.
std::optional<quint16> HexWord(const QString& text) {
    static const QRegularExpression word(QStringLiteral("^[0-9A-Fa-f]{1,4}$"));
    // The pattern is tested before the conversion because `toUInt` with base 16 also takes forms
    // such as a "0x" prefix. At most four digits means at most 0xFFFF, so the cast below loses
    // nothing.
    if (!word.match(text).hasMatch())
        return std::nullopt;
    return static_cast<quint16>(text.toUInt(nullptr, 16));
}

// The pair as the cell shows it, so that a checksum another ROM carries is known for one; only
// "Update Checksum" stores it.
CellValue ChecksumFromText(const Context&, const Field&, const QString& text, const Stored&) {
    const QStringList words = text.split(u' ');
    // The size is tested before the words are indexed. Two spaces between the words make three
    // parts, the middle one empty, and the text is refused.
    const std::optional<quint16> complement = words.size() == 2 ? HexWord(words[0]) : std::nullopt;
    const std::optional<quint16> checksum = words.size() == 2 ? HexWord(words[1]) : std::nullopt;
    if (!complement || !checksum)
        return Refused(QStringLiteral("%1 is not a checksum: two hexadecimal words, as "
                                      "\"37FF C800\"")
                           .arg(Quoted(text)));
    // The inverse of `ChecksumValueText`: the shift binds tighter than the "or", so the checksum
    // lands in bits 16 to 31. Widening to qint64 first keeps a checksum of 0x8000 or more from
    // turning negative.
    return {qint64{*complement} | qint64{*checksum} << 16, {}, {}};
}

QString ChecksumAccepts(const Context&, const Field&) {
    return QStringLiteral("written by \"Update Checksum\"");
}

QString NumberAccepts(const Context& context, const Field& field) {
    return recordkit::NumberAccepts(context, field);
}

QString ListAccepts(const Context& context, const Field& field) {
    return ShownOnlyOr(field, context.entryText(field.list));
}

QStringList ChoicesOf(const Context& context, const Field& field) {
    QStringList texts;
    // The texts keep the order of the entries, repeated ones included, so a position in the
    // drop-down is a position in `entries(field.list)`.
    for (const Entry& entry : context.entries(field.list))
        texts.append(entry.text);
    return texts;
}

const QHash<QString, Conversion>& Conversions() {
    // Being local, the table is filled on the first call, and the engine's "code" and "number"
    // conversions are fetched then, not during program start. "resistance" and "checkbox" each
    // borrow one direction from the engine and replace the other.
    static const QHash<QString, Conversion> conversions{
        {QStringLiteral("icon"),
         {IconText, IconFromText, ListAccepts, CellEditor::List, ChoicesOf, nullptr}},
        {QStringLiteral("resistance"),
         {ResistanceText, BuiltIn("code").fromText, ListAccepts, CellEditor::List, ChoicesOf,
          nullptr}},
        {QStringLiteral("checkbox"),
         {BuiltIn("number").text, CheckBoxFromText, NumberAccepts, CellEditor::Number, nullptr,
          nullptr}},
        {QStringLiteral("version"),
         {VersionText, VersionFromText, NumberAccepts, CellEditor::Number, nullptr, nullptr}},
        {QStringLiteral("checksum"),
         {ChecksumValueText, ChecksumFromText, ChecksumAccepts, CellEditor::ReadOnly, nullptr,
          ChecksumRawText, 2}},
    };
    return conversions;
}

} // namespace

const std::vector<Entry>& RomContext::entries(const QString& list) const {
    if (list == QLatin1String("items")) {
        // The raw name table is read on every request and compared with the bytes of the last
        // decoding. This costs one read, but a change made to the names by any route is noticed
        // without a notification.
        const QByteArray names =
            rom.ReadBytes(layout::kItemNameTable, qint64{layout::kNameLength} * layout::kItemCount);
        // The test for an empty list covers the first call: if the read returned nothing, the
        // bytes would equal the still empty `itemNameBytes` and the list would not be decoded at
        // all.
        if (items.empty() || names != itemNameBytes) {
            // This replaces the vector handed out earlier, so a reference to an entry of the
            // "items" list must not be kept across a later call that may decode again.
            items = Numbered(ReadItemNames(rom));
            itemNameBytes = names;
        }
        return items;
    }
    static const std::vector<Entry> none;
    const auto found = FixedEntries().find(list);
    // An unknown list name gives an empty list, not an error. The static `none` gives the returned
    // reference something lasting to refer to.
    return found == FixedEntries().end() ? none : found->second;
}

const Conversion* RomContext::conversion(const QString& name) const {
    const auto found = Conversions().constFind(name);
    // Null means the name is not one of Mirelle's own, as for "code", "flags" and "text". A
    // pointer that is returned stays valid, because the hash is static and constant.
    return found == Conversions().constEnd() ? nullptr : &found.value();
}

QString RomContext::entryText(const QString& list) const {
    static const QHash<QString, QString> texts{
        {QStringLiteral("items"), QStringLiteral("an item of the list")},
        {QStringLiteral("characters"), QStringLiteral("a character of the list")},
        {QStringLiteral("icons"), QStringLiteral("an icon of the list")},
        {QStringLiteral("statboosts"), QStringLiteral("an entry of the stat boost list")},
        {QStringLiteral("statuses"), QStringLiteral("a status of the list")},
        {QStringLiteral("resistances"), QStringLiteral("one element at 50% or 80%, or none")},
        {QStringLiteral("sramsizes"), QStringLiteral("an SRAM size of the list")},
        {QStringLiteral("regions"), QStringLiteral("a ROM format of the list")},
        {QStringLiteral("itemflags"), QStringLiteral("any of its 8 flags")},
        {QStringLiteral("equip"), QStringLiteral("any of its 8 flags")},
        {QStringLiteral("effects1"), QStringLiteral("any of its 8 flags")},
        {QStringLiteral("effects2"), QStringLiteral("any of its 8 flags")},
    };
    // A list without a phrase here gets the engine's wording. A new list should have its phrase
    // added above, since tooltips and refusals can quote it.
    return texts.value(list, Context::entryText(list));
}

const QStringList& ListEntries(const QString& list) {
    static const std::map<QString, QStringList> lists{
        {QStringLiteral("characters"), CharacterNames()},
        {QStringLiteral("icons"), IconEntries()},
        {QStringLiteral("statboosts"), StatBoostEntries()},
        {QStringLiteral("statuses"), StatusEntries()},
        {QStringLiteral("sramsizes"), SramSizeEntries()},
        {QStringLiteral("regions"), RegionEntries()},
        {QStringLiteral("itemflags"), SecondaryFlagEntries()},
        {QStringLiteral("equip"), EquipEntries()},
        {QStringLiteral("effects1"), Effects1Entries()},
        {QStringLiteral("effects2"), Effects2Entries()},
    };
    static const QStringList none;
    // An unknown name, "items" and "resistances" all end in the same empty list, so an empty
    // result does not show which case it was.
    const auto found = lists.find(list);
    return found == lists.end() ? none : found->second;
}

// ---- The tables

namespace {

using Start = qint64 (*)(int record);

// Every field of Mirelle lies in a table of its own kind of record (names, records, secondary
// records), so each is placed from its own table's start.
template <Start start> std::optional<qint64> From(const Context&, int record) {
    // Adapts a plain offset function to the engine's locator type. It ignores the context and
    // always returns a value, so it checks no record number; limiting the records is left to a
    // table's `count` and `locate`.
    return start(record);
}

qint64 FileStart(int) {
    // Gives the header fields a start of 0, which makes their offsets within the record equal to
    // their offsets in the file.
    return 0;
}

Field Number(const char* name, recordkit::Locator start, qint64 offset, int width = 1) {
    // The base of the other builders: one unsigned number, low byte first, one byte wide unless
    // told otherwise. With a width of 2 the bytes 2C 01 read as 300.
    Field field;
    field.name = QLatin1String(name);
    field.place.offset = offset;
    field.place.width = width;
    field.place.order = recordkit::ByteOrder::LowFirst;
    // Each field carries its own start function, which is why one record can mix fields from the
    // name, record and secondary tables.
    field.apart = start;
    return field;
}

Field SignedNumber(const char* name, recordkit::Locator start, qint64 offset, int width) {
    Field field = Number(name, start, offset, width);
    // The top bit of the full width becomes the sign: a two-byte FF FF reads as -1 instead of
    // 65535.
    field.place.isSigned = true;
    return field;
}

// A byte standing for an entry of `list`; the export shows the entry and the byte.
Field Code(const char* name, recordkit::Locator start, qint64 offset, const char* list,
           const char* conversion = "code") {
    Field field = Number(name, start, offset);
    field.conversion = QLatin1String(conversion);
    field.list = QLatin1String(list);
    field.columns = Columns::ValueAndRaw;
    return field;
}

// A byte whose bit n is entry n of `list`; the export shows the set bits' entries and the byte.
Field Flags(const char* name, recordkit::Locator start, qint64 offset, const char* list) {
    return Code(name, start, offset, list, "flags");
}

Field ShownOnly(Field field) {
    // Clearing `written` makes `WriteRecord` pass over the field; it is still read, shown and
    // exported.
    field.written = false;
    return field;
}

// A byte the editor shows through a check box that can show grey; its export gives the stored
// number, which the import reads as the check box takes it.
Field CheckBox(const char* name, recordkit::Locator start, qint64 offset) {
    Field field = Number(name, start, offset);
    field.conversion = QStringLiteral("checkbox");
    field.columns = Columns::Raw;
    return field;
}

QString ItemName(const Context& context, int item) {
    return ReadItemName(ContextOf(context).rom, item);
}

QString CharacterName(const Context&, int character) {
    return CharacterNames().value(character);
}

QString EnemyName(const Context& context, int enemy) {
    return ReadEnemyName(ContextOf(context).rom, enemy);
}

// The fields every item kind has: its icon (byte 0 of its name) and its secondary flags.
std::vector<Field> ItemFieldsFrom(recordkit::Locator secondary, std::vector<Field> more) {
    // Icon and flags come first in every item table. The order of the fields is the order of a
    // record's values too, so moving one shifts the indexes in `RecordValues`.
    std::vector<Field> fields{Code("Icon", From<ItemNameOffset>, 0, "icons", "icon"),
                              Flags("Flags", secondary, 0, "itemflags")};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// The price, equip mask, stat boost and resistance of the 6-byte secondary record.
std::vector<Field> WideSecondaryFields() {
    const recordkit::Locator s = From<WideSecondaryOffset>;
    // Price covers bytes 1 and 2, which is why the equip mask follows at 3. Byte 0 holds the flags
    // that `ItemFieldsFrom` adds from the same start.
    return {Number("Price", s, 1, 2), Flags("Equip", s, 3, "equip"),
            Code("Stat boost", s, 4, "statboosts"),
            Code("Resistance", s, 5, "resistances", "resistance")};
}

std::vector<Field> Joined(std::vector<Field> first, const std::vector<Field>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Records `first` to `last` of one kind, each row placed by the start of its item name.
RecordTable ItemTable(const char* name, std::optional<qint64> (*locate)(const Context&, int),
                      int (*count)(const Context&), std::vector<Field> fields) {
    RecordTable table;
    table.name = QLatin1String(name);
    table.numberColumn = QStringLiteral("Item");
    // A row stands at its item's name, so its size is that of a name; the attack, price and other
    // values lie elsewhere and are found through their own starts.
    table.recordSize = layout::kNameLength;
    table.count = count;
    table.locate = locate;
    table.recordName = ItemName;
    table.nameRefusal = QStringLiteral("names cannot be changed in Mirelle (the ROM has %1)");
    table.fields = std::move(fields);
    return table;
}

// The item records `first` to `last`: an item number outside them is no record of the table.
template <int first, int last> std::optional<qint64> ItemsBetween(const Context&, int item) {
    // Item numbers run on across the kinds instead of restarting at 0. In the armor table 86 and
    // 148 are no records, while 87 and 147 are the first and the last.
    if (item < first || item > last)
        return std::nullopt;
    return ItemNameOffset(item);
}

template <int last> int UpTo(const Context&) {
    // A count is one past the last item number, not the number of records: the armor table counts
    // 148 and `locate` then drops 0 to 86, leaving 61.
    return last + 1;
}

} // namespace

const RecordTable& WeaponTable() {
    // Static so that the fields keep their addresses, which `TableOf` depends on; the same holds
    // for the other tables. The record functions receive the item number itself, not a number
    // counted from the first item of the kind.
    static const RecordTable table =
        ItemTable("items-weapons", ItemsBetween<0, 85>, UpTo<85>,
                  ItemFieldsFrom(From<WideSecondaryOffset>,
                                 Joined(
                                     {
                                         Number("Attack", From<WeaponRecordOffset>, 0),
                                         ShownOnly(Number("Unknown", From<WeaponRecordOffset>, 1)),
                                         Number("Critical", From<WeaponRecordOffset>, 2),
                                         Code("Status", From<WeaponRecordOffset>, 3, "statuses"),
                                         CheckBox("Inflicts status", From<WeaponRecordOffset>, 4),
                                     },
                                     WideSecondaryFields())));
    return table;
}

const RecordTable& ArmorTable() {
    static const RecordTable table =
        ItemTable("items-armor", ItemsBetween<87, 147>, UpTo<147>,
                  ItemFieldsFrom(From<WideSecondaryOffset>,
                                 Joined(
                                     {
                                         Number("Defense", From<ArmorRecordOffset>, 0),
                                         Code("Status", From<ArmorRecordOffset>, 1, "statuses"),
                                         CheckBox("Inflicts status", From<ArmorRecordOffset>, 2),
                                     },
                                     WideSecondaryFields())));
    return table;
}

const RecordTable& AccessoryTable() {
    // Accessories keep their stat boost in their own record and the equip mask in the secondary
    // one, and they have no price field. The fields below are in table order, not byte order: byte
    // 3 comes before byte 2.
    const recordkit::Locator a = From<AccessoryRecordOffset>;
    static const RecordTable table =
        ItemTable("items-accessories", ItemsBetween<149, 187>, UpTo<187>,
                  ItemFieldsFrom(From<AccessorySecondaryOffset>,
                                 {
                                     Flags("Effects 1", a, 0, "effects1"),
                                     Flags("Effects 2", a, 1, "effects2"),
                                     Number("Effect value", a, 3),
                                     Flags("Equip", From<AccessorySecondaryOffset>, 3, "equip"),
                                     Code("Stat boost", a, 2, "statboosts"),
                                 }));
    return table;
}

const RecordTable& NormalItemTable() {
    static const RecordTable table =
        ItemTable("items-normal", ItemsBetween<189, 240>, UpTo<240>,
                  ItemFieldsFrom(From<NormalSecondaryOffset>,
                                 {Number("Price", From<NormalSecondaryOffset>, 1, 2)}));
    return table;
}

const RecordTable& CharacterTable() {
    const recordkit::Locator c = From<CharacterRecordOffset>;
    static const RecordTable table = [c] {
        RecordTable t;
        t.name = QStringLiteral("characters");
        t.numberColumn = QStringLiteral("Character");
        t.recordSize = layout::kCharacterRecordSize;
        t.count = UpTo<layout::kCharacterCount - 1>;
        // Every number below the count is a record here, since this locator excludes none; the
        // items' `ItemsBetween` is what leaves gaps.
        t.locate = c;
        t.recordName = CharacterName;
        t.nameRefusal = QStringLiteral("names cannot be changed in Mirelle (the ROM has %1)");
        t.fields = {
            Code("Portrait", c, 0x00, "characters"),
            SignedNumber("HP", c, 0x03, 2),
            SignedNumber("HP max", c, 0x05, 2),
            SignedNumber("MP", c, 0x07, 2),
            SignedNumber("MP max", c, 0x09, 2),
            Number("Power", c, 0x0B),
            Number("Stamina", c, 0x0C),
            Number("Speed", c, 0x0D),
            Number("Magic", c, 0x0E),
            Number("Hit", c, 0x0F),
            Number("Evade", c, 0x10),
            Number("Magic defense", c, 0x11),
            Number("Level", c, 0x12),
            Number("Experience", c, 0x13, 2),
            Code("Helmet", c, 0x27, "items"),
            Code("Armor", c, 0x28, "items"),
            Code("Weapon", c, 0x29, "items"),
            Code("Accessory", c, 0x2A, "items"),
            Number("Experience to next level", c, 0x2B, 2),
            // The tech points the game shows; the record keeps something else two bytes on.
            Number("Tech to next level", c, 0x2D, 2),
            ShownOnly(Number("Unknown 1", c, 0x01)),
            ShownOnly(Number("Unknown 2", c, 0x02)),
            ShownOnly(SignedNumber("Unknown 3", c, 0x17, 2)),
            ShownOnly(Number("Unknown 4", c, 0x32)),
            ShownOnly(SignedNumber("Unknown 5", c, 0x33, 4)),
            // The third byte of "Unknown 5" again, by itself.
            ShownOnly(Number("Unknown 6", c, 0x35)),
        };
        return t;
    }();
    return table;
}

const RecordTable& EnemyTable() {
    const recordkit::Locator s = From<EnemyStatOffset>;
    const recordkit::Locator r = From<EnemyRewardOffset>;
    static const RecordTable table = [s, r] {
        RecordTable t;
        t.name = QStringLiteral("enemies");
        t.numberColumn = QStringLiteral("Enemy");
        t.recordSize = layout::kEnemyStatRecordSize;
        t.count = UpTo<layout::kEnemyCount - 1>;
        // A row is placed by its stat record, but the reward fields carry the start `r` and the
        // last field a third one. A field declared with the wrong start would read another table's
        // bytes without any error.
        t.locate = s;
        t.recordName = EnemyName;
        t.nameRefusal = QStringLiteral("names cannot be changed in Mirelle (the ROM has %1)");
        t.fields = {
            Number("HP", s, 0x00, 2),
            Number("Level", s, 0x02),
            Number("Speed", s, 0x09),
            Number("Magic", s, 0x0A),
            Number("Attack", s, 0x0E),
            Number("Defense", s, 0x0F),
            Number("Bolt defense", s, 0x10),
            Number("Fire defense", s, 0x11),
            Number("Water defense", s, 0x12),
            Number("Dark defense", s, 0x13),
            Number("Evade", s, 0x14),
            Number("Experience", r, 0x00, 2),
            Number("Gil", r, 0x02, 2),
            Code("Item dropped", r, 0x04, "items"),
            Code("Item charmed", r, 0x05, "items"),
            Number("Tech", r, 0x06),
            ShownOnly(Number("Unknown 3", From<EnemyUnknown3Offset>, 0, 2)),
        };
        return t;
    }();
    return table;
}

// The header is one record at the start of the file: its fields' offsets are file offsets.
const RecordTable& HeaderTable() {
    static const RecordTable table = [] {
        const recordkit::Locator file = From<FileStart>;
        Field name = Number("Internal name", file, layout::kRomNameOffset, layout::kRomNameLength);
        name.conversion = QStringLiteral("text");
        name.place.isText = true;
        Field version = Number("ROM version", file, layout::kVersionOffset);
        version.conversion = QStringLiteral("version");
        // One field of four bytes covers both words, so the pair is read and shown together. It is
        // marked shown only, so writing the header record does not touch it.
        Field checksum = ShownOnly(Number("Checksum", file, layout::kChecksumComplementOffset, 4));
        checksum.conversion = QStringLiteral("checksum");
        RecordTable t;
        t.name = QStringLiteral("header");
        t.numberColumn = QStringLiteral("Field");
        // With a row per field there is a single record, and this declaration gives no `count` or
        // `locate`. Code that goes through a table's records has to test `rows` first, as
        // `RecordNumbers` does.
        t.rows = recordkit::Rows::PerField;
        t.valueColumn = QStringLiteral("Value");
        t.fields = {name, Code("SRAM size", file, layout::kSramSizeOffset, "sramsizes"),
                    Code("ROM format", file, layout::kRegionOffset, "regions"), version, checksum};
        return t;
    }();
    return table;
}

const RecordTable* ItemTableOf(ItemKind kind) {
    switch (kind) {
    case ItemKind::Weapon:
        return &WeaponTable();
    case ItemKind::Armor:
        return &ArmorTable();
    case ItemKind::Accessory:
        return &AccessoryTable();
    case ItemKind::NormalItem:
        return &NormalItemTable();
    case ItemKind::Separator:
    case ItemKind::None:
        break;
    }
    // Callers must be ready for null, which stands for separators and for no item at all.
    return nullptr;
}

std::vector<const RecordTable*> AllRecordTables() {
    // `RomTables` and `GridTables` follow this order, so a change here reorders both.
    return {&WeaponTable(),    &ArmorTable(), &AccessoryTable(), &NormalItemTable(),
            &CharacterTable(), &EnemyTable(), &HeaderTable()};
}

const RecordTable& TableOf(const Field& field) {
    for (const RecordTable* table : AllRecordTables()) {
        // Finds the table by address: the field must lie inside the table's own vector. A copy of
        // a field, even with the same name and offset, matches none and ends in the exception.
        if (&field >= table->fields.data() && &field < table->fields.data() + table->fields.size())
            return *table;
    }
    throw std::logic_error("the field belongs to none of Mirelle's tables");
}

// ---- Every table over one ROM

RomTables::RomTables(RomFile& rom) : romContext(rom) {
    // The engine tables share `romContext`, and so one cache of item names. It is declared before
    // `all`, which makes it exist before the first table and outlast the last one.
    for (const RecordTable* table : AllRecordTables())
        all.push_back(std::make_unique<recordkit::FieldTable>(*table, romContext));
}

const recordkit::FieldTable& RomTables::of(const RecordTable& table) const {
    for (const auto& fieldTable : all) {
        // Declarations are matched by identity, not by name, so `table` has to be one of the
        // static declarations returned above.
        if (&fieldTable->declaration() == &table)
            return *fieldTable;
    }
    throw std::logic_error("the table is none of Mirelle's");
}

recordkit::FieldTable& RomTables::of(const RecordTable& table) {
    // `as_const` selects the const overload; without it the function would call itself. Casting
    // the const away is allowed because the tables in `all` are not const objects.
    return const_cast<recordkit::FieldTable&>(std::as_const(*this).of(table));
}

std::vector<const recordkit::Table*> RomTables::tableList() const {
    std::vector<const recordkit::Table*> list;
    for (const auto& table : all)
        list.push_back(table.get());
    return list;
}

namespace {

// A field table that holds the context it reads through.
class OwnedTable : public recordkit::FieldTable {
public:
    // The base is initialised before the member, so `*context` is read while the pointer still
    // owns the object. Moving the pointer into `held` leaves the object at its address, and the
    // reference given to the base stays good.
    OwnedTable(const RecordTable& table, std::unique_ptr<RomContext> context)
        : FieldTable(table, *context), held(std::move(context)) {}

private:
    // Made before the table above reads through it, and ended after it.
    std::unique_ptr<RomContext> held;
};

// The context for what is said of a field without a ROM: its tooltip before a ROM is open.
RomContext& NoRom() {
    // `closed` comes first because the context keeps a reference to it; statics end in reverse
    // order, so the context goes first. Both are shared by all calls.
    static RomFile closed;
    static RomContext context(closed);
    return context;
}

} // namespace

std::vector<std::unique_ptr<recordkit::Table>> GridTables(RomFile& rom) {
    std::vector<std::unique_ptr<recordkit::Table>> tables;
    for (const RecordTable* table : AllRecordTables())
        tables.push_back(std::make_unique<OwnedTable>(*table, std::make_unique<RomContext>(rom)));
    return tables;
}

// ---- One field of one ROM, for the frames

qint64 FieldOffset(const Field& field, int record) {
    // No ROM is needed, since the starts made by `From` ignore the context. The record number is
    // not checked, so the caller has to pass one that belongs to the field's table.
    return field.apart(NoRom(), record).value_or(0) + field.place.offset;
}

namespace {

// The value's low bytes, as many as the field is wide, read as the field reads them.
qint64 LowBytes(const Field& field, qint64 value) {
    // The width must stay below 8 bytes, or the shifts leave the range of qint64. `WriteRecord`
    // skips text fields before it gets here.
    const int bits = 8 * field.place.width;
    const qint64 low = value & ((qint64{1} << bits) - 1);
    // For a signed two-byte field 65535 has bit 15 set and becomes 65535 - 65536 = -1. An unsigned
    // byte given 300 keeps 300 & 255 = 44: the value is cut, not refused.
    return field.place.isSigned && (low >> (bits - 1)) ? low - (qint64{1} << bits) : low;
}

} // namespace

qint64 ReadField(RomFile& rom, const Field& field, int record) {
    RomContext context(rom);
    // A value that cannot be read comes back as 0, just like a stored 0. The context is a named
    // local because the table reads through it during the call.
    return recordkit::FieldTable(TableOf(field), context).readValue(field, record).value_or(0);
}

void WriteField(RomFile& rom, const Field& field, int record, qint64 value) {
    RomContext context(rom);
    recordkit::FieldTable(TableOf(field), context)
        .writeValue(field, record, LowBytes(field, value));
}

RecordValues ReadRecord(RomFile& rom, const RecordTable& table, int record) {
    RomContext context(rom);
    const recordkit::FieldTable fields(table, context);
    // Value n belongs to field n of the table, including the fields shown only. `WriteRecord`
    // counts on the same positions, so none may be left out.
    RecordValues values;
    values.reserve(table.fields.size());
    for (const Field& field : table.fields)
        values.push_back(fields.readValue(field, record).value_or(0));
    return values;
}

void WriteRecord(RomFile& rom, const RecordTable& table, int record, const RecordValues& values) {
    RomContext context(rom);
    recordkit::FieldTable fields(table, context);
    for (std::size_t n = 0; n < table.fields.size(); ++n) {
        const Field& field = table.fields[n];
        // Text fields are passed over as well, so the 0 that stands for the header's name in the
        // values does not overwrite it. Each field is written by itself, in table order.
        if (field.written && !field.place.isText)
            fields.writeValue(field, record, LowBytes(field, values.at(n)));
    }
}

QString FieldValueText(RomFile& rom, const Field& field, int record) {
    RomContext context(rom);
    return recordkit::FieldTable(TableOf(field), context).valueText(field, record);
}

QString FieldRawText(RomFile& rom, const Field& field, int record) {
    RomContext context(rom);
    return recordkit::FieldTable(TableOf(field), context).rawText(field, record);
}

std::vector<int> RecordNumbers(const RecordTable& table) {
    // Returns before `count` and `locate` are called, which the header table does not set.
    if (table.rows == recordkit::Rows::PerField)
        return {0};
    std::vector<int> records;
    for (int record = 0; record < table.count(NoRom()); ++record) {
        // Leaves out the numbers that belong to other kinds: for the normal items the loop runs
        // from 0 to 240 and keeps 189 to 240, which is 52 records.
        if (table.locate(NoRom(), record))
            records.push_back(record);
    }
    return records;
}

QString FieldToolTip(RomFile& rom, const Field& field, int record) {
    RomContext context(rom);
    return recordkit::FieldTable(TableOf(field), context).fieldTip(field, record);
}

QString FieldToolTip(const Field& field) {
    // Record 0 is only a placeholder here: the context has no open ROM, so there is no place in a
    // file to name.
    return recordkit::FieldTable(TableOf(field), NoRom()).fieldTip(field, 0);
}

} // namespace mirelle
