/*
 * Declares the item, spell, class, monster, start-data, level-cap and special fields as tables
 * that the recordkit engine reads, writes and exports. A table says how many records there are,
 * where each starts and which fields it has; a field names its bytes, a conversion and a list. The
 * functions in `fields` pair a table with an EditorState through a short-lived Engine, and the
 * conversions turn a stored number into text and a cell's text into a number or a refusal. The
 * tables hold no image data: offsets and names come from the state passed at each call.
 */
#include "FieldTables.h"

#include "ClassRecord.h"
#include "CombatEncodings.h"
#include "InventoryItems.h"
#include "ItemRecord.h"
#include "LevelCaps.h"
#include "MonsterRecord.h"
#include "NameLists.h"
#include "RecordFields.h"
#include "Specials.h"
#include "SpellRecord.h"
#include "StartData.h"

#include <Conversions.h>
#include <NumberText.h>
#include <Offsets.h>
#include <TableFileReader.h>
#include <TableFiles.h>

#include <QHash>

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace halvard {

// ---- The image and its context

QByteArray ImageSource::read(qint64 offset, qint64 length) const {
    // A range that fits() turns down gives an empty array. Otherwise the QByteArray constructor
    // copies the bytes, so a later write to the image does not change what was read.
    if (!fits(offset, length))
        return {};
    return QByteArray(reinterpret_cast<const char*>(image.data()) + offset, length);
}

// Writes nothing and returns false when the source was made without a writable image or the range
// does not fit. Accepted bytes go through WriteImage, so that a living ImageJournal collects them
// for undo.
bool ImageSource::write(qint64 offset, const QByteArray& bytes) {
    if (!writable || !fits(offset, bytes.size()))
        return false;
    WriteImage(*writable, static_cast<std::size_t>(offset),
               std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                         static_cast<std::size_t>(bytes.size())));
    return true;
}

// For reading: the source gets no writable image. Without `shownBefore`, `before` refers to the
// same object as `state`, which ConvertedFromText takes as the sign that there is no renaming to
// allow for.
ImageContext::ImageContext(const EditorState& state, const EditorState* shownBefore)
    : state(state), before(shownBefore ? *shownBefore : state), source(state.image, nullptr) {}

// For a state that may be changed: the source can write into its image. `before` is `state`
// itself, so names from before a renaming are not considered.
ImageContext::ImageContext(EditorState& state)
    : state(state), before(state), source(state.image, &state.image) {}

// The cast is not checked. The context has to be an ImageContext, which is what Engine and the
// record functions below pass.
const EditorState& StateOf(const recordkit::Context& context) {
    return static_cast<const ImageContext&>(context).state;
}

