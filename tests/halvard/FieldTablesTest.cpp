#include "core/FieldTables.h"
#include "core/OpenSave.h"
#include "core/TableExport.h"

#include "FixtureImage.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>

namespace halvard::fields {
namespace {

// One byte of the image and the bits of it a field owns.
using Footprint = std::map<std::uint32_t, std::uint8_t>;

EditorState OpenedFixture() {
    EditorState base;
    base.lists = fixture::ShippedLists();
    base.itemOffsets = base.lists.itemRecordOffsets;
    auto opened = StateForRawImage(base, fixture::BuildImage(), "game.bin", {});
    EXPECT_TRUE(opened);
    return opened ? *opened : base;
}

// The largest value the field takes: what its width holds, at most its accepted maximum.
std::uint32_t Limit(const Field& field) {
    const Place& place = field.place;
    std::uint32_t width = place.width == 4 ? 0xFFFFFFFF : (1u << (8 * place.width)) - 1;
    if (place.mask != 0)
        width = place.mask >> std::countr_zero(place.mask);
    return std::min<std::uint32_t>(
        width,
        static_cast<std::uint32_t>(field.accepts.maximum.value_or(width) - field.accepts.reserve));
}

// The bytes (and bits) a field of record `number` reads and writes, worked out from its place.
Footprint FootprintOf(const EditorState& state, const RecordTable& table, const Field& field,
                      int number) {
    const auto offset = FieldOffset(state, table, field, number);
    EXPECT_TRUE(offset) << field.name.toStdString();
    if (!offset)
        return {};
    const Place& place = field.place;
    Footprint bytes;
    for (int i = 0; i < place.width; ++i)
        bytes[*offset + static_cast<std::uint32_t>(i)] =
            place.mask != 0 ? static_cast<std::uint8_t>(place.mask) : 0xFF;
    if (place.twin)
        bytes[static_cast<std::uint32_t>(*offset - place.offset + *place.twin)] = 0xFF;
    return bytes;
}

bool Overlap(const Footprint& a, const Footprint& b) {
    for (const auto& [offset, mask] : a) {
        const auto other = b.find(offset);
        if (other != b.end() && (other->second & mask) != 0)
            return true;
    }
    return false;
}

// A value the field does not hold yet whose cell reads differently, where the field shows one.
std::uint32_t AnotherValue(const EditorState& state, const Field& field, std::uint32_t old) {
    const std::uint32_t limit = Limit(field);
    for (std::uint32_t flip : {0xA5A5A5A5u, 1u, 2u, 4u, 8u}) {
        const std::uint32_t value = (old ^ flip) & limit;
        if (value != old && (field.columns != Columns::Value ||
                             ValueText(state, field, value) != ValueText(state, field, old)))
            return value;
    }
    ADD_FAILURE() << field.name.toStdString();
    return old;
}

// The records each test writes to: the first and the last of every table.
std::vector<int> Samples(const EditorState& state, const RecordTable& table) {
    return {0, RecordCount(state, table) - 1};
}

TEST(FieldTablesTest, EveryFieldReadsBackWhatItsWriterWroteAndTouchesOnlyItsOwnBits) {
    EditorState state = OpenedFixture();
    for (const RecordTable* table : AllTables()) {
        for (const Field& field : table->fields) {
            for (int number : Samples(state, *table)) {
                SCOPED_TRACE(FileName(*table).toStdString() + " " + field.name.toStdString() +
                             " record " + std::to_string(number));
                const RomImage before = state.image;
                const std::uint32_t old = *ReadValue(state, *table, field, number);
                const std::uint32_t value = AnotherValue(state, field, old);
                ASSERT_TRUE(WriteValue(state, *table, field, number, value));
                EXPECT_EQ(ReadValue(state, *table, field, number), value);

                // Outside the field's own bits the whole image is as it was.
                RomImage expected = before;
                for (const auto& [offset, mask] : FootprintOf(state, *table, field, number)) {
                    expected[offset] = static_cast<std::uint8_t>((before[offset] & ~mask) |
                                                                 (state.image[offset] & mask));
                }
                ASSERT_TRUE(state.image == expected);
                // A value too wide for the field writes nothing.
                const RomImage written = state.image;
                if (Limit(field) < 0xFFFFFFFF) {
                    EXPECT_FALSE(WriteValue(state, *table, field, number, Limit(field) + 1));
                }
                EXPECT_FALSE(WriteValue(state, *table, field, RecordCount(state, *table), 0));
                EXPECT_TRUE(state.image == written);
                state.image = before;
            }
        }
    }
}

TEST(FieldTablesTest, FieldsLieWhereTheGameKeepsThem) {
    EditorState state = OpenedFixture();
    const std::uint32_t sprites = state.battleSpriteTableOffset + 270;
    const struct {
        const RecordTable& table;
        const char* field;
        int number;
        std::uint32_t offset;
    } cases[] = {
        {Items(), "Value", 5, state.itemOffsets.at(5) + 6},
        {Items(), "Equip", 5, state.itemOffsets.at(5)},
        {Spells(), "Type", 10, state.spellTableOffset + 10 * 8 + 3},
        {Classes(), "Critical attack", 3, state.classTableOffset + 3 * 5 + 4},
        {Monsters(), "Level", 7, state.monsterTableOffset + 7 * 56 + 11},
        {Monsters(), "HP", 7, state.monsterTableOffset + 7 * 56 + 12},
        {Monsters(), "Item 2", 7, state.monsterTableOffset + 7 * 56 + 35},
        {Monsters(), "Spell 4", 7, state.monsterTableOffset + 7 * 56 + 43},
        {Monsters(), "Gold", 7, 0xBECC + 14},
        {Monsters(), "Battle palette", 7, sprites + 15},
        {StartData(), "Item 4", 2, state.startDataOffset + 2 * 6 + 5},
        {LevelCaps(), "Promotion level", 0, 0x20DB7},
        {Specials(), "Basic spell", 0, 0x2114D},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldOffset(state, c.table, FieldNamed(c.table, c.field), c.number), c.offset)
            << c.field;
    }
    // The promotion level is written to both of its places.
    const Field& promotion = FieldNamed(LevelCaps(), "Promotion level");
    ASSERT_TRUE(WriteValue(state, LevelCaps(), promotion, 0, 77));
    EXPECT_EQ(state.image[0x20DB7], 77);
    EXPECT_EQ(state.image[0x210B9], 77);
    // A record cut off by the end of the image has no fields, and no row.
    state.image.resize(state.monsterTableOffset + 102 * 56 + 55);
    EXPECT_FALSE(FieldOffset(state, Monsters(), FieldNamed(Monsters(), "Level"), 102));
    EXPECT_TRUE(FieldOffset(state, Monsters(), FieldNamed(Monsters(), "Level"), 101));
    EXPECT_EQ(TableRows(state, Monsters()).back().front(), "101");
}

const ExportTable& Exported(const std::vector<ExportTable>& tables, const QString& fileName) {
    for (const ExportTable& table : tables) {
        if (table.fileName == fileName)
            return table;
    }
    ADD_FAILURE() << fileName.toStdString();
    return tables.front();
}

QString Cell(const ExportTable& table, const QStringList& row, const QString& column) {
    const qsizetype at = table.rows.front().indexOf(column);
    EXPECT_GE(at, 0) << column.toStdString();
    return row.value(at);
}

// The columns whose cells differ between two exports of one table.
QStringList ChangedColumns(const ExportTable& before, const ExportTable& after) {
    QStringList changed;
    EXPECT_EQ(before.rows.size(), after.rows.size());
    for (std::size_t r = 1; r < before.rows.size() && r < after.rows.size(); ++r) {
        for (qsizetype c = 0; c < before.rows[r].size(); ++c) {
            if (before.rows[r][c] != after.rows[r].value(c))
                changed.append(before.rows.front().value(c));
        }
    }
    return changed;
}

// The columns of `field`'s cells: the record's own, or the value columns of its row.
QStringList ColumnsOf(const RecordTable& table, const Field& field) {
    if (table.rows == Rows::PerField)
        return {table.valueColumn, table.valueColumn + QStringLiteral(" (raw)")};
    QStringList columns;
    if (field.columns != Columns::Raw)
        columns.append(field.name);
    if (field.columns != Columns::Value)
        columns.append(field.name + QStringLiteral(" (raw)"));
    return columns;
}

// Writing one field's bytes changes the export in that field's columns, and in no column of a
// field that does not share its bits: the header and the cells follow the same field order.
TEST(FieldTablesTest, TheExportShowsEachFieldUnderItsOwnColumns) {
    EditorState state = OpenedFixture();
    const std::vector<ExportTable> plain = ExportTables(state);
    for (const RecordTable* table : AllTables()) {
        const ExportTable& exported = Exported(plain, FileName(*table));
        EXPECT_EQ(exported.rows.front(), HeaderCells(*table));
        for (const QStringList& row : exported.rows)
            EXPECT_EQ(row.size(), exported.rows.front().size()) << FileName(*table).toStdString();

        for (std::size_t k = 0; k < table->fields.size(); ++k) {
            const Field& field = table->fields[k];
            const int number = RecordCount(state, *table) - 1;
            SCOPED_TRACE(FileName(*table).toStdString() + " " + field.name.toStdString());
            const RomImage before = state.image;
            const std::uint32_t value =
                AnotherValue(state, field, *ReadValue(state, *table, field, number));
            ASSERT_TRUE(WriteValue(state, *table, field, number, value));
            const std::vector<ExportTable> edited = ExportTables(state);
            const ExportTable& after = Exported(edited, FileName(*table));
            state.image = before;
            // The shown value and the stored number stand each under its own heading.
            const QStringList& row =
                table->rows == Rows::PerField ? after.rows.at(k + 1) : after.rows.back();
            const QStringList columns = ColumnsOf(*table, field);
            if (field.columns != Columns::Raw) {
                EXPECT_EQ(Cell(after, row, columns.front()), ValueText(state, field, value));
            }
            if (field.columns != Columns::Value) {
                EXPECT_EQ(Cell(after, row, columns.back()), RawText(state, field, value));
            }

            QStringList allowed =
                table->rows == Rows::PerField ? ColumnsOf(*table, field) : QStringList{};
            const Footprint own = FootprintOf(state, *table, field, number);
            for (const Field& other : table->fields) {
                if (table->rows == Rows::PerRecord &&
                    Overlap(own, FootprintOf(state, *table, other, number)))
                    allowed += ColumnsOf(*table, other);
            }
            if (table == &Spells())
                allowed.append(QStringLiteral("Name")); // a spell record is named by its code
            const QStringList changed = ChangedColumns(exported, after);
            bool ownChanged = false;
            for (const QString& column : changed) {
                EXPECT_TRUE(allowed.contains(column)) << column.toStdString();
                ownChanged = ownChanged || ColumnsOf(*table, field).contains(column);
            }
            EXPECT_TRUE(ownChanged);
            if (table->rows == Rows::PerField) {
                // Only the field's own row changes.
                for (std::size_t r = 1; r < exported.rows.size(); ++r) {
                    if (exported.rows[r] != after.rows[r]) {
                        EXPECT_EQ(exported.rows[r].front(), QString::number(k));
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace halvard::fields
