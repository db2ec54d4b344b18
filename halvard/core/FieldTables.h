#pragma once
// One table per kind of record, declared on the record engine (recordkit/FieldTable.h): every
// field the editors show, in the order the table export writes it, with where its bytes lie,
// how its stored value reads and what it accepts. The export's column headers and its cells,
// the import, the grid, the windows and the tooltips all read the same fields.
//
// HalvardEdit's own conversions, by their names:
//   "number"           decimal
//   "code"             the name of the first entry of the field's code list with the value
//   "position"         entry `value` of the field's name list
//   "inventory item"   an item byte: the item's name, " (Equipped)" when bit 7 is set
//   "monster spell"    the first spell with the code, else the list's last spell
//   "resistance"       the captions of the ticked resistance boxes
//   "other resistance" "Minor", "Major"
//   "equip classes"    the names of the classes the equip flags let use the item
//   "chance"           the caption of a counter or double attack option
//   "critical"         a critical attack option: its caption, and its damage for a chance kind
//   "weapon switch"    "Yes" when the byte holds the switch's "on" value
// Lists, by their names: "item types", "spells", "attributes", "move types", "spell types"
// (Data files), "classes", "items" (the name tables), "spell hero monster names", "store items"
// (Data/ItemCodes.txt), "stat growths".

#include "EditorState.h"

#include <ByteSource.h>
#include <FieldTable.h>
#include <Table.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace halvard {

// The open image as the engine reads it; writes go through WriteImage, so that undo and the
// changed-on-disk check see them. Without a writable image every write is refused.
class ImageSource : public recordkit::ByteSource {
public:
    ImageSource(const RomImage& image, RomImage* writable) : image(image), writable(writable) {}
    qint64 size() const override { return static_cast<qint64>(image.size()); }
    QByteArray read(qint64 offset, qint64 length) const override;
    bool write(qint64 offset, const QByteArray& bytes) override;

private:
    const RomImage& image;
    RomImage* writable;
};

// What HalvardEdit's fields are read against: the editor state, its image and lists. A text
// that still reads as the export wrote it with the names of `shownBefore` (the state before a
// renaming) keeps its value.
class ImageContext : public recordkit::Context {
public:
    explicit ImageContext(const EditorState& state, const EditorState* shownBefore = nullptr);
    // A context that writes into the state's image.
    explicit ImageContext(EditorState& state);

    const EditorState& state;
    const EditorState& before;

    const recordkit::ByteSource& bytes() const override { return source; }
    recordkit::ByteSource& bytes() override { return source; }
    const std::vector<recordkit::Entry>& entries(const QString& list) const override;
    const recordkit::Conversion* conversion(const QString& name) const override;
    QString entryText(const QString& list) const override;

private:
    ImageSource source;
    mutable std::vector<recordkit::Entry> listEntries;
};

// The state a locator, count or name of a declaration reads.
const EditorState& StateOf(const recordkit::Context& context);

namespace fields {

using recordkit::CellValue;
using recordkit::Columns;
using recordkit::Rows;
using Field = recordkit::Field;
using Place = recordkit::Place;
using RecordTable = recordkit::FieldTableDeclaration;

const RecordTable& Items();
const RecordTable& Spells();
const RecordTable& Classes();
const RecordTable& Monsters();
const RecordTable& StartData();
const RecordTable& LevelCaps();
const RecordTable& Specials();

// Every table above.
std::vector<const RecordTable*> AllTables();

// The export's file of a table: "items.csv".
QString FileName(const RecordTable& table);

// How many records the table has (a table with a row per field: its one record), where record
// `number` starts, and the name its row shows.
int RecordCount(const EditorState& state, const RecordTable& table);
std::optional<std::uint32_t> RecordStart(const EditorState& state, const RecordTable& table,
                                         int number);
QString RecordName(const EditorState& state, const RecordTable& table, int number);

// The table's field called `name`; throws std::logic_error when it has none (a misspelt name in
// the program, not in any file).
using recordkit::FieldNamed;

// The largest value a field takes, its reserve kept back.
std::uint32_t Highest(const Field& field);

// Where the field's first byte lies for record `number`; nothing when there is no such record or
// any byte the field reads or writes (or, for a field of the record, any byte of the record)
// lies outside the image.
std::optional<std::uint32_t> FieldOffset(const EditorState& state, const RecordTable& table,
                                         const Field& field, int number);

// The field's stored value; nothing where FieldOffset has none.
std::optional<std::uint32_t> ReadValue(const EditorState& state, const RecordTable& table,
                                       const Field& field, int number);

// Stores `value` in the field's bytes through WriteImage, leaving every other bit as it is.
// Returns false, writing nothing, where FieldOffset has no offset or the field does not accept
// the value (it lies outside minimum to maximum less reserve, or beyond the field's width).
bool WriteValue(EditorState& state, const RecordTable& table, const Field& field, int number,
                std::uint32_t value);

// A stored value as its cells read: as the editors show it, and as stored.
QString ValueText(const EditorState& state, const Field& field, std::uint32_t value);
QString RawText(const EditorState& state, const Field& field, std::uint32_t value);

// The check boxes a field is edited through, entry k saying whether box k is ticked for `value`:
// the eight boxes of kResistanceBoxes for a resistance, "Minor" and "Major" for the other
// resistance, the 32 class boxes for equip classes, and one box for the weapon switch or any
// other field (ticked for a value other than 0).
std::vector<bool> Ticks(const EditorState& state, const Field& field, std::uint32_t value);
// The value those boxes store when ticked as `ticks` says.
std::uint32_t TickedValue(const EditorState& state, const Field& field,
                          const std::vector<bool>& ticks);
// A cell read back, as the field's window takes what is typed or picked in it: the value to
// store, or why the cell is refused ("\"300\" is not a number from 0 to 255"). A number follows
// the typed-number rule (recordkit/NumberText.h); a code or a list entry is named as ValueText
// names it, or given by its number; ticked boxes are their captions separated by ";". A name
// that more than one entry bears is refused, asking for the number.
CellValue ValueFromText(const EditorState& state, const Field& field, const QString& text);

// A field of no table, for a value read as a field of its conversion reads it: an entry of
// `list` (a "code" or "position" field), or a number of one byte.
Field ListedField(const QString& conversion, const QString& list);

// A control's tooltip: the field's name, the file offset of its bytes in record `number` and
// what it accepts, as "Level: 0x1B1F31, 0 to 255". Without an offset only name and values.
QString FieldTip(const EditorState& state, const RecordTable& table, const Field& field,
                 int number);

// The export of a table: its header, then a row for every record (or field) whose bytes lie
// inside the image. Header and rows take their cells from the same fields in the same order.
QStringList HeaderCells(const RecordTable& table);
std::vector<QStringList> TableRows(const EditorState& state, const RecordTable& table);

} // namespace fields

} // namespace halvard