namespace {

const ImageContext& Image(const recordkit::Context& context) {
    return static_cast<const ImageContext&>(context);
}

// ---- Lists

const CodeList& Codes(const EditorState& state, const QString& list) {
    // The map holds pointers to members rather than lists, so one static map serves whichever
    // state is passed. `none` is static because a reference to it is returned; an unknown list
    // name gives no entries, and CodeFromText then refuses the text.
    static const CodeList none;
    static const QHash<QString, CodeList ReferenceLists::*> lists{
        {QStringLiteral("item types"), &ReferenceLists::itemTypeCodes},
        {QStringLiteral("spells"), &ReferenceLists::spellCodes},
        {QStringLiteral("attributes"), &ReferenceLists::attributeCodes},
        {QStringLiteral("move types"), &ReferenceLists::moveCodes},
        {QStringLiteral("spell types"), &ReferenceLists::spellTypes},
        {QStringLiteral("store items"), &ReferenceLists::itemCodes},
        {QStringLiteral("stat growths"), &ReferenceLists::statGrowthCodes},
    };
    const auto found = lists.find(list);
    return found == lists.end() ? none : state.lists.*found.value();
}

// The names of a list, the whole spell, hero and monster table for its list.
const QStringList& Names(const EditorState& state, const QString& list) {
    // These lists are addressed by position, those of Codes by the code in each entry: "items"
    // here and "store items" there are different lists. No list name is known to both functions.
    static const QStringList none;
    if (list == QLatin1String("classes"))
        return state.lists.classNames;
    if (list == QLatin1String("items"))
        return state.lists.itemNames;
    if (list == QLatin1String("spell hero monster names"))
        return state.spellHeroMonsterNames.names;
    return none;
}

// What an entry of a list is.
QString ListEntryText(const QString& list) {
    // The texts end up in tips and in refusals such as "is not a spell", so each carries its
    // article.
    static const QHash<QString, QString> texts{
        {QStringLiteral("item types"), QStringLiteral("an item type")},
        {QStringLiteral("spells"), QStringLiteral("a spell")},
        {QStringLiteral("attributes"), QStringLiteral("an attribute")},
        {QStringLiteral("move types"), QStringLiteral("a move type")},
        {QStringLiteral("spell types"), QStringLiteral("a spell type")},
        {QStringLiteral("classes"), QStringLiteral("a class")},
        {QStringLiteral("items"), QStringLiteral("an item")},
        {QStringLiteral("store items"), QStringLiteral("an item")},
        {QStringLiteral("spell hero monster names"),
         QStringLiteral("a spell, hero or monster name")},
        {QStringLiteral("stat growths"), QStringLiteral("a stat growth")},
    };
    return texts.value(list, QStringLiteral("an entry of its list"));
}

// ---- Conversions

// HalvardEdit's conversions, by their names in the declarations.
enum class Kind {
    Number,
    Code,
    Position,
    InventoryItem,
    MonsterSpell,
    Resistance,
    OtherResistance,
    EquipClasses,
    Chance,
    Critical,
    WeaponSwitch,
};

// Links the conversion names of the field declarations to the kinds. A new conversion needs an
// entry here and one in ConversionNamed: without this one KindOf throws, without the other the
// engine is given no conversion.
const QHash<QString, Kind>& Kinds() {
    static const QHash<QString, Kind> kinds{
        {QStringLiteral("number"), Kind::Number},
        {QStringLiteral("code"), Kind::Code},
        {QStringLiteral("position"), Kind::Position},
        {QStringLiteral("inventory item"), Kind::InventoryItem},
        {QStringLiteral("monster spell"), Kind::MonsterSpell},
        {QStringLiteral("resistance"), Kind::Resistance},
        {QStringLiteral("other resistance"), Kind::OtherResistance},
        {QStringLiteral("equip classes"), Kind::EquipClasses},
        {QStringLiteral("chance"), Kind::Chance},
        {QStringLiteral("critical"), Kind::Critical},
        {QStringLiteral("weapon switch"), Kind::WeaponSwitch},
    };
    return kinds;
}

Kind KindOf(const fields::Field& field) {
    // An unknown name is a mistake in a declaration and not in a user's text, so it throws instead
    // of giving a refusal.
    const auto kind = Kinds().find(field.conversion);
    if (kind == Kinds().end())
        throw std::logic_error("no conversion " + field.conversion.toStdString());
    return kind.value();
}

QString ResistanceText(std::uint8_t mask) {
    // Names the ticked boxes in box order. A mask without ticks gives an empty text, which
    // ResistanceFromText reads back as no boxes.
    const ResistanceTicks ticks = DecodeResistanceMask(mask);
    QStringList ticked;
    for (std::size_t k = 0; k < kResistanceBoxes.size(); ++k) {
        if (ticks[k])
            ticked.append(QString::fromLatin1(kResistanceBoxes[k].caption));
    }
    return ticked.join(QStringLiteral("; "));
}

QString OtherResistanceText(std::uint8_t byte) {
    // The two flags are independent: both give "Minor; Major", neither gives an empty text.
    const monster::OtherResistance other = monster::DecodeOtherResistance(byte);
    QStringList ticked;
    if (other.minor)
        ticked.append(QStringLiteral("Minor"));
    if (other.major)
        ticked.append(QStringLiteral("Major"));
    return ticked.join(QStringLiteral("; "));
}

// Splits the value highest byte first, so 0x03002001 becomes 3, 0, 32, 1. TickedValue and
// EquipFromText join the bytes the same way round, and the three have to agree.
item::EquipBytes EquipBytesOf(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

QString EquipText(const EditorState& state, std::uint32_t value) {
    // Which bit stands for which class comes from the equip flags of the Data folder, not from
    // this code; the encoding functions have to be given the same list.
    const item::EquipClasses classes =
        item::DecodeEquipFlags(EquipBytesOf(value), state.lists.equipFlags);
    QStringList names;
    for (int c = 0; c < item::kClassCount; ++c) {
        if (classes[static_cast<std::size_t>(c)])
            names.append(ListedName(state.lists.classNames, c));
    }
    return names.join(QStringLiteral("; "));
}

QString MonsterSpellText(const CodeList& spells, std::uint8_t code) {
    // When SpellEntry finds no entry the text is empty, where CodeName would show "(unknown NN)".
    const int entry = monster::SpellEntry(spells, code);
    return entry < 0 ? QString() : spells[static_cast<std::size_t>(entry)].name;
}

// The text of a stored value of a field of that kind.
QString KindText(Kind kind, const EditorState& state, const fields::Field& field, qint64 stored) {
    // The widest field declared below has four bytes, so 32 bits hold a whole value. The kinds
    // kept in one byte use the lowest 8 bits.
    const auto value = static_cast<std::uint32_t>(stored);
    const auto byte = static_cast<std::uint8_t>(value);
    // There is no default case, so that a compiler can warn of a kind left out. The empty text
    // after the switch is for a value outside the enum.
    switch (kind) {
    case Kind::Number:
        return tablefiles::NumberText(value);
    case Kind::Code:
        return CodeName(Codes(state, field.list), byte);
    case Kind::Position:
        return ListedName(Names(state, field.list), static_cast<int>(value));
    case Kind::InventoryItem:
        return InventoryEntryText(Names(state, field.list), byte);
    case Kind::MonsterSpell:
        return MonsterSpellText(Codes(state, field.list), byte);
    case Kind::Resistance:
        return ResistanceText(byte);
    case Kind::OtherResistance:
        return OtherResistanceText(byte);
    case Kind::EquipClasses:
        return EquipText(state, value);
    case Kind::Chance:
        return ChanceCaption(static_cast<int>(value));
    case Kind::Critical:
        return CriticalKindText(static_cast<int>(value));
    case Kind::WeaponSwitch:
        // A byte other than kWeaponSwitchOn counts as off, whatever its value; Ticks draws the
        // same line.
        return value == kWeaponSwitchOn ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    return {};
}

// Looks the kind up by name at each call, which is enough for single values; the engine's cells go
// through ConvertedText.
QString TextOf(const EditorState& state, const fields::Field& field, qint64 stored) {
    return KindText(KindOf(field), state, field, stored);
}

// A conversion's text, its kind fixed when the engine looks the conversion up once for a field,
// rather than looked up by the field's conversion name for every cell.
template <Kind kind>
QString ConvertedText(const recordkit::Context& context, const fields::Field& field, qint64 value) {
    return KindText(kind, Image(context).state, field, value);
}

// The equip flags are four bytes of their own: "3 0 32 1".
QString EquipRawText(const recordkit::Context&, const fields::Field& field, qint64 value) {
    // The loop tests `i` before lowering it, so a width of 4 gives shifts of 24, 16, 8 and 0. The
    // value 0x03002001 gives the text shown above.
    QStringList bytes;
    for (int i = field.place.width; i-- > 0;)
        bytes.append(QString::number((value >> (8 * i)) & 0xFF));
    return bytes.join(QLatin1Char(' '));
}

// What a field takes, as its window checks it.
QString AcceptsText(const recordkit::Context&, const fields::Field& field) {
    // The number limits are the ones NumberFromText checks, so the tip and the refusal name the
    // same range. The default covers the three kinds with several boxes and the weapon switch.
    switch (KindOf(field)) {
    case Kind::Number:
        return QStringLiteral("%1 to %2")
            .arg(recordkit::LowestValue(field))
            .arg(recordkit::HighestValue(field));
    case Kind::Code:
    case Kind::Position:
    case Kind::InventoryItem:
    case Kind::MonsterSpell:
        return ListEntryText(field.list);
    case Kind::Chance:
    case Kind::Critical:
        return QStringLiteral("one of its options");
    default:
        return QStringLiteral("ticked or cleared");
    }
}

// Asks `caption` for the options 0 to `count` - 1, so a text's place in the result is the option's
// number.
QStringList Captions(int count, QString (*caption)(int)) {
    QStringList texts;
    for (int k = 0; k < count; ++k)
        texts.append(caption(k));
    return texts;
}

// The entries a drop-down or the boxes of the field offer, as its cells name them.
QStringList ChoiceTexts(const recordkit::Context& context, const fields::Field& field) {
    // The texts come from the same sources as those of KindText, so a cell and its choices name an
    // entry alike. Numbers and inventory items reach the default; they are also the two made
    // without choices in ConversionNamed.
    const EditorState& state = Image(context).state;
    switch (KindOf(field)) {
    case Kind::Code:
    case Kind::MonsterSpell: {
        QStringList names;
        for (const CodeEntry& entry : Codes(state, field.list))
            names.append(entry.name);
        return names;
    }
    case Kind::Position:
        return Names(state, field.list);
    case Kind::Resistance: {
        QStringList boxes;
        for (const ResistanceBox& box : kResistanceBoxes)
            boxes.append(QString::fromLatin1(box.caption));
        return boxes;
    }
    case Kind::OtherResistance:
        return {QStringLiteral("Minor"), QStringLiteral("Major")};
    case Kind::EquipClasses: {
        QStringList classes;
        for (int c = 0; c < item::kClassCount; ++c)
            classes.append(ListedName(state.lists.classNames, c));
        return classes;
    }
    case Kind::Chance:
        return Captions(kChanceOptionCount, ChanceCaption);
    case Kind::Critical:
        return Captions(kCriticalOptionCount, CriticalKindText);
    case Kind::WeaponSwitch:
        return {QStringLiteral("Yes"), QStringLiteral("No")};
    default:
        return {};
    }
}

// Declared ahead because ConvertedFromText needs it; its definition follows the readers it calls,
// at the end.
recordkit::CellValue ParsedText(const EditorState& state, const fields::Field& field,
                                const QString& text);

// A text as the field's window takes it, with the names as they are after the renaming: so a
// folder gives the same answer on an image that has its renames already and on one that does
// not. Only a text that the renamed names refuse and that reads as the stored value did before
// the renaming keeps it, so that a table exported before the renaming reads back.
recordkit::CellValue ConvertedFromText(const recordkit::Context& context,
                                       const fields::Field& field, const QString& text,
                                       const recordkit::Stored& stored) {
    // Say entry 3 was called "A" and is now "B", and nothing else is called "A". The text "A" over
    // a stored 3 is refused at first and then keeps the 3, since 3 read as "A" before. Over a
    // stored 5 it stays refused.
    const ImageContext& image = Image(context);
    recordkit::CellValue value = ParsedText(image.state, field, text);
    // Comparing the addresses tells whether a separate earlier state was given at all; without one
    // the second lookup could only repeat the first.
    if (!value.refusal.isEmpty() && &image.before != &image.state &&
        text == TextOf(image.before, field, stored.value))
        return {stored.value, {}, {}};
    return value;
}

const recordkit::Conversion* ConversionNamed(const QString& name) {
    using recordkit::CellEditor;
    // Built on the first call and not changed afterwards, so the pointers handed out stay valid
    // for the rest of the run.
    static const QHash<QString, recordkit::Conversion> conversions = [] {
        // Reading, accepting and choosing are shared by the conversions, since those functions
        // find the kind from the field; only the text function is bound to one kind.
        const auto make = [](auto text, CellEditor editor, bool choices = true) {
            return recordkit::Conversion{text, ConvertedFromText, AcceptsText, editor,
                                         choices ? ChoiceTexts : nullptr};
        };
        QHash<QString, recordkit::Conversion> all{
            {QStringLiteral("number"),
             make(ConvertedText<Kind::Number>, CellEditor::Number, false)},
            {QStringLiteral("code"), make(ConvertedText<Kind::Code>, CellEditor::List)},
            {QStringLiteral("position"), make(ConvertedText<Kind::Position>, CellEditor::List)},
            {QStringLiteral("inventory item"),
             make(ConvertedText<Kind::InventoryItem>, CellEditor::Text, false)},
            {QStringLiteral("monster spell"),
             make(ConvertedText<Kind::MonsterSpell>, CellEditor::List)},
            {QStringLiteral("resistance"),
             make(ConvertedText<Kind::Resistance>, CellEditor::Flags)},
            {QStringLiteral("other resistance"),
             make(ConvertedText<Kind::OtherResistance>, CellEditor::Flags)},
            {QStringLiteral("equip classes"),
             make(ConvertedText<Kind::EquipClasses>, CellEditor::Flags)},
            {QStringLiteral("chance"), make(ConvertedText<Kind::Chance>, CellEditor::List)},
            {QStringLiteral("critical"), make(ConvertedText<Kind::Critical>, CellEditor::List)},
            {QStringLiteral("weapon switch"),
             make(ConvertedText<Kind::WeaponSwitch>, CellEditor::List)},
        };
        // Replaces part of the entry made above: the raw cell shows four separate numbers rather
        // than one large decimal. rawParts has to match the count EquipRawText gives, which is the
        // width of the field, 4.
        all[QStringLiteral("equip classes")].raw = EquipRawText;
        all[QStringLiteral("equip classes")].rawParts = 4;
        return all;
    }();
    // An unknown name gives null here, where KindOf throws; RawText checks for it.
    const auto found = conversions.find(name);
    return found == conversions.end() ? nullptr : &found.value();
}

} // namespace

const std::vector<recordkit::Entry>& ImageContext::entries(const QString& list) const {
    // One list kept in the context is refilled at each call, so the returned reference shows these
    // entries only until the next call. At most one of the two loops adds entries, as a list name
    // belongs to Codes or to Names. The first pairs a name with its code, the second with its
    // position from 0.
    listEntries.clear();
    for (const CodeEntry& entry : Codes(state, list))
        listEntries.push_back({entry.name, entry.code});
    const QStringList& names = Names(state, list);
    for (qsizetype n = 0; n < names.size(); ++n)
        listEntries.push_back({names[n], n});
    return listEntries;
}

const recordkit::Conversion* ImageContext::conversion(const QString& name) const {
    return ConversionNamed(name);
}

QString ImageContext::entryText(const QString& list) const {
    return ListEntryText(list);
}

namespace fields {

namespace {

// ---- Building the tables

// `width` bytes at `offset`, high byte first.
Place Bytes(std::uint32_t offset, int width) {
    // The other forms build on this one and add a twin or a mask.
    Place place;
    place.offset = offset;
    place.width = width;
    return place;
}

// The overloads let the declarations write At() for each type of field constant. The width follows
// from the type: one byte here, two for a WordField.
Place At(ByteField field) {
    return Bytes(field.offset, 1);
}

Place At(WordField field) {
    return Bytes(field.offset, 2);
}

// One byte wide like a ByteField; the twin is carried along in the place, so the engine gets both
// from one declaration.
Place At(TwinByteField field) {
    Place place = Bytes(field.offset, 1);
    place.twin = field.twin;
    return place;
}

// Only the bits in `mask` belong to the field, so several fields can share a byte, as the attack
// chances do.
Place Bits(std::uint32_t offset, std::uint8_t mask) {
    Place place = Bytes(offset, 1);
    place.mask = mask;
    return place;
}

// A field that accepts 0 to `maximum`, or every value its width holds.
Field MakeField(const QString& name, Place place, const char* conversion, const char* list,
                std::optional<std::uint32_t> maximum, Columns columns) {
    Field field;
    field.name = name;
    field.place = place;
    // Conversion and list are kept as names and not checked here. A misspelt conversion shows when
    // KindOf throws, a misspelt list as one without entries.
    field.conversion = QLatin1String(conversion);
    field.list = QLatin1String(list);
    if (maximum)
        field.accepts.maximum = *maximum;
    field.columns = columns;
    return field;
}

Field NumberField(const QString& name, Place place,
                  std::optional<std::uint32_t> maximum = std::nullopt) {
    return MakeField(name, place, "number", "", maximum, Columns::Value);
}

// A number kept only for reading: its cell is "<name> (raw)". The windows may write it; the
// import and the grid do not.
Field RawField(const QString& name, Place place) {
    Field field = MakeField(name, place, "number", "", std::nullopt, Columns::Raw);
    field.written = false;
    return field;
}

// A value shown as the editors show it (an entry of `list`, ticked boxes) beside its stored
// number.
Field ListField(const QString& name, Place place, const char* conversion, const char* list = "") {
    return MakeField(name, place, conversion, list, std::nullopt, Columns::ValueAndRaw);
}

// The attack chances byte as its three option groups, then the byte itself.
void AddAttackChances(std::vector<Field>& fields, std::uint32_t offset) {
    const struct {
        const char* name;
        std::uint8_t mask;
        const char* conversion;
        std::uint32_t options;
    } groups[] = {
        {"Counter attack chance", 0xC0, "chance", kChanceOptionCount},
        {"Double attack chance", 0x30, "chance", kChanceOptionCount},
        {"Critical attack", 0x0F, "critical", kCriticalOptionCount},
    };
    // The masks cover the byte without overlapping: the top two bits, the next two and the low
    // four. In 0x95 the groups hold 2, 1 and 5. Options count from 0, so the highest value is one
    // less than their number.
    for (const auto& group : groups) {
        fields.push_back(MakeField(group.name, Bits(offset, group.mask), group.conversion, "",
                                   group.options - 1, Columns::Value));
    }
    // The whole byte overlaps the three groups, so it is shown but not read back; otherwise two
    // cells could ask for different values of the same bits.
    fields.push_back(RawField(QStringLiteral("Attack chances"), At(ByteField{offset})));
}

// A field kept in a table of its own, its entry for record `number` where `apart` finds it.
Field Apart(Field field, recordkit::Locator apart) {
    field.apart = apart;
    return field;
}

Field ResistanceField(std::uint32_t offset) {
    return ListField(QStringLiteral("Resistance"), At(ByteField{offset}), "resistance");
}

// A table with a row per record of `recordSize` bytes.
RecordTable RecordsTable(const QString& name, const QString& numberColumn,
                         std::uint32_t recordSize) {
    // The caller adds the count, the locator, the names and the fields. Without a count
    // RecordCount would take the table to have a single record.
    RecordTable table;
    table.name = name;
    table.numberColumn = numberColumn;
    table.recordSize = recordSize;
    return table;
}

// A table with a row per field, each at a fixed offset of the image: they all belong to record 0.
RecordTable FixedFieldsTable(const QString& name, const QString& numberColumn,
                             const QString& valueColumn) {
    // `count` and `locate` stay unset. RecordCount then gives 1 and RecordStart gives 0, so the
    // field offsets count from the start of the image.
    RecordTable table;
    table.name = name;
    table.numberColumn = numberColumn;
    table.rows = Rows::PerField;
    table.valueColumn = valueColumn;
    return table;
}

QString Numbered(const char* name, int slot) {
    // Slots count from 0 in the code and from 1 in the names: slot 0 of "Item" is "Item 1".
    return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(slot + 1);
}

std::optional<qint64> Widened(std::optional<std::uint32_t> offset) {
    // The state keeps offsets in 32 bits, the engine in 64. A missing offset stays missing instead
    // of turning into 0, which would point at the first byte of the image.
    return offset ? std::optional<qint64>(*offset) : std::nullopt;
}

// A record or entry locator of the game's code, as the engine calls it.
template <std::optional<std::uint32_t> (*Locate)(const EditorState&, int)>
std::optional<qint64> Located(const recordkit::Context& context, int number) {
    // The locator is a template argument, so each use is a plain function without captures that a
    // table or an Apart field can hold.
    return Widened(Locate(StateOf(context), number));
}

// The engine over one table of the state.
struct Engine {
    // `context` is declared before `table` and so is made first, which the table needs because it
    // refers to it. A const state picks this constructor and gets a source that cannot write.
    explicit Engine(const EditorState& state, const RecordTable& table)
        : context(state), table(table, context) {}
    // Picked for a state that is not const; WriteValue depends on it to reach the image.
    explicit Engine(EditorState& state, const RecordTable& table)
        : context(state), table(table, context) {}
    Engine(const Engine&) = delete; // the table keeps the context it was made with
    ImageContext context;
    recordkit::FieldTable table;
};

} // namespace

// ---- The tables

const RecordTable& Items() {
    // Built on the first call and then shared. The functions in the table receive the context each
    // time, so one table serves different states, and pointers to it stay valid.
    static const RecordTable table = [] {
        RecordTable t =
            RecordsTable(QStringLiteral("items"), QStringLiteral("Item"), item::kRecordSize);
        // One record per resolved offset, so the table has no items before a file has been opened.
        t.count = [](const recordkit::Context& context) {
            return static_cast<int>(StateOf(context).itemOffsets.size());
        };
        t.locate = Located<item::RecordOffset>;
        t.recordName = [](const recordkit::Context& context, int i) {
            return ListedName(StateOf(context).lists.itemNames, i);
        };
        // Both ranges share the limit kMaxRangeValue. The equip flags are declared as a single
        // value four bytes wide, which EquipBytesOf splits again for showing.
        t.fields = {
            ListField("Type", At(item::kType), "code", "item types"),
            ListField("Spell", At(item::kSpell), "code", "spells"),
            NumberField("Value", At(item::kValue)),
            NumberField("Max range", At(item::kMaxRange), item::kMaxRangeValue),
            NumberField("Min range", At(item::kMinRange), item::kMaxRangeValue),
            ListField("Attribute 1", At(item::kAttributeCode1), "code", "attributes"),
            NumberField("Attribute 1 amount", At(item::kAttribute1)),
            ListField("Attribute 2", At(item::kAttributeCode2), "code", "attributes"),
            NumberField("Attribute 2 amount", At(item::kAttribute2)),
            ListField("Equip", Bytes(item::kEquipFlags, 4), "equip classes", "classes"),
        };
        return t;
    }();
    return table;
}

const RecordTable& Spells() {
    static const RecordTable table = [] {
        RecordTable t =
            RecordsTable(QStringLiteral("spells"), QStringLiteral("Record"), rom::kSpellRecordSize);
        t.count = [](const recordkit::Context&) { return kSpellRecordCount; };
        t.locate = [](const recordkit::Context& context, int r) -> std::optional<qint64> {
            // SpellRecordOffset gives a plain offset and cannot say that there is no such record,
            // so the range is checked here.
            if (r < 0 || r >= kSpellRecordCount)
                return std::nullopt;
            return SpellRecordOffset(StateOf(context), r);
        };
        // A spell record is named by its code.
        t.recordName = [](const recordkit::Context& context, int r) {
            // Takes the code from the first byte of the record, so the name follows the image. The
            // record number is not checked here and has to be one that `locate` accepts, with a
            // file open.
            const EditorState& state = StateOf(context);
            return SpellCodeName(state.lists.spellCodes, state.image[SpellRecordOffset(state, r)]);
        };
        // The code is declared raw, so an import does not change which spell a record stands for;
        // the other fields can be read back.
        t.fields = {
            RawField("Code", At(kSpellCode)),
            NumberField("MP cost", At(kSpellMpCost)),
            NumberField("Animation", At(kSpellAnimation)),
            ListField("Type", At(kSpellType), "code", "spell types"),
            NumberField("Max range", At(kSpellMaxRange), kMaxSpellRange),
            NumberField("Min range", At(kSpellMinRange), kMaxSpellRange),
            NumberField("Area of effect", At(kSpellAreaOfEffect), kMaxSpellRange),
            NumberField("Effect", At(kSpellEffect)),
        };
        return t;
    }();
    return table;
}

const RecordTable& Classes() {
    static const RecordTable table = [] {
        RecordTable t =
            RecordsTable(QStringLiteral("classes"), QStringLiteral("Class"), rom::kClassRecordSize);
        t.count = [](const recordkit::Context&) { return classes::kRecordCount; };
        t.locate = Located<classes::RecordOffset>;
        t.recordName = [](const recordkit::Context& context, int c) {
            return ListedName(StateOf(context).lists.classNames, c);
        };
        t.fields = {
            NumberField("Move", At(classes::kMove)),
            ListField("Move type", At(classes::kMoveType), "code", "move types"),
            NumberField("Other resistance", At(classes::kOtherResistance)),
            ResistanceField(classes::kResistance.offset),
        };
        // Appends the three chance groups and the raw byte. It has to come after the assignment to
        // `fields`, which would drop them.
        AddAttackChances(t.fields, classes::kAttackChances.offset);
        return t;
    }();
    return table;
}

const RecordTable& Monsters() {
    // Most columns lie in the monster's record, but gold, battle model and battle palette are
    // found by locators of their own. The hit points appear twice: as one word that can be changed
    // and as two raw bytes for reading. Bytes 1 and 44 give 1 × 256 + 44 = 300 HP.
    static const RecordTable table = [] {
        using namespace monster;
        RecordTable t = RecordsTable(QStringLiteral("monsters"), QStringLiteral("Monster"),
                                     rom::kMonsterRecordSize);
        t.count = [](const recordkit::Context&) { return kRecordCount; };
        t.locate = Located<RecordOffset>;
        t.recordName = [](const recordkit::Context& context, int m) {
            return ListedName(StateOf(context).lists.monsterNames, m);
        };
        // The hit points are one big-endian word; the window edits its two bytes apart.
        t.fields = {
            NumberField("Level", At(kLevel)),
            NumberField("HP", At(WordField{kHitPointsHigh.offset})),
            RawField("HP high", At(kHitPointsHigh)),
            RawField("HP low", At(kHitPointsLow)),
            NumberField("MP", At(kMagicPoints)),
            NumberField("Attack", At(kAttack)),
            NumberField("Defense", At(kDefense)),
            NumberField("Agility", At(kAgility)),
            NumberField("Move", At(kMove)),
            NumberField("Spell power", At(kSpellPower)),
            Apart(NumberField("Gold", At(kGold)),
                  [](const recordkit::Context&, int m) { return Widened(GoldOffset(m)); }),
            ListField("Move type", At(kMoveType), "code", "move types"),
            ListField("Other resistance", At(kOtherResistance), "other resistance"),
            ResistanceField(kResistance.offset),
        };
        AddAttackChances(t.fields, kAttackChances.offset);
        // Item slots lie two bytes apart: slot `k` is at kFirstItem + 2 × k, so "Item 2" is two
        // bytes after "Item 1".
        for (int k = 0; k < kItemSlots; ++k) {
            t.fields.push_back(ListField(Numbered("Item", k),
                                         At(ByteField{kFirstItem + 2 * static_cast<unsigned>(k)}),
                                         "inventory item", "items"));
        }
        // Spell slots lie side by side, one byte each, so the slot number is added without a
        // factor.
        for (int k = 0; k < kSpellSlots; ++k) {
            t.fields.push_back(ListField(Numbered("Spell", k),
                                         At(ByteField{kFirstSpell + static_cast<unsigned>(k)}),
                                         "monster spell", "spells"));
        }
        // Model and palette share one locator and differ in their place within the entry it finds.
        t.fields.push_back(
            Apart(NumberField("Battle model", At(kBattleModel)), Located<SpriteOffset>));
        t.fields.push_back(
            Apart(NumberField("Battle palette", At(kBattlePalette)), Located<SpriteOffset>));
        return t;
    }();
    return table;
}

const RecordTable& StartData() {
    static const RecordTable table = [] {
        RecordTable t = RecordsTable(QStringLiteral("start-data"), QStringLiteral("Character"),
                                     rom::kStartRecordSize);
        // The window lists the characters that have a hero name.
        t.count = [](const recordkit::Context& context) {
            // The name list and the record table can differ in length. Taking the smaller count
            // keeps both the record and the index into heroNames in range.
            return std::min<int>(startdata::kRecordCount, StateOf(context).lists.heroNames.size());
        };
        t.locate = Located<startdata::RecordOffset>;
        // Indexes the list directly, so `c` has to be below the count given above.
        t.recordName = [](const recordkit::Context& context, int c) {
            return StateOf(context).lists.heroNames[c];
        };
        // The class byte is a position in the class names, so it uses "position" and not "code".
        t.fields = {
            ListField("Class", At(ByteField{startdata::kClass}), "position", "classes"),
            NumberField("Level", At(ByteField{startdata::kLevel})),
        };
        // Start items take one byte each, side by side, where a monster's item slots are two bytes
        // apart.
        for (int k = 0; k < startdata::kItemSlots; ++k) {
            t.fields.push_back(ListField(
                Numbered("Item", k), At(ByteField{startdata::kItems + static_cast<unsigned>(k)}),
                "inventory item", "items"));
        }
        return t;
    }();
    return table;
}

const RecordTable& LevelCaps() {
    static const RecordTable table = [] {
        RecordTable t = FixedFieldsTable(QStringLiteral("level-caps"), QStringLiteral("Cap"),
                                         QStringLiteral("Level"));
        // Each field becomes a row of record 0, so a further cap would be one more entry with its
        // offset in the image.
        t.fields = {
            NumberField("Max level", At(levels::kMaxLevel)),
            NumberField("Max level promoted", At(levels::kMaxLevelPromoted)),
            NumberField("Promotion level", At(levels::kPromotionLevel)),
        };
        return t;
    }();
    return table;
}

const RecordTable& Specials() {
    static const RecordTable table = [] {
        RecordTable t = FixedFieldsTable(QStringLiteral("specials"), QStringLiteral("Byte"),
                                         QStringLiteral("Value"));
        // SpecialOffset turns the named byte into its place in the image, so the declarations
        // below need no offsets of their own.
        const auto at = [](SpecialByte field) { return At(ByteField{SpecialOffset(field)}); };
        // NumberField alone gives just the value column. The raw column is added so that these
        // rows fill the same columns as the ListField rows of the table.
        const auto number = [&](const char* name, SpecialByte field) {
            Field shown = NumberField(name, at(field));
            shown.columns = Columns::ValueAndRaw;
            return shown;
        };
        // The breath owner is a position in the joined table of spell, hero and monster names, so
        // the name shown follows the edits made to that table.
        t.fields = {
            ListField("Breath owner", at(SpecialByte::BreathOwner), "position",
                      "spell hero monster names"),
            number("Breath chance", SpecialByte::BreathChance),
            number("Breath level 2", SpecialByte::BreathLevel2),
            number("Breath level 3", SpecialByte::BreathLevel3),
            number("Breath level 4", SpecialByte::BreathLevel4),
            ListField("Basic spell", at(SpecialByte::BasicSpell), "code", "spells"),
            number("Spell power", SpecialByte::Spellpower),
            number("Super attack", SpecialByte::SuperAttack),
            number("Curse chance", SpecialByte::CurseChance),
            number("Stun chance", SpecialByte::StunChance),
            ListField("One weapon only", at(SpecialByte::WeaponSwitch), "weapon switch"),
        };
        return t;
    }();
    return table;
}

std::vector<const RecordTable*> AllTables() {
    // The pointers lead to the static tables above, so they stay valid and are not for the caller
    // to free.
    return {&Items(), &Spells(), &Classes(), &Monsters(), &StartData(), &LevelCaps(), &Specials()};
}

QString FileName(const RecordTable& table) {
    return table.name + QStringLiteral(".csv");
}

int RecordCount(const EditorState& state, const RecordTable& table) {
    // A table without a count is one of fixed fields, which belong to record 0.
    return table.count ? table.count(ImageContext(state)) : 1;
}

std::optional<std::uint32_t> RecordStart(const EditorState& state, const RecordTable& table,
                                         int number) {
    // A number outside the table gives no start. For a table of fixed fields only 0 passes, and
    // its start is 0, the beginning of the image.
    if (number < 0 || number >= RecordCount(state, table))
        return std::nullopt;
    if (!table.locate)
        return 0;
    const auto start = table.locate(ImageContext(state), number);
    return start ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*start)) : std::nullopt;
}

QString RecordName(const EditorState& state, const RecordTable& table, int number) {
    // Unlike RecordStart this does not check `number`, and the start-data names are indexed
    // directly, so it has to be a record of the table. Tables of fixed fields have no record names
    // and give an empty text.
    return table.recordName ? table.recordName(ImageContext(state), number) : QString();
}

std::uint32_t Highest(const Field& field) {
    return static_cast<std::uint32_t>(recordkit::HighestValue(field));
}

// ---- Fields

std::optional<std::uint32_t> FieldOffset(const EditorState& state, const RecordTable& table,
                                         const Field& field, int number) {
    // The Engine lives to the end of this statement and the offset is copied out, so nothing
    // refers to the context afterwards.
    const auto offset = Engine(state, table).table.fieldOffset(field, number);
    return offset ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*offset))
                  : std::nullopt;
}

