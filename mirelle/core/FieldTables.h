#pragma once

// One field table per record kind: the weapons, armor, accessories and normal items, the
// characters, the enemies and the cartridge header. A field says where its bytes lie, how they
// are shown and what they accept. The frames bind their controls to these fields and the table
// export writes its columns from them, so a record's fields are listed here and nowhere else.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace mirelle {

class RomFile;
enum class ItemKind;

// Where record n of a field's table starts in the file.
using RecordStart = qint64 (*)(int record);

// Words and longs are little-endian; a text is `length` bytes, one character each.
enum class FieldWidth { Byte, Word, Long, Text };

enum class FieldEncoding {
    Number,   // decimal; signed where its range goes below 0
    Code,     // the entry of a list that the stored value stands for
    Flags,    // bit n is entry n of a list
    Name,     // a text, one Latin-1 character per byte
    Version,  // "1." and the stored number, as the header frame shows it
    Checksum, // the complement word, then the checksum word, in capital hexadecimal
};

// The lists that codes and flags come from. `Items` are the item names of the open ROM.
enum class EntryList {
    None,
    Items,
    Characters,
    Icons,
    StatBoosts,
    Statuses,
    Resistances,
    SramSizes,
    Regions,
    ItemFlags,
    Equip,
    Effects1,
    Effects2
};

// The entries of a fixed list: entry n stands for the code n (or bit n) except in the icon list
// (code 31 + n) and the status list (known codes only). None for the item list, which comes
// from the open ROM, and for the resistances, which their check boxes show.
const QStringList& ListEntries(EntryList list);

// One entry of a code's list and the code it stands for.
struct CodeEntry {
    QString text;
    int code;
};
// Every entry a code field's drop-down or check boxes can show, with its code: the item list
// (`itemNames`), the icons (codes 31 to 41), the 256 status entries, the nine resistance
// displays, and the fixed lists (entry n for the code n). Several entries may read alike.
std::vector<CodeEntry> CodeEntries(EntryList list, const QStringList& itemNames);

// What the export writes for a field: its shown value in a column named after the field; that
// and the stored number beside it in "<name> (raw)"; or the stored number alone.
enum class ExportColumns { Value, ValueAndRaw, RawOnly };

struct Field {
    const char* name; // as the export's column names it
    RecordStart start;
    int offset; // from the record's start
    FieldWidth width;
    int length; // bytes of a text, else the width's
    FieldEncoding encoding;
    EntryList list;
    qint64 minimum; // a number's range as shown
    qint64 maximum;
    ExportColumns columns;
    bool written; // false for a field that is shown only
};

// Records first to last of one kind, exported as one CSV file: each row starts with the record's
// number and name, then the fields' columns in the table's order.
struct RecordTable {
    QString fileName;
    QString numberColumn;
    int first;
    int last;
    QString (*recordName)(RomFile& rom, int record);
    std::vector<Field> fields;
};

const RecordTable& WeaponTable();
const RecordTable& ArmorTable();
const RecordTable& AccessoryTable();
const RecordTable& NormalItemTable();
const RecordTable& CharacterTable();
const RecordTable& EnemyTable();
// One record, without a record name; its export lists the fields as rows.
const RecordTable& HeaderTable();

// The table of items of `kind`; none for the separators.
const RecordTable* ItemTableOf(ItemKind kind);

// Every table, in the export's order.
std::vector<const RecordTable*> AllRecordTables();

// The field of that name; a name missing from the table is a programming error and ends the
// program.
const Field& FieldNamed(const RecordTable& table, const char* name);

qint64 FieldOffset(const Field& field, int record);
int FieldSize(const Field& field);

// One value per field of a table, in the table's order; a text field's value is 0.
using RecordValues = std::vector<qint64>;

// The number a field holds as it is shown: sign-extended where the field is signed.
qint64 ReadField(RomFile& rom, const Field& field, int record);
// Stores the value's low bytes, as many as the field is wide. Texts are not written here.
void WriteField(RomFile& rom, const Field& field, int record, qint64 value);

RecordValues ReadRecord(RomFile& rom, const RecordTable& table, int record);
// Writes every field that is not shown only, in the table's order.
void WriteRecord(RomFile& rom, const RecordTable& table, int record, const RecordValues& values);

// The field as the editors show it: a number, an entry of its list (empty where the list has
// none), the names of its set bits, or its text. `itemNames` give the item list's entries.
QString FieldValueText(RomFile& rom, const Field& field, int record, const QStringList& itemNames);
// The stored number behind the shown value (for a text, the text itself).
QString FieldRawText(RomFile& rom, const Field& field, int record);

// What a field accepts: "0 to 255", "an item of the list", ... or that it is shown only.
QString AcceptedText(const Field& field);
// "Level: 0x0C4702, 0 to 255": the field, where record `record`'s bytes lie and what it
// accepts; without a record, the name and what it accepts.
QString FieldToolTip(const Field& field, std::optional<int> record);

} // namespace mirelle
