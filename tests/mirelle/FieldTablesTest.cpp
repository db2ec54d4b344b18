// The field tables: every field reads back what its writer wrote and owns exactly its bytes, and
// the export's columns and cells both follow the table's fields.
#include "core/FieldTables.h"
#include "SfcRomBuilder.h"
#include "TestFiles.h"
#include "core/ItemTable.h"
#include "core/RomFile.h"
#include "core/RomHeader.h"
#include "core/RomLayout.h"
#include "core/TableExport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace mirelle {
namespace {

// The fixture image in a temporary file, open as the ROM.
class FieldTables : public ::testing::Test {
protected:
    void SetUp() override {
        static const QByteArray image = fixtures::BuildSfcRom();
        original = image;
        path = folder.Write(QStringLiteral("fields.sfc"), original);
        ASSERT_TRUE(rom.Open(path));
    }

    QByteArray File() {
        EXPECT_TRUE(rom.Flush());
        return fixtures::ReadFile(path);
    }

    // Puts the image's bytes back at [offset, offset + size), or everywhere.
    void Restore(qint64 offset = 0, qint64 size = -1) {
        ASSERT_TRUE(rom.WriteBytes(offset, original.mid(offset, size)));
        ASSERT_TRUE(rom.Flush());
    }

    testing::TempFolder folder;
    QByteArray original;
    QString path;
    RomFile rom;
};

QString Where(const RecordTable& table, const Field& field, int record) {
    return table.name + QStringLiteral(" record %1 ").arg(record) + field.name;
}

int First(const RecordTable& table) {
    return RecordNumbers(table).front();
}

int Last(const RecordTable& table) {
    return RecordNumbers(table).back();
}

// The file outside [offset, offset + size) is as it was.
bool SameOutside(const QByteArray& before, const QByteArray& after, qint64 offset, int size) {
    return before.size() == after.size() && before.left(offset) == after.left(offset) &&
           before.mid(offset + size) == after.mid(offset + size);
}

TEST_F(FieldTables, EveryWrittenFieldReadsBackItsValueAndChangesOnlyItsOwnBytes) {
    for (const RecordTable* table : AllRecordTables()) {
        for (int record : {First(*table), Last(*table)}) {
            for (const Field& field : table->fields) {
                if (!field.written || field.place.isText)
                    continue;
                SCOPED_TRACE(Where(*table, field, record).toStdString());
                const qint64 minimum = recordkit::LowestValue(field);
                const qint64 maximum = recordkit::HighestValue(field);
                for (qint64 value : {minimum, maximum, maximum / 3}) {
                    WriteField(rom, field, record, value);
                    EXPECT_EQ(ReadField(rom, field, record), value);
                }
                const qint64 offset = FieldOffset(field, record);
                EXPECT_TRUE(SameOutside(original, File(), offset, field.place.width));
                Restore(offset, field.place.width);
            }
        }
    }
}

// A record written with every value changed changes exactly the bytes of its written fields:
// never those of the fields that are only shown, nor the bytes between the fields.
TEST_F(FieldTables, ARecordWriterWritesItsWrittenFieldsAndNothingElse) {
    for (const RecordTable* table : AllRecordTables()) {
        const int record = Last(*table);
        SCOPED_TRACE(table->name.toStdString());
        RecordValues values = ReadRecord(rom, *table, record);
        std::set<qint64> owned;
        for (std::size_t n = 0; n < values.size(); ++n) {
            const Field& field = table->fields[n];
            const qint64 minimum = recordkit::LowestValue(field);
            const qint64 maximum = recordkit::HighestValue(field);
            values[n] = minimum + (values[n] - minimum + 1) % (maximum - minimum + 1);
            for (int b = 0; field.written && !field.place.isText && b < field.place.width; ++b)
                owned.insert(FieldOffset(field, record) + b);
        }
        WriteRecord(rom, *table, record, values);
        const QByteArray now = File();
        std::set<qint64> changed;
        for (qint64 n = 0; n < now.size(); ++n)
            if (now[n] != original[n])
                changed.insert(n);
        // A value one higher changes at least the lowest byte of each written number.
        EXPECT_TRUE(std::includes(owned.begin(), owned.end(), changed.begin(), changed.end()));
        for (std::size_t n = 0; n < values.size(); ++n) {
            const Field& field = table->fields[n];
            if (field.place.isText)
                continue;
            if (field.written)
                EXPECT_EQ(ReadField(rom, field, record), values[n]) << field.name.toStdString();
            else
                EXPECT_NE(ReadField(rom, field, record), values[n]) << field.name.toStdString();
        }
        Restore();
    }
}

// The cells of an export by file: rows as the export writes them.
std::map<QString, std::vector<QStringList>> Exported(RomFile& rom) {
    std::map<QString, std::vector<QStringList>> files;
    for (const ExportTable& table : ExportTables(rom))
        files[table.fileName] = table.rows;
    return files;
}

// The header's rows are its fields; every other table has a row per record and a column (or
// two) per field.
bool FieldsAreRows(const RecordTable& table) {
    return &table == &HeaderTable();
}

// Changing the bytes of one field changes that field's cell, and no cell of a field whose bytes
// were left alone: the headings and the cells of every table come from one list of fields.
TEST_F(FieldTables, AFieldsBytesChangeItsOwnCellsAndNoOthers) {
    const auto before = Exported(rom);
    for (const RecordTable* table : AllRecordTables()) {
        for (const Field& field : table->fields) {
            const int record = First(*table);
            SCOPED_TRACE(Where(*table, field, record).toStdString());
            const qint64 offset = FieldOffset(field, record);
            ASSERT_TRUE(rom.WriteByte(offset, rom.ReadByte(offset) + 1));
            const std::vector<QStringList>& was = before.at(table->name + QStringLiteral(".csv"));
            const std::vector<QStringList> now =
                Exported(rom).at(table->name + QStringLiteral(".csv"));
            ASSERT_EQ(now.size(), was.size());
            const QStringList& heading = now.front();
            // The cells that may change: those of every field, of any record, holding the byte.
            std::set<std::pair<int, QString>> mayChange;
            for (int r = First(*table); r <= Last(*table); ++r) {
                for (std::size_t g = 0; g < table->fields.size(); ++g) {
                    const Field& other = table->fields[g];
                    const qint64 start = FieldOffset(other, r);
                    if (offset < start || offset >= start + other.place.width)
                        continue;
                    const int row = FieldsAreRows(*table) ? int(g) + 1 : r - First(*table) + 1;
                    const QString name = other.name;
                    for (const QString& column :
                         FieldsAreRows(*table) ? QStringList{"Value", "Value (raw)"}
                                               : QStringList{name, name + QStringLiteral(" (raw)")})
                        mayChange.insert({row, column});
                }
            }
            std::set<std::pair<int, QString>> changed;
            for (std::size_t row = 1; row < now.size(); ++row)
                for (int column = 2; column < heading.size(); ++column)
                    if (now[row][column] != was[row][column])
                        changed.insert({int(row), heading[column]});
            EXPECT_TRUE(
                std::includes(mayChange.begin(), mayChange.end(), changed.begin(), changed.end()));
            // The stored number always shows the change; the shown value may not (a status
            // code without an entry shows the same filler as its neighbour).
            const QString own = field.name;
            const std::pair<int, QString> cell =
                FieldsAreRows(*table) ? std::pair{1 + int(&field - table->fields.data()),
                                                  QStringLiteral("Value (raw)")}
                                      : std::pair{1, field.columns == recordkit::Columns::Value
                                                         ? own
                                                         : own + QStringLiteral(" (raw)")};
            EXPECT_TRUE(changed.count(cell)) << cell.second.toStdString();
            const int column = FieldsAreRows(*table) ? 3 : heading.indexOf(cell.second);
            EXPECT_EQ(now[cell.first][column], FieldRawText(rom, field, record));
            Restore(offset, 1);
        }
    }
}

// Each item table covers exactly the items of its kind, and the header table reads what the
// header's reader reads, over bytes that differ from field to field.
TEST_F(FieldTables, ItemTablesCoverTheirKindAndTheHeaderTableReadsTheHeader) {
    for (int item = 0; item < layout::kItemCount; ++item) {
        const RecordTable* table = ItemTableOf(ItemKindOf(item));
        if (table) {
            EXPECT_GE(item, First(*table));
            EXPECT_LE(item, Last(*table));
        }
        for (const RecordTable* other :
             {&WeaponTable(), &ArmorTable(), &AccessoryTable(), &NormalItemTable()}) {
            if (item >= First(*other) && item <= Last(*other)) {
                EXPECT_EQ(table, other) << item;
            }
        }
    }

    ASSERT_TRUE(rom.WriteBytes(0xFFC0 + 0x18, QByteArray::fromHex("0502AA03000FFFF0")));
    const HeaderFields header = ReadHeader(rom);
    const auto h = [&](const char* field) {
        return ReadField(rom, FieldNamed(HeaderTable(), field), 0);
    };
    EXPECT_EQ(FieldValueText(rom, FieldNamed(HeaderTable(), "Internal name"), 0),
              QString::fromLatin1(header.name));
    EXPECT_EQ(h("SRAM size"), header.sramSize);
    EXPECT_EQ(h("ROM format"), header.region);
    EXPECT_EQ(h("ROM version"), header.version);
    EXPECT_EQ(h("Checksum"), header.checksumComplement + (qint64{header.checksum} << 16));
}

TEST(FieldTablesText, ToolTipsNameTheFieldTheShownRecordsOffsetAndWhatItAccepts) {
    const struct {
        const RecordTable& table;
        const char* field;
        std::optional<int> record;
        const char* tip;
    } cases[] = {
        {EnemyTable(), "Level", 0, "Level: 0x0C4702, 0 to 255"},
        {EnemyTable(), "Gil", 250, "Gil: 0x0C64D8, 0 to 65535"},
        {EnemyTable(), "Item dropped", 1, "Item dropped: 0x0C5E0B, an item of the list"},
        {EnemyTable(), "Unknown 3", 0, "Unknown 3: 0x0C5E70, shown only"},
        {EnemyTable(), "HP", std::nullopt, "HP: 0 to 65535"},
        {CharacterTable(), "HP", 6, "HP: 0x0C01E3, -32768 to 32767"},
        {CharacterTable(), "Unknown 5", 0, "Unknown 5: 0x0C0033, shown only"},
        {WeaponTable(), "Price", 3, "Price: 0x0C06B7, 0 to 65535"},
        {AccessoryTable(), "Equip", 149, "Equip: 0x0C0A23, any of its 8 flags"},
        {HeaderTable(), "Checksum", 0, "Checksum: 0x00FFDC, written by \"Update Checksum\""},
        {HeaderTable(), "Internal name", 0, "Internal name: 0x00FFC0, up to 21 Latin-1 characters"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldToolTip(FieldNamed(c.table, c.field), c.record), QLatin1String(c.tip));
}

} // namespace
} // namespace mirelle