std::optional<std::uint32_t> ReadValue(const EditorState& state, const RecordTable& table,
                                       const Field& field, int number) {
    const auto value = Engine(state, table).table.readValue(field, number);
    return value ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*value)) : std::nullopt;
}

bool WriteValue(EditorState& state, const RecordTable& table, const Field& field, int number,
                std::uint32_t value) {
    // `state` is not const here, which picks the Engine constructor with a writable source.
    // Through a const state ImageSource::write would refuse the bytes.
    return Engine(state, table).table.writeValue(field, number, value);
}

QString ValueText(const EditorState& state, const Field& field, std::uint32_t value) {
    return TextOf(state, field, value);
}

QString RawText(const EditorState& state, const Field& field, std::uint32_t value) {
    // Only the equip classes have a raw form of their own; other values are given in decimal.
    const recordkit::Conversion* conversion = ConversionNamed(field.conversion);
    if (conversion && conversion->raw)
        return conversion->raw(ImageContext(state), field, value);
    return QString::number(value);
}

std::vector<bool> Ticks(const EditorState& state, const Field& field, std::uint32_t value) {
    // For the resistances and the classes the ticks are in the order in which ChoiceTexts names
    // the boxes; the remaining kinds give a single tick. The equip flags fill four bytes, so they
    // are decoded from `value` and not from `byte`.
    const auto byte = static_cast<std::uint8_t>(value);
    switch (KindOf(field)) {
    case Kind::Resistance: {
        const ResistanceTicks ticks = DecodeResistanceMask(byte);
        return std::vector<bool>(ticks.begin(), ticks.end());
    }
    case Kind::OtherResistance: {
        const monster::OtherResistance other = monster::DecodeOtherResistance(byte);
        return {other.minor, other.major};
    }
    case Kind::EquipClasses: {
        const item::EquipClasses classes =
            item::DecodeEquipFlags(EquipBytesOf(value), state.lists.equipFlags);
        return std::vector<bool>(classes.begin(), classes.end());
    }
    case Kind::WeaponSwitch:
        return {value == kWeaponSwitchOn};
    default:
        return {value != 0};
    }
}

