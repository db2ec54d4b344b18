#pragma once
// One table per kind of record: every field the editors show, in the order the table export
// writes it, with where its bytes lie, how its stored value reads and what it accepts. The
// export's column headers and its cells both come from here, field by field, so that they cannot
// drift apart; windows and tooltips read the same fields.

#include "EditorState.h"

#include <Table.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace halvard::fields {

// How many bytes a field takes and how its value sits in them.
enum class Width {
    Byte,     // one byte
    Word,     // two bytes, high byte first
    Bits,     // the bits of `mask` within one byte, shifted down: one bit or a group of bits
    TwinByte, // one byte the game keeps twice: read from `offset`, written to `offset` and `twin`
    Bytes,    // `count` bytes (at most 4) read as one value, the first byte highest
};

struct Place {
    Width width = Width::Byte;
    // From the start of the record, or of the field's own table (Field::apart).
    std::uint32_t offset = 0;
    std::uint8_t mask = 0xFF; // Bits
    std::uint32_t twin = 0;   // TwinByte
    std::uint32_t count = 1;  // Bytes
};

// How a stored value reads in a cell.
enum class Encoding {
    Number,          // in decimal
    Code,            // the name of the first entry of the field's code list with the value
    Position,        // entry `value` of the field's name list
    InventoryItem,   // an item byte: the item's name, " (Equipped)" when bit 7 is set
    MonsterSpell,    // the first spell with the code, else the list's last spell
    Resistance,      // the captions of the ticked resistance boxes
    OtherResistance, // "Minor", "Major"
    EquipClasses,    // the names of the classes the equip flags let use the item
    Chance,          // the caption of a counter or double attack option
    Critical,        // a critical attack option: its caption, and its damage for a chance kind
    WeaponSwitch,    // "Yes" when the byte holds the switch's "on" value
};

// The Data file or name table the value names an entry of.
enum class List {
    None,
    ItemTypes,             // Data/ItemTypeCodes.txt
    Spells,                // Data/SpellCodes.txt
    Attributes,            // Data/AttributeCodes.txt
    MoveTypes,             // Data/MoveCodes.txt
    SpellTypes,            // Data/SpellTypes.txt
    Classes,               // the class names
    Items,                 // the item names
    SpellHeroMonsterNames, // the spell, hero and monster name table
    StoreItems,            // Data/ItemCodes.txt, the items a store slot offers
    StatGrowths,           // Data/StatGrowthCodes.txt
};

// The values a window takes for a numeric field: minimum to maximum, where a field that shares
// its room with a terminator keeps `reserve` values back from the top of its width.
struct Accepts {
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 255;
    std::uint32_t reserve = 0;
};

// Which cells a field has in the export: its value as the editors show it, the stored number
// under "<name> (raw)", or both.
enum class Columns { Value, Raw, ValueAndRaw };

// Where a record's bytes (or a field's own table) start for record `number`; nothing when there
// is no such record.
using Locator = std::optional<std::uint32_t> (*)(const EditorState& state, int number);

struct Field {
    QString name; // also its column in the export
    Place place;
    Encoding encoding = Encoding::Number;
    List list = List::None;
    Accepts accepts;
    Columns columns = Columns::Value;
    // For a field kept apart from its record (a monster's gold, its battle sprite): where its own
    // table's entry for record `number` starts. Empty for a field of the record.
    Locator apart = nullptr;
};

// Whether a table has a row per record with a column per field, or a row per field (the fixed
// single bytes of the game's code, all at record 0).
enum class Rows { PerRecord, PerField };

struct RecordTable {
    QString fileName;     // of its export
    QString numberColumn; // the first column: the record's (or the field's) number
    Rows rows = Rows::PerRecord;
    QString valueColumn;       // Rows::PerField: the column of the fields' values
    std::vector<Field> fields; // in column (or row) order
    std::uint32_t recordSize = 0;
    int (*count)(const EditorState& state) = nullptr;
    Locator locate = nullptr;
    // The name the row of record `number` shows, read from the open image or the lists.
    QString (*recordName)(const EditorState& state, int number) = nullptr;
};

