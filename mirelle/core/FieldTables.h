#pragma once

// One field table per record kind: the weapons, armor, accessories and normal items, the
// characters, the enemies and the cartridge header, declared on the record engine. A field says
// where its bytes lie, how they are shown and what they accept. The frames bind their controls
// to these fields by name, and the export, the import, the compare and the grid take the tables
// through the engine, so a record's fields are listed here and nowhere else.
//
// Words and longs are low byte first. Mirelle's own conversions beside the engine's: "icon",
// "resistance", "checkbox" (a byte a check box shows that may show grey), "version" and
// "checksum". Its lists: "items" (the open ROM's item names), "characters", "icons",
// "statboosts", "statuses", "resistances", "sramsizes", "regions", "itemflags", "equip",
// "effects1" and "effects2".

#include <ByteSource.h>
#include <FieldTable.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace mirelle {

class RomFile;
enum class ItemKind;

using Field = recordkit::Field;
using RecordTable = recordkit::FieldTableDeclaration;

// The ROM's bytes as the engine reads and writes them: every write goes through
// RomFile::WriteBytes, so that its identity checks, journal and steps hold for it.
class RomSource : public recordkit::ByteSource {
public:
    explicit RomSource(RomFile& rom) : rom(rom) {}
    qint64 size() const override;
    QByteArray read(qint64 offset, qint64 length) const override;
    bool write(qint64 offset, const QByteArray& bytes) override;

private:
    RomFile& rom;
    // Asking the file for its size asks the file system; a ROM keeps its size while it is open
    // (it is edited in place), so it is asked once for each file opened.
    mutable quint64 sizeOfOpen = 0;
    mutable qint64 knownSize = 0;
};

// What the engine asks of Mirelle: the open ROM, its lists and its own conversions. The item
// list is decoded again only when the name table's bytes differ from those it was decoded from
// (a patch applied or undone may change them).
class RomContext : public recordkit::Context {
public:
    explicit RomContext(RomFile& rom) : rom(rom), source(rom) {}
    const recordkit::ByteSource& bytes() const override { return source; }
    recordkit::ByteSource& bytes() override { return source; }
    const std::vector<recordkit::Entry>& entries(const QString& list) const override;
    const recordkit::Conversion* conversion(const QString& name) const override;
    QString entryText(const QString& list) const override;

    RomFile& rom;

private:
    RomSource source;
    mutable QByteArray itemNameBytes;
    mutable std::vector<recordkit::Entry> items;
};

// A context and every table over one ROM, in the export's order.
class RomTables {
public:
    explicit RomTables(RomFile& rom);
    RomContext& context() { return romContext; }
    const std::vector<std::unique_ptr<recordkit::FieldTable>>& tables() const { return all; }
    const recordkit::FieldTable& of(const RecordTable& table) const;
    recordkit::FieldTable& of(const RecordTable& table);
    std::vector<const recordkit::Table*> tableList() const;

private:
    RomContext romContext;
    std::vector<std::unique_ptr<recordkit::FieldTable>> all;
};

// Every exported table of the ROM, in the export's order, for the grid. Each holds its own
// context over `rom`, which must outlive them.
std::vector<std::unique_ptr<recordkit::Table>> GridTables(RomFile& rom);

// The entry texts of a fixed list, entry n for the code n (the icons: code 31 + n); none for
// the items, which come from the open ROM, and for the resistances, which their check boxes
// show.
const QStringList& ListEntries(const QString& list);

const RecordTable& WeaponTable();
const RecordTable& ArmorTable();
const RecordTable& AccessoryTable();
const RecordTable& NormalItemTable();
const RecordTable& CharacterTable();
const RecordTable& EnemyTable();
// One record, its export a row per field.
const RecordTable& HeaderTable();

// The table of items of `kind`; none for the separators.
const RecordTable* ItemTableOf(ItemKind kind);

// Every table, in the export's order.
std::vector<const RecordTable*> AllRecordTables();

// The numbers of the table's records, first to last; the header's one record is 0.
std::vector<int> RecordNumbers(const RecordTable& table);

// The table that declares the field.
const RecordTable& TableOf(const Field& field);

// The field of that name; throws std::logic_error for a name the table does not have.
using recordkit::FieldNamed;

// Where the field of record `record` starts in the file.
qint64 FieldOffset(const Field& field, int record);

// One value per field of a table, in the table's order; a text field's value is 0.
using RecordValues = std::vector<qint64>;

// The number a field holds as it is shown: sign-extended where the field is signed.
qint64 ReadField(RomFile& rom, const Field& field, int record);
// Stores the value's low bytes, as many as the field is wide. Texts are not written here.
void WriteField(RomFile& rom, const Field& field, int record, qint64 value);

RecordValues ReadRecord(RomFile& rom, const RecordTable& table, int record);
// Writes every field that is not shown only, in the table's order.
void WriteRecord(RomFile& rom, const RecordTable& table, int record, const RecordValues& values);

// The field as the editors show it, and its stored number (for a text, the text itself).
QString FieldValueText(RomFile& rom, const Field& field, int record);
QString FieldRawText(RomFile& rom, const Field& field, int record);

// "Level: 0x0C4702, 0 to 255": the field, where record `record`'s bytes lie in the ROM and what
// it accepts; without a record (no ROM is open yet), the name and what it accepts.
QString FieldToolTip(RomFile& rom, const Field& field, int record);
QString FieldToolTip(const Field& field);

} // namespace mirelle