std::uint32_t TickedValue(const EditorState& state, const Field& field,
                          const std::vector<bool>& ticks) {
    // Boxes beyond the end of `ticks` count as cleared, so a short or empty vector is not read
    // past its end.
    const auto ticked = [&ticks](std::size_t k) { return k < ticks.size() && ticks[k]; };
    switch (KindOf(field)) {
    case Kind::Resistance: {
        ResistanceTicks boxes{};
        for (std::size_t k = 0; k < boxes.size(); ++k)
            boxes[k] = ticked(k);
        return EncodeResistanceMask(boxes);
    }
    case Kind::OtherResistance:
        return monster::EncodeOtherResistance({ticked(0), ticked(1)});
    case Kind::EquipClasses: {
        item::EquipClasses classes{};
        for (std::size_t k = 0; k < classes.size(); ++k)
            classes[k] = ticked(k);
        // The four bytes are made from the ticks alone and joined highest first: 3, 0, 32, 1 give
        // 0x03002001, the reverse of EquipBytesOf.
        const item::EquipBytes bytes = item::EncodeEquipFlags(classes, state.lists.equipFlags);
        return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
               std::uint32_t{bytes[2]} << 8 | bytes[3];
    }
    case Kind::WeaponSwitch:
        return ticked(0) ? kWeaponSwitchOn : kWeaponSwitchOff;
    default:
        return ticked(0) ? 1 : 0;
    }
}