const RecordTable& Items();
const RecordTable& Spells();
const RecordTable& Classes();
const RecordTable& Monsters();
const RecordTable& StartData();
const RecordTable& LevelCaps();
const RecordTable& Specials();

// Every table above.
std::vector<const RecordTable*> AllTables();

// The table's field called `name`; throws std::logic_error when it has none (a misspelt name in
// the program, not in any file).
const Field& FieldNamed(const RecordTable& table, const QString& name);

// Where the field's first byte lies for record `number`; nothing when there is no such record or
// any byte the field reads or writes (or, for a field of the record, any byte of the record)
// lies outside the image.
std::optional<std::uint32_t> FieldOffset(const EditorState& state, const RecordTable& table,
                                         const Field& field, int number);

// The field's stored value; nothing where FieldOffset has none.
std::optional<std::uint32_t> ReadValue(const EditorState& state, const RecordTable& table,
                                       const Field& field, int number);

// The bytes that store `value` in the field, every other bit as it is: one write, or two for a
// twin byte. Nothing where FieldOffset has no offset or the field does not accept the value (as
// WriteValue below).
std::optional<std::vector<recordkit::Write>> ValueWrites(const EditorState& state,
                                                         const RecordTable& table,
                                                         const Field& field, int number,
                                                         std::uint32_t value);

// How many bytes the field's value takes from its offset (a twin's second byte aside).
std::uint32_t FieldLength(const Field& field);

// Stores `value` in the field's bytes through WriteImage, leaving every other bit as it is.
// Returns false, writing nothing, where FieldOffset has no offset or the field does not accept
// the value (it lies outside minimum to maximum less reserve, or beyond the field's width).
bool WriteValue(EditorState& state, const RecordTable& table, const Field& field, int number,
                std::uint32_t value);

// A stored value as its cells read: as the editors show it, and as stored.
QString ValueText(const EditorState& state, const Field& field, std::uint32_t value);
QString RawText(const Field& field, std::uint32_t value);

// The check boxes a field is edited through, entry k saying whether box k is ticked for `value`:
// the eight boxes of kResistanceBoxes for a resistance, "Minor" and "Major" for the other
// resistance, the 32 class boxes for equip classes, and one box for the weapon switch or any
// other field (ticked for a value other than 0).
std::vector<bool> Ticks(const EditorState& state, const Field& field, std::uint32_t value);
// The value those boxes store when ticked as `ticks` says.
std::uint32_t TickedValue(const EditorState& state, const Field& field,
                          const std::vector<bool>& ticks);
// A cell read back, as the field's window takes what is typed or picked in it: the value to
// store, or why the cell is refused ("\"300\" is not a number from 0 to 255"). A number may have
// a fraction (it rounds to the nearest whole number, halves to the even one); a code or a list
// entry is named as ValueText names it, or given by its number; ticked boxes are their captions
// separated by ";". A name that more than one entry bears is refused, asking for the number.
struct CellValue {
    std::uint32_t value = 0;
    QString refusal; // empty when the cell is accepted
};
CellValue ValueFromText(const EditorState& state, const Field& field, const QString& text);

// How a cell of the field is edited: a typed number, a drop-down of its list's entries or
// options as ValueText names them, the boxes of its resistances or classes, or a text (an
// inventory item, which may be marked equipped).
recordkit::CellChoices Choices(const EditorState& state, const Field& field);

// A control's tooltip: the field's name, the file offset of its bytes in record `number` and
// what it accepts, as "Level: 0x1B1F31, 0 to 255". Without an offset only name and values.
QString FieldTip(const EditorState& state, const RecordTable& table, const Field& field,
                 int number);

// The export of a table: its header, then a row for every record (or field) whose bytes lie
// inside the image. Header and rows take their cells from the same fields in the same order.
QStringList HeaderCells(const RecordTable& table);
std::vector<QStringList> TableRows(const EditorState& state, const RecordTable& table);
// Whether TableRow has a row for record (or field) `number`, without reading its cells.
bool HasRow(const EditorState& state, const RecordTable& table, int number);
// One row of TableRows: record `number`'s, or for a table with a row per field field `number`'s;
// nothing when its bytes do not lie inside the image.
std::optional<QStringList> TableRow(const EditorState& state, const RecordTable& table, int number);

} // namespace halvard::fields
