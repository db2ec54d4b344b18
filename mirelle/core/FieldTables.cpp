#include "FieldTables.h"

#include "CharacterRecord.h"
#include "EnemyRecord.h"
#include "ItemEntryTexts.h"
#include "ItemRecords.h"
#include "ItemResistance.h"
#include "ItemTable.h"
#include "RomFile.h"
#include "RomHeader.h"
#include "RomLayout.h"

#include <Offsets.h>

#include <QByteArray>

namespace mirelle {

namespace {

using enum FieldWidth;

int WidthBytes(FieldWidth width) {
    switch (width) {
    case Byte:
        return 1;
    case Word:
        return 2;
    case Long:
        return 4;
    case Text:
        break;
    }
    return 0;
}

// A number as wide as `width`, unsigned (0 to 255, 0 to 65535...).
Field Number(const char* name, RecordStart start, int offset, FieldWidth width = Byte) {
    const int bits = 8 * WidthBytes(width);
    return {name,
            start,
            offset,
            width,
            WidthBytes(width),
            FieldEncoding::Number,
            EntryList::None,
            0,
            (qint64{1} << bits) - 1,
            ExportColumns::Value,
            true};
}

// A number as wide as `width` in two's complement (-128 to 127, -32768 to 32767...).
Field SignedNumber(const char* name, RecordStart start, int offset, FieldWidth width) {
    Field field = Number(name, start, offset, width);
    const qint64 half = qint64{1} << (8 * WidthBytes(width) - 1);
    field.minimum = -half;
    field.maximum = half - 1;
    return field;
}

// A byte standing for an entry of `list`; the export shows the entry and the byte.
Field Code(const char* name, RecordStart start, int offset, EntryList list) {
    Field field = Number(name, start, offset);
    field.encoding = FieldEncoding::Code;
    field.list = list;
    field.columns = ExportColumns::ValueAndRaw;
    return field;
}

// A byte whose bit n is entry n of `list`; the export shows the set bits' entries and the byte.
Field Flags(const char* name, RecordStart start, int offset, EntryList list) {
    Field field = Code(name, start, offset, list);
    field.encoding = FieldEncoding::Flags;
    return field;
}

Field ShownOnly(Field field) {
    field.written = false;
    return field;
}

// A byte the editor shows through a control of its own (a check box that can show grey), whose
// export gives the stored number.
Field RawOnly(Field field) {
    field.columns = ExportColumns::RawOnly;
    return field;
}

QString CharacterName(RomFile&, int character) {
    return CharacterNames().value(character);
}

// The fields every item kind has: its icon (byte 0 of its name) and its secondary flags.
std::vector<Field> ItemFieldsFrom(RecordStart secondary, std::vector<Field> more) {
    std::vector<Field> fields{Code("Icon", ItemNameOffset, 0, EntryList::Icons),
                              Flags("Flags", secondary, 0, EntryList::ItemFlags)};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// The price, equip mask, stat boost and resistance of the 6-byte secondary record.
std::vector<Field> WideSecondaryFields() {
    return {Number("Price", WideSecondaryOffset, 1, Word),
            Flags("Equip", WideSecondaryOffset, 3, EntryList::Equip),
            Code("Stat boost", WideSecondaryOffset, 4, EntryList::StatBoosts),
            Code("Resistance", WideSecondaryOffset, 5, EntryList::Resistances)};
}

std::vector<Field> Joined(std::vector<Field> first, const std::vector<Field>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The resistance displays in the order of ResistanceDisplay.
const char* const kResistanceDisplays[] = {"None",       "Fire 50%",  "Fire 80%",
                                           "Water 50%",  "Water 80%", "Shadow 50%",
                                           "Shadow 80%", "Bolt 50%",  "Bolt 80%"};

// The resistance byte as its check boxes show it: bytes without a display show no element.
QString ResistanceText(quint8 value) {
    const std::optional<ResistanceDisplay> display = DisplayForByte(value);
    return QString::fromLatin1(kResistanceDisplays[display ? static_cast<int>(*display) : 0]);
}

QString CodeText(EntryList list, quint8 code, const QStringList& itemNames) {
    switch (list) {
    case EntryList::Items:
        return itemNames.value(code);
    case EntryList::Icons:
        return ListEntries(list).value(IconEntryForCode(code));
    case EntryList::Statuses:
        return StatusText(code);
    case EntryList::Resistances:
        return ResistanceText(code);
    default:
        return ListEntries(list).value(code);
    }
}

const char* ListAccepts(EntryList list) {
    switch (list) {
    case EntryList::Items:
        return "an item of the list";
    case EntryList::Characters:
        return "a character of the list";
    case EntryList::Icons:
        return "an icon of the list";
    case EntryList::StatBoosts:
        return "an entry of the stat boost list";
    case EntryList::Statuses:
        return "a status of the list";
    case EntryList::Resistances:
        return "one element at 50% or 80%, or none";
    case EntryList::SramSizes:
        return "an SRAM size of the list";
    case EntryList::Regions:
        return "a ROM format of the list";
    case EntryList::ItemFlags:
    case EntryList::Equip:
    case EntryList::Effects1:
    case EntryList::Effects2:
        return "any of its 8 flags";
    case EntryList::None:
        break;
    }
    return "";
}

// The stored bytes as one unsigned number.
quint32 ReadStored(RomFile& rom, const Field& field, int record) {
    const qint64 offset = FieldOffset(field, record);
    switch (field.width) {
    case Byte:
        return rom.ReadByte(offset);
    case Word:
        return rom.ReadWord(offset);
    case Long:
        return static_cast<quint32>(rom.ReadLong(offset));
    case Text:
        break;
    }
    return 0;
}

} // namespace

const QStringList& ListEntries(EntryList list) {
    static const QStringList none;
    static const QStringList characters = CharacterNames();
    static const QStringList icons = IconEntries();
    static const QStringList statBoosts = StatBoostEntries();
    static const QStringList statuses = StatusEntries();
    static const QStringList sramSizes = SramSizeEntries();
    static const QStringList regions = RegionEntries();
    static const QStringList itemFlags = SecondaryFlagEntries();
    static const QStringList equip = EquipEntries();
    static const QStringList effects1 = Effects1Entries();
    static const QStringList effects2 = Effects2Entries();
    switch (list) {
    case EntryList::Characters:
        return characters;
    case EntryList::Icons:
        return icons;
    case EntryList::StatBoosts:
        return statBoosts;
    case EntryList::Statuses:
        return statuses;
    case EntryList::SramSizes:
        return sramSizes;
    case EntryList::Regions:
        return regions;
    case EntryList::ItemFlags:
        return itemFlags;
    case EntryList::Equip:
        return equip;
    case EntryList::Effects1:
        return effects1;
    case EntryList::Effects2:
        return effects2;
    case EntryList::None:
    case EntryList::Items:
    case EntryList::Resistances:
        break;
    }
    return none;
}

std::vector<CodeEntry> CodeEntries(EntryList list, const QStringList& itemNames) {
    std::vector<CodeEntry> entries;
    switch (list) {
    case EntryList::Items:
        for (int code = 0; code < itemNames.size(); ++code)
            entries.push_back({itemNames[code], code});
        break;
    case EntryList::Icons:
        for (int entry = 0; entry < IconEntryCount; ++entry)
            entries.push_back({ListEntries(list)[entry], FirstIconCode + entry});
        break;
    case EntryList::Statuses:
        for (int code = 0; code <= 0xFF; ++code)
            entries.push_back({StatusText(static_cast<quint8>(code)), code});
        break;
    case EntryList::Resistances:
        for (int display = 0; display <= static_cast<int>(ResistanceDisplay::Bolt80); ++display)
            entries.push_back({QString::fromLatin1(kResistanceDisplays[display]),
                               LookOf(static_cast<ResistanceDisplay>(display)).holder});
        break;
    default:
        for (int code = 0; code < ListEntries(list).size(); ++code)
            entries.push_back({ListEntries(list)[code], code});
        break;
    }
    return entries;
}

const RecordTable& WeaponTable() {
    static const RecordTable table{
        QStringLiteral("items-weapons.csv"),
        QStringLiteral("Item"),
        0,
        85,
        ReadItemName,
        ItemFieldsFrom(WideSecondaryOffset,
                       Joined(
                           {
                               Number("Attack", WeaponRecordOffset, 0),
                               ShownOnly(Number("Unknown", WeaponRecordOffset, 1)),
                               Number("Critical", WeaponRecordOffset, 2),
                               Code("Status", WeaponRecordOffset, 3, EntryList::Statuses),
                               RawOnly(Number("Inflicts status", WeaponRecordOffset, 4)),
                           },
                           WideSecondaryFields()))};
    return table;
}

const RecordTable& ArmorTable() {
    static const RecordTable table{
        QStringLiteral("items-armor.csv"),
        QStringLiteral("Item"),
        87,
        147,
        ReadItemName,
        ItemFieldsFrom(WideSecondaryOffset,
                       Joined(
                           {
                               Number("Defense", ArmorRecordOffset, 0),
                               Code("Status", ArmorRecordOffset, 1, EntryList::Statuses),
                               RawOnly(Number("Inflicts status", ArmorRecordOffset, 2)),
                           },
                           WideSecondaryFields()))};
    return table;
}

const RecordTable& AccessoryTable() {
    static const RecordTable table{
        QStringLiteral("items-accessories.csv"),
        QStringLiteral("Item"),
        149,
        187,
        ReadItemName,
        ItemFieldsFrom(AccessorySecondaryOffset,
                       {
                           Flags("Effects 1", AccessoryRecordOffset, 0, EntryList::Effects1),
                           Flags("Effects 2", AccessoryRecordOffset, 1, EntryList::Effects2),
                           Number("Effect value", AccessoryRecordOffset, 3),
                           Flags("Equip", AccessorySecondaryOffset, 3, EntryList::Equip),
                           Code("Stat boost", AccessoryRecordOffset, 2, EntryList::StatBoosts),
                       })};
    return table;
}

const RecordTable& NormalItemTable() {
    static const RecordTable table{
        QStringLiteral("items-normal.csv"),
        QStringLiteral("Item"),
        189,
        240,
        ReadItemName,
        ItemFieldsFrom(NormalSecondaryOffset, {Number("Price", NormalSecondaryOffset, 1, Word)})};
    return table;
}

const RecordTable& CharacterTable() {
    const RecordStart c = CharacterRecordOffset;
    static const RecordTable table{
        QStringLiteral("characters.csv"),
        QStringLiteral("Character"),
        0,
        layout::kCharacterCount - 1,
        CharacterName,
        {
            Code("Portrait", c, 0x00, EntryList::Characters),
            SignedNumber("HP", c, 0x03, Word),
            SignedNumber("HP max", c, 0x05, Word),
            SignedNumber("MP", c, 0x07, Word),
            SignedNumber("MP max", c, 0x09, Word),
            Number("Power", c, 0x0B),
            Number("Stamina", c, 0x0C),
            Number("Speed", c, 0x0D),
            Number("Magic", c, 0x0E),
            Number("Hit", c, 0x0F),
            Number("Evade", c, 0x10),
            Number("Magic defense", c, 0x11),
            Number("Level", c, 0x12),
            Number("Experience", c, 0x13, Word),
            Code("Helmet", c, 0x27, EntryList::Items),
            Code("Armor", c, 0x28, EntryList::Items),
            Code("Weapon", c, 0x29, EntryList::Items),
            Code("Accessory", c, 0x2A, EntryList::Items),
            Number("Experience to next level", c, 0x2B, Word),
            // The tech points the game shows; the record keeps something else two bytes on.
            Number("Tech to next level", c, 0x2D, Word),
            ShownOnly(Number("Unknown 1", c, 0x01)),
            ShownOnly(Number("Unknown 2", c, 0x02)),
            ShownOnly(SignedNumber("Unknown 3", c, 0x17, Word)),
            ShownOnly(Number("Unknown 4", c, 0x32)),
            ShownOnly(SignedNumber("Unknown 5", c, 0x33, Long)),
            // The third byte of "Unknown 5" again, by itself.
            ShownOnly(Number("Unknown 6", c, 0x35)),
        }};
    return table;
}

const RecordTable& EnemyTable() {
    const RecordStart s = EnemyStatOffset;
    const RecordStart r = EnemyRewardOffset;
    static const RecordTable table{
        QStringLiteral("enemies.csv"),
        QStringLiteral("Enemy"),
        0,
        layout::kEnemyCount - 1,
        ReadEnemyName,
        {
            Number("HP", s, 0x00, Word),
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
            Number("Experience", r, 0x00, Word),
            Number("Gil", r, 0x02, Word),
            Code("Item dropped", r, 0x04, EntryList::Items),
            Code("Item charmed", r, 0x05, EntryList::Items),
            Number("Tech", r, 0x06),
            ShownOnly(Number("Unknown 3", EnemyUnknown3Offset, 0, Word)),
        },
    };
    return table;
}

namespace {

// The header is one record at the start of the file: its fields' offsets are file offsets.
qint64 FileStart(int) {
    return 0;
}

} // namespace

const RecordTable& HeaderTable() {
    static const RecordTable table = [] {
        Field name = Number("Internal name", FileStart, layout::kRomNameOffset);
        name.width = Text;
        name.length = layout::kRomNameLength;
        name.encoding = FieldEncoding::Name;
        Field version = Number("ROM version", FileStart, layout::kVersionOffset);
        version.encoding = FieldEncoding::Version;
        // Only "Update Checksum" writes the pair, computed from the whole file.
        Field checksum =
            ShownOnly(Number("Checksum", FileStart, layout::kChecksumComplementOffset, Long));
        checksum.encoding = FieldEncoding::Checksum;
        return RecordTable{
            QStringLiteral("header.csv"),
            QStringLiteral("Field"),
            0,
            0,
            nullptr,
            {
                name,
                Code("SRAM size", FileStart, layout::kSramSizeOffset, EntryList::SramSizes),
                Code("ROM format", FileStart, layout::kRegionOffset, EntryList::Regions),
                version,
                checksum,
            }};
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
    return nullptr;
}

std::vector<const RecordTable*> AllRecordTables() {
    return {&WeaponTable(),    &ArmorTable(), &AccessoryTable(), &NormalItemTable(),
            &CharacterTable(), &EnemyTable(), &HeaderTable()};
}

const Field& FieldNamed(const RecordTable& table, const char* name) {
    for (const Field& field : table.fields)
        if (qstrcmp(field.name, name) == 0)
            return field;
    qFatal("%s has no field \"%s\"", qPrintable(table.fileName), name);
}

qint64 FieldOffset(const Field& field, int record) {
    return field.start(record) + field.offset;
}

int FieldSize(const Field& field) {
    return field.length;
}

qint64 ReadField(RomFile& rom, const Field& field, int record) {
    const qint64 stored = ReadStored(rom, field, record);
    const qint64 range = qint64{1} << (8 * WidthBytes(field.width));
    return field.minimum < 0 && stored > field.maximum ? stored - range : stored;
}

void WriteField(RomFile& rom, const Field& field, int record, qint64 value) {
    const qint64 offset = FieldOffset(field, record);
    switch (field.width) {
    case Byte:
        rom.WriteByte(offset, static_cast<quint8>(value));
        break;
    case Word:
        rom.WriteWord(offset, static_cast<quint16>(value));
        break;
    case Long: {
        QByteArray bytes(4, '\0');
        for (int n = 0; n < 4; ++n)
            bytes[n] = static_cast<char>((value >> (8 * n)) & 0xFF);
        rom.WriteBytes(offset, bytes);
        break;
    }
    case Text:
        break;
    }
}

RecordValues ReadRecord(RomFile& rom, const RecordTable& table, int record) {
    RecordValues values;
    values.reserve(table.fields.size());
    for (const Field& field : table.fields)
        values.push_back(ReadField(rom, field, record));
    return values;
}

void WriteRecord(RomFile& rom, const RecordTable& table, int record, const RecordValues& values) {
    for (std::size_t n = 0; n < table.fields.size(); ++n)
        if (table.fields[n].written)
            WriteField(rom, table.fields[n], record, values.at(n));
}

QString FieldValueText(RomFile& rom, const Field& field, int record, const QStringList& itemNames) {
    const quint32 stored = ReadStored(rom, field, record);
    switch (field.encoding) {
    case FieldEncoding::Number:
        return QString::number(ReadField(rom, field, record));
    case FieldEncoding::Code:
        return CodeText(field.list, static_cast<quint8>(stored), itemNames);
    case FieldEncoding::Flags:
        return BitNames(ListEntries(field.list), static_cast<quint8>(stored));
    case FieldEncoding::Name:
        return rom.ReadFixedText(FieldOffset(field, record), field.length);
    case FieldEncoding::Version:
        return QStringLiteral("1.") + QString::number(stored);
    case FieldEncoding::Checksum:
        return ChecksumText(stored & 0xFFFF, stored >> 16);
    }
    return {};
}

QString FieldRawText(RomFile& rom, const Field& field, int record) {
    const quint32 stored = ReadStored(rom, field, record);
    switch (field.encoding) {
    case FieldEncoding::Name:
        return rom.ReadFixedText(FieldOffset(field, record), field.length);
    case FieldEncoding::Checksum:
        return QString::number(stored & 0xFFFF) + QLatin1Char(' ') + QString::number(stored >> 16);
    default:
        return QString::number(ReadField(rom, field, record));
    }
}

QString AcceptedText(const Field& field) {
    if (!field.written)
        return field.encoding == FieldEncoding::Checksum
                   ? QStringLiteral("written by \"Update Checksum\"")
                   : QStringLiteral("shown only");
    switch (field.encoding) {
    case FieldEncoding::Number:
    case FieldEncoding::Version:
        return QStringLiteral("%1 to %2").arg(field.minimum).arg(field.maximum);
    case FieldEncoding::Code:
    case FieldEncoding::Flags:
        return QLatin1String(ListAccepts(field.list));
    case FieldEncoding::Name:
        return QStringLiteral("up to %1 Latin-1 characters").arg(field.length);
    case FieldEncoding::Checksum:
        break;
    }
    return {};
}

QString FieldToolTip(const Field& field, std::optional<int> record) {
    const QString name = QLatin1String(field.name);
    if (!record)
        return name + QStringLiteral(": ") + AcceptedText(field);
    return QStringLiteral("%1: %2, %3")
        .arg(name, recordkit::HexOffset(FieldOffset(field, *record)), AcceptedText(field));
}

} // namespace mirelle