CellValue ValueFromText(const EditorState& state, const Field& field, const QString& text) {
    // Works with the present names only. Allowing for names from before a renaming needs the
    // stored value, which ConvertedFromText has and this call does not.
    return ParsedText(state, field, text);
}

Field ListedField(const QString& conversion, const QString& list) {
    // The place keeps its default, so such a field suits the functions that take a value or a
    // text, like ValueText and ValueFromText, and not those that go to the image. The conversion
    // has to be a name in Kinds().
    Field field;
    field.conversion = conversion;
    field.list = list;
    return field;
}

QString FieldTip(const EditorState& state, const RecordTable& table, const Field& field,
                 int number) {
    const auto offset = FieldOffset(state, table, field, number);
    const QString accepts = AcceptsText(ImageContext(state), field);
    if (!offset)
        return QStringLiteral("%1: %2").arg(field.name, accepts);
    // The arg() forms with several texts fill their markers in one pass, so a percent sign in a
    // name is not taken for a marker.
    return QStringLiteral("%1: %2, %3").arg(field.name, recordkit::HexOffset(*offset), accepts);
}

QStringList HeaderCells(const RecordTable& table) {
    // No open file is needed for the column names, so an empty state will do. The temporary state
    // lives until the columns have been copied into the result.
    return Engine(EditorState(), table).table.columns();
}

std::vector<QStringList> TableRows(const EditorState& state, const RecordTable& table) {
    std::vector<QStringList> rows = Engine(state, table).table.exportRows();
    // The first exported row holds the column names, which HeaderCells gives; without it the rows
    // start at the first record or field.
    rows.erase(rows.begin());
    return rows;
}

} // namespace fields

// ---- Reading cells back

namespace {

using tablefiles::Quoted;

recordkit::CellValue Refuse(const QString& reason) {
    // A refusal is recognised by a reason that is not empty, so `reason` has to hold text; the 0
    // beside it is no usable value.
    return {0, reason, {}};
}

// ASCII digits only: a code, a list position or a record number given as such. (Other
// scripts' digits are digits to QChar but no number to toUInt, which would read them as 0.)
std::optional<std::uint32_t> PlainNumber(const QString& text) {
    // With at most nine digits the greatest number is 999999999, which fits in 32 bits, so toUInt
    // cannot overflow. A longer text, a sign or an empty text gives nothing, and the callers then
    // look the text up as a name.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 9 ||
        !std::all_of(trimmed.begin(), trimmed.end(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return trimmed.toUInt();
}

// The captions of ticked boxes, separated by ";" as ValueText joins them.
QStringList Parts(const QString& text) {
    QStringList parts;
    // Empty parts and the spaces around a part are dropped, so "Minor;Major;" gives the same two
    // parts as "Minor; Major". An empty text gives no parts, which the callers take as no box
    // ticked.
    for (const QString& part : text.split(u';')) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts;
}

// One value among those that bear the text: refused when none or several do.
recordkit::CellValue OnlyOne(const std::vector<std::uint32_t>& matches, const QString& text,
                             const QString& what) {
    // Entries with the same name and the same value are one answer: the matches 4, 4 are accepted
    // as 4, while 4, 7, 4 are refused as two entries. Sorting comes first because std::unique
    // removes only neighbouring repeats.
    std::vector<std::uint32_t> distinct = matches;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.empty())
        return Refuse(QStringLiteral("%1 is not %2").arg(Quoted(text), what));
    if (distinct.size() > 1)
        return Refuse(QStringLiteral("%1 names %2 entries; give the number of the one meant")
                          .arg(Quoted(text))
                          .arg(distinct.size()));
    return {distinct.front(), {}, {}};
}

// An entry of a code list by its name, or by its code.
recordkit::CellValue CodeFromText(const CodeList& codes, const QString& text, const QString& what) {
    // A text of digits is taken as a code and not compared with the names, and it is refused
    // unless the list has that code. A name has to match exactly, in case and spaces.
    const auto number = PlainNumber(text);
    std::vector<std::uint32_t> matches;
    for (const CodeEntry& entry : codes) {
        if (number ? entry.code == *number : entry.name == text)
            matches.push_back(entry.code);
    }
    return OnlyOne(matches, text, what);
}

// An entry of a name list by its name, or by its position.
recordkit::CellValue PositionFromText(const QStringList& names, const QString& text,
                                      const QString& what) {
    // Positions count from 0, so "0" is the first entry, and a number at or beyond the size of the
    // list matches nothing. For a name borne by several entries the position is the way to say
    // which one is meant.
    const auto number = PlainNumber(text);
    std::vector<std::uint32_t> matches;
    for (qsizetype n = 0; n < names.size(); ++n) {
        if (number ? n == *number : names[n] == text)
            matches.push_back(static_cast<std::uint32_t>(n));
    }
    return OnlyOne(matches, text, what);
}

recordkit::CellValue NumberFromText(const fields::Field& field, const QString& text) {
    const qint64 lowest = recordkit::LowestValue(field);
    const qint64 highest = recordkit::HighestValue(field);
    // A text that is no number and a number outside the limits get the same refusal, which names
    // the range.
    if (const auto value = recordkit::WholeNumberIn(text, lowest, highest))
        return {*value, {}, {}};
    return Refuse(QStringLiteral("%1 is not a number from %2 to %3")
                      .arg(Quoted(text))
                      .arg(lowest)
                      .arg(highest));
}

// An item's name, followed by " (Equipped)" for an item worn.
recordkit::CellValue InventoryFromText(const QStringList& itemNames, const QString& text) {
    static const QString equippedMark = QStringLiteral(" (Equipped)");
    // The mark is taken off before the lookup, so a position can carry it too: "5 (Equipped)"
    // means item 5, worn.
    const bool equipped = text.endsWith(equippedMark);
    const QString name = equipped ? text.chopped(equippedMark.size()) : text;
    // Only the names at positions below kEquippedBit are searched, because the item code shares
    // its byte with that bit and has to leave it free.
    const recordkit::CellValue item =
        PositionFromText(itemNames.mid(0, kEquippedBit), name, ListEntryText("items"));
    if (!item.refusal.isEmpty())
        return item;
    const auto code = static_cast<std::uint8_t>(item.value);
    // Checked after the lookup, because it needs the item's code. An item without the mark is
    // accepted whether or not it can be worn.
    if (equipped && !CanBeEquipped(code))
        return Refuse(QStringLiteral("item %1 (%2) cannot be marked equipped")
                          .arg(QString::number(code), Quoted(name)));
    return {EncodeInventoryByte(code, equipped), {}, {}};
}

recordkit::CellValue ResistanceFromText(const QString& text) {
    // Starts with the boxes cleared and ticks those named, so order and repeats make no
    // difference. One unknown part refuses the whole text rather than dropping that part.
    ResistanceTicks ticks{};
    for (const QString& part : Parts(text)) {
        const auto box = std::find_if(
            kResistanceBoxes.begin(), kResistanceBoxes.end(),
            [&part](const ResistanceBox& b) { return part == QLatin1String(b.caption); });
        if (box == kResistanceBoxes.end())
            return Refuse(QStringLiteral("%1 is not a resistance box (\"25% Wind\" to \"50% "
                                         "Fire\")")
                              .arg(Quoted(part)));
        // The distance from the first box is the index under which ResistanceText finds the same
        // caption.
        ticks[static_cast<std::size_t>(box - kResistanceBoxes.begin())] = true;
    }
    return {EncodeResistanceMask(ticks), {}, {}};
}

recordkit::CellValue OtherResistanceFromText(const QString& text) {
    // Works like the resistance boxes: repeats are harmless, an empty text means neither, and the
    // words have to match in case.
    monster::OtherResistance other;
    for (const QString& part : Parts(text)) {
        if (part == QLatin1String("Minor"))
            other.minor = true;
        else if (part == QLatin1String("Major"))
            other.major = true;
        else
            return Refuse(QStringLiteral("%1 is not \"Minor\" or \"Major\"").arg(Quoted(part)));
    }
    return {monster::EncodeOtherResistance(other), {}, {}};
}

recordkit::CellValue EquipFromText(const EditorState& state, const QString& text) {
    item::EquipClasses classes{};
    for (const QString& part : Parts(text)) {
        // Collects the classes that bear the name, because classes can share one and each has its
        // own flag. A number is not accepted in place of a name here, so a shared name cannot be
        // settled in this text.
        std::vector<std::uint32_t> matches;
        for (int c = 0; c < item::kClassCount; ++c) {
            if (ListedName(state.lists.classNames, c) == part)
                matches.push_back(static_cast<std::uint32_t>(c));
        }
        if (matches.size() > 1)
            return Refuse(QStringLiteral("%1 names %2 classes; the equip flags cannot tell them "
                                         "apart here")
                              .arg(Quoted(part))
                              .arg(matches.size()));
        if (matches.empty())
            return Refuse(QStringLiteral("%1 is not a class").arg(Quoted(part)));
        classes[matches.front()] = true;
    }
    // Joined highest byte first as in TickedValue, so a text and the same boxes ticked in a window
    // give the same value.
    const item::EquipBytes bytes = item::EncodeEquipFlags(classes, state.lists.equipFlags);
    return {std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                std::uint32_t{bytes[2]} << 8 | bytes[3],
            {},
            {}};
}

recordkit::CellValue ChanceFromText(const QString& text) {
    // The option's number is the value to store. The text has to match a caption exactly,
    // including the spaces around the slash.
    for (int option = 0; option < kChanceOptionCount; ++option) {
        if (ChanceCaption(option) == text)
            return {option, {}, {}};
    }
    return Refuse(
        QStringLiteral("%1 is not a chance (\"1 / 32\", \"1 / 16\", \"1 / 8\" or \"1 / 4\")")
            .arg(Quoted(text)));
}

recordkit::CellValue CriticalFromText(const QString& text) {
    // The examples in the refusal come from CriticalKindText, so they follow its wording; 0 and 9
    // have to remain valid options for that.
    if (const auto kind = CriticalKindOf(text))
        return {*kind, {}, {}};
    return Refuse(QStringLiteral("%1 is not a critical attack option (such as %2 or %3)")
                      .arg(Quoted(text), Quoted(CriticalKindText(0)), Quoted(CriticalKindText(9))));
}

recordkit::CellValue WeaponSwitchFromText(const QString& text) {
    // The words have to match in case, so "yes" is refused.
    if (text == QLatin1String("Yes"))
        return {kWeaponSwitchOn, {}, {}};
    if (text == QLatin1String("No"))
        return {kWeaponSwitchOff, {}, {}};
    return Refuse(QStringLiteral("%1 is not \"Yes\" or \"No\"").arg(Quoted(text)));
}

recordkit::CellValue ParsedText(const EditorState& state, const fields::Field& field,
                                const QString& text) {
    // Each case is the counterpart of one in KindText, so a new kind needs a case in both. The
    // refusal after the switch is for a value outside the enum.
    switch (KindOf(field)) {
    case Kind::Number:
        return NumberFromText(field, text);
    case Kind::Code:
        return CodeFromText(Codes(state, field.list), text, ListEntryText(field.list));
    case Kind::Position:
        return PositionFromText(Names(state, field.list), text, ListEntryText(field.list));
    case Kind::InventoryItem:
        return InventoryFromText(Names(state, field.list), text);
    case Kind::MonsterSpell:
        // The first spell of the list with the name, as the window's list picks it, or a code.
        return CodeFromText(Codes(state, field.list), text, ListEntryText(field.list));
    case Kind::Resistance:
        return ResistanceFromText(text);
    case Kind::OtherResistance:
        return OtherResistanceFromText(text);
    case Kind::EquipClasses:
        return EquipFromText(state, text);
    case Kind::Chance:
        return ChanceFromText(text);
    case Kind::Critical:
        return CriticalFromText(text);
    case Kind::WeaponSwitch:
        return WeaponSwitchFromText(text);
    }
    return Refuse(QStringLiteral("%1 cannot be read").arg(Quoted(text)));
}

} // namespace

} // namespace halvard
