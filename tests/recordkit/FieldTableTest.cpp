/*
 * Checks how a table declaration turns into reads, writes and rows over a handful of bytes. A test
 * builds a declaration and a context holding the bytes, then a FieldTable over the two.
 * writeValue() changes the context's bytes at once, while plan(), planRow() and planRecord() give
 * back the writes a typed cell would need, or a refusal, and leave the bytes alone. Row and record
 * number are separate counts, which one test keeps apart by placing a record outside the bytes.
 */
#include "RecordFixture.h"

#include <Offsets.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace recordkit_test {
namespace {

// Takes ints so that bytes above 0x7F can be listed plainly; in a list of char, 0xEE would be a
// narrowing error where char is signed.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

// One record at offset 1 of a 6-byte file, holding just the field under test.
FieldTableDeclaration OneField(const Field& field) {
    FieldTableDeclaration table;
    table.name = QStringLiteral("one");
    table.numberColumn = QStringLiteral("N");
    table.recordSize = 5;
    table.count = [](const Context&) { return 1; };
    // A place's offset counts from here: offset 0 is file byte 1 and offset 4 is byte 5, the last
    // one. A read that left out the record's start would give 0xEE from byte 0.
    table.locate = [](const Context&, int) -> std::optional<qint64> { return 1; };
    table.fields = {field};
    return table;
}

struct PlaceCase {
    const char* what;
    Place place;
    qint64 read;      // the value the starting bytes hold
    qint64 written;   // the value then written
    QByteArray after; // the whole file after the write
};

// The six bytes all differ, so a wrong offset or byte order shows in the value read. The last has
// its top bit set, for the signed cases.
const QByteArray kStart = Bytes({0xEE, 0x12, 0x34, 0x56, 0x78, 0xF0});

// A mask of 0 stands for no mask: the whole width is the value.
Place MakePlace(qint64 offset, int width, ByteOrder order = ByteOrder::HighFirst,
                std::uint32_t mask = 0, bool isSigned = false) {
    Place place;
    place.offset = offset;
    place.width = width;
    place.order = order;
    place.mask = mask;
    place.isSigned = isSigned;
    return place;
}

TEST(FieldPlaces, ReadAndWriteEveryKindOfPlace) {
    // The twin's offset also counts from the record, so 3 is file byte 4. Writing 0x99 changes
    // bytes 1 and 4, while reading takes byte 1 alone: it gives 0x12 although byte 4 holds 0x78.
    Place twin = MakePlace(0, 1);
    twin.twin = 3;
    // In the masked word, 0x9A moves up four bits to 0x9A0 and joins the bits outside the mask,
    // 0x5634 & 0xF00F = 0x5004. That makes 0x59A4, stored low byte first as A4 59. The signed word
    // reads the bytes 78 F0 as 0xF078, which is 61560, and less 65536 that is -3976.
    const PlaceCase cases[] = {
        {"byte", MakePlace(0, 1), 0x12, 0xAB, Bytes({0xEE, 0xAB, 0x34, 0x56, 0x78, 0xF0})},
        {"high-first word", MakePlace(1, 2), 0x3456, 0x0102,
         Bytes({0xEE, 0x12, 0x01, 0x02, 0x78, 0xF0})},
        {"low-first word", MakePlace(1, 2, ByteOrder::LowFirst), 0x5634, 0x0102,
         Bytes({0xEE, 0x12, 0x02, 0x01, 0x78, 0xF0})},
        {"high-first 3 bytes", MakePlace(0, 3), 0x123456, 0xA0B0C0,
         Bytes({0xEE, 0xA0, 0xB0, 0xC0, 0x78, 0xF0})},
        {"low-first long", MakePlace(0, 4, ByteOrder::LowFirst), 0x78563412, 0xCAFEF00D,
         Bytes({0xEE, 0x0D, 0xF0, 0xFE, 0xCA, 0xF0})},
        // Bits 4 to 6 of 0x56 (0101 0110) hold 5; 2 goes in, every other bit stays.
        {"mask", MakePlace(2, 1, ByteOrder::HighFirst, 0x70), 5, 2,
         Bytes({0xEE, 0x12, 0x34, 0x26, 0x78, 0xF0})},
        // A mask across the bytes of a low-first word: 0x5634 & 0x0FF0 is 0x630.
        {"mask of a word", MakePlace(1, 2, ByteOrder::LowFirst, 0x0FF0), 0x63, 0x9A,
         Bytes({0xEE, 0x12, 0xA4, 0x59, 0x78, 0xF0})},
        {"signed byte", MakePlace(4, 1, ByteOrder::HighFirst, 0, true), -16, -2,
         Bytes({0xEE, 0x12, 0x34, 0x56, 0x78, 0xFE})},
        {"signed low-first word", MakePlace(3, 2, ByteOrder::LowFirst, 0, true), -3976, -32768,
         Bytes({0xEE, 0x12, 0x34, 0x56, 0x00, 0x80})},
        // Four signed bits of 0x78: 1000 is -8.
        {"signed mask", MakePlace(3, 1, ByteOrder::HighFirst, 0x0F, true), -8, 7,
         Bytes({0xEE, 0x12, 0x34, 0x56, 0x77, 0xF0})},
        {"twin", twin, 0x12, 0x99, Bytes({0xEE, 0x99, 0x34, 0x56, 0x99, 0xF0})},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Field field;
        field.name = QStringLiteral("F");
        field.place = c.place;
        // A new context for each case, since writeValue() changes its bytes and the next case
        // expects kStart.
        GameContext context(kStart);
        const FieldTableDeclaration declaration = OneField(field);
        FieldTable table(declaration, context);
        const Field& declared = declaration.fields.front();
        EXPECT_EQ(table.readValue(declared, 0), c.read);
        EXPECT_TRUE(table.writeValue(declared, 0, c.written));
        EXPECT_EQ(context.data(), c.after);
        EXPECT_EQ(table.readValue(declared, 0), c.written);
    }
}

TEST(FieldPlaces, RefusedWritesLeaveEveryByte) {
    Field level = NumberField(QStringLiteral("Level"), 0);
    // The upper limit is the second number less the third, 50 - 2, so 49 is the first value
    // refused.
    level.accepts = {1, 50, 2};                                   // 1 to 48
    Field outside = NumberField(QStringLiteral("Outside"), 4, 2); // bytes 5 and 6 of 6
    GameContext context(kStart);
    FieldTableDeclaration declaration = OneField(level);
    declaration.fields.push_back(outside);
    FieldTable table(declaration, context);
    const Field& declaredLevel = declaration.fields[0];
    EXPECT_FALSE(table.writeValue(declaredLevel, 0, 49));
    EXPECT_FALSE(table.writeValue(declaredLevel, 0, 0));
    EXPECT_FALSE(table.writeValue(declaredLevel, 1, 5)); // no record 1
    // 5 fits two bytes, so it is the place that is refused. Byte 5 exists and byte 6 does not, and
    // half a value must not end up in byte 5.
    EXPECT_FALSE(table.writeValue(declaration.fields[1], 0, 5));
    EXPECT_EQ(table.readValue(declaration.fields[1], 0), std::nullopt);
    EXPECT_EQ(context.data(), kStart);
    EXPECT_TRUE(table.writeValue(declaredLevel, 0, 48));
}

TEST(FieldPlaces, TextPlaceReadsAndPlansPaddedLatin1) {
    Field name = NumberField(QStringLiteral("Title"), 0, 4);
    name.conversion = QStringLiteral("text");
    name.place.isText = true;
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and d is one. x and z are the bytes on either side of the title.
    GameContext context(QByteArray("xAb\xE9"
                                   "dz",
                                   6));
    const FieldTableDeclaration declaration = OneField(name);
    FieldTable table(declaration, context);
    EXPECT_EQ(table.valueText(declaration.fields[0], 0), QStringLiteral(u"Ab\u00E9d"));
    // A short text is padded with spaces to the width of 4, so that nothing of the old title stays
    // behind it.
    EXPECT_EQ(table.plan(0, 2, QStringLiteral("Qi")).writes,
              (std::vector<Write>{{1, QByteArray("Qi  ")}}));
    EXPECT_TRUE(table.plan(0, 2, QStringLiteral(u"Ab\u00E9d")).writes.empty());
    EXPECT_EQ(table.plan(0, 2, QStringLiteral("Qiiii")).refusal,
              QStringLiteral("\"Qiiii\" has more than 4 characters or one outside Latin-1"));
    EXPECT_EQ(table.plan(0, 2, QStringLiteral(u"Q\u0394")).refusal,
              QStringLiteral(u"\"Q\u0394\" has more than 4 characters or one outside Latin-1"));
    EXPECT_EQ(table.fieldTip(declaration.fields[0], 0),
              QStringLiteral("Title: 0x000001, up to 4 Latin-1 characters"));
}

// Monster 0 at 2: level 5, colour 4; monster 1 at 6: level 7, colour 9 (no entry); monster 2
// would end past the bytes.
const QByteArray kMonsters = Bytes({0, 0, 5, 4, 0, 1, 7, 9, 1, 0, 3});

TEST(FieldTableRows, ColumnsRowsAndPlacesFollowTheDeclaration) {
    GameContext context(kMonsters);
    const FieldTableDeclaration declaration = Monsters();
    FieldTable table(declaration, context);
    // Level, whose text is the stored number, has no raw column; Colour has both columns; Seen,
    // which is shown only, has just the raw one.
    EXPECT_EQ(table.columns(),
              (QStringList{"Monster", "Name", "Level", "Colour", "Colour (raw)", "Seen (raw)"}));
    ASSERT_EQ(table.rowCount(), 2);
    const std::vector<QStringList> rows = table.exportRows();
    ASSERT_EQ(rows.size(), 3u);
    // Seen is a high-first word: monster 0 has the bytes 0 and 1, which make 1, and monster 1 has
    // 1 and 0, which make 256.
    EXPECT_EQ(rows[1], (QStringList{"0", "Monster 0", "5", "Blue", "4", "1"}));
    EXPECT_EQ(rows[2], (QStringList{"1", "Monster 1", "7", "", "9", "256"}));
    EXPECT_EQ(table.rowOfNumber(QStringLiteral("1")), 1);
    EXPECT_EQ(table.rowOfNumber(QStringLiteral("2")), std::nullopt);

    const CellPlace colour = table.place(1, 3);
    EXPECT_EQ(colour.field, QStringLiteral("Colour"));
    EXPECT_EQ(colour.offset, 7);
    EXPECT_EQ(colour.raw, Bytes({9}));
    // The name is made from the record's number and has no bytes in the file, so there is no
    // offset to give.
    EXPECT_EQ(table.place(1, 1).offset, std::nullopt);

    const Field& level = FieldNamed(declaration, QStringLiteral("Level"));
    EXPECT_EQ(table.fieldTip(level, 1), QStringLiteral("Level: 0x000006, 0 to 99"));
    EXPECT_EQ(table.fieldTip(level, 2), QStringLiteral("Level: 0 to 99"));
    EXPECT_EQ(table.fieldTip(FieldNamed(declaration, QStringLiteral("Colour")), 0),
              QStringLiteral("Colour: 0x000003, a colour"));
    EXPECT_EQ(table.fieldTip(FieldNamed(declaration, QStringLiteral("Seen")), 0),
              QStringLiteral("Seen: 0x000004, shown only"));
}

// Record 1 lies outside the bytes, so row 1 shows record 2: the export's rows, a row planned
// at once and a record planned by its number all take the row's own record.
TEST(FieldTableRows, ARowPastARecordOutsideTheBytesIsTheRecordBehindIt) {
    FieldTableDeclaration declaration = Monsters();
    // Record 2 comes to lie at 2 + 2 * 2 = 6, where monster 1 is in the other tests, hence the 7
    // and 9 expected below.
    declaration.locate = [](const Context&, int number) -> std::optional<qint64> {
        return number == 1 ? 1000 : 2 + 2 * qint64{number}; // record 2 at 6
    };
    GameContext context(kMonsters);
    FieldTable table(declaration, context);
    EXPECT_EQ(table.rowRecords(), (std::vector<int>{0, 2}));
    const std::vector<QStringList> rows = table.exportRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (QStringList{"2", "Monster 2", "7", "", "9", "256"}));
    EXPECT_EQ(rows[2], table.row(1));

    const std::vector<int> columns{1, 2, 3};
    const QStringList texts{"2", "Other", "8", "Blue"};
    const std::vector<CellPlan> plans = table.planRow(1, columns, texts);
    ASSERT_EQ(plans.size(), columns.size());
    EXPECT_EQ(plans[0].refusal,
              QStringLiteral("names cannot be changed here (the record has \"Monster 2\")"));
    EXPECT_EQ(plans[1].writes, (std::vector<Write>{{6, Bytes({8})}}));
    EXPECT_EQ(plans[2].writes, (std::vector<Write>{{7, Bytes({4})}}));
    for (std::size_t k = 0; k < columns.size(); ++k) {
        // plan() takes the row, 1, and planRecord() the record number, 2. Swapped, they would ask
        // for a row that does not exist and a record outside the bytes.
        for (const CellPlan& one : {table.plan(1, columns[k], texts[columns[k]]),
                                    table.planRecord(2, columns[k], texts[columns[k]])}) {
            EXPECT_EQ(one.refusal, plans[k].refusal) << k;
            EXPECT_EQ(one.writes, plans[k].writes) << k;
        }
    }
    for (const CellPlan& none : table.planRow(2, columns, texts))
        EXPECT_EQ(none.refusal, QStringLiteral("the table has no row 2"));
}

TEST(FieldTableRows, ChoicesEditOnlyWrittenValueColumns) {
    GameContext context(kMonsters);
    const FieldTableDeclaration declaration = Monsters();
    FieldTable table(declaration, context);
    EXPECT_EQ(table.choices(0, 0).editor, CellEditor::ReadOnly);
    EXPECT_EQ(table.choices(0, 1).editor, CellEditor::ReadOnly);
    EXPECT_EQ(table.choices(0, 2).editor, CellEditor::Number);
    const CellChoices colour = table.choices(0, 3);
    EXPECT_EQ(colour.editor, CellEditor::List);
    // Both Green entries stay, in the list's order. Their index tells them apart; the text alone
    // does not, and plan() refuses it as naming 2 entries.
    EXPECT_EQ(colour.choices, (QStringList{"Red", "Green", "Blue", "Green"}));
    EXPECT_EQ(table.choices(0, 4).editor, CellEditor::ReadOnly); // raw beside the value
    EXPECT_EQ(table.choices(0, 5).editor, CellEditor::ReadOnly); // shown only
}

TEST(FieldTableRows, RowPerFieldTable) {
    FieldTableDeclaration declaration;
    declaration.name = QStringLiteral("header");
    declaration.numberColumn = QStringLiteral("Field");
    declaration.rows = Rows::PerField;
    declaration.valueColumn = QStringLiteral("Value");
    // With a row per field, offsets count from the start of the file: Size is byte 2 and Colour
    // byte 3. Beyond, at byte 40 of 11, gets no row.
    declaration.fields = {
        NumberField(QStringLiteral("Size"), 2),
        ListField(QStringLiteral("Colour"), 3, QStringLiteral("code"), QStringLiteral("colours")),
        NumberField(QStringLiteral("Beyond"), 40)};
    GameContext context(kMonsters);
    FieldTable table(declaration, context);
    EXPECT_EQ(table.exportRows(),
              (std::vector<QStringList>{{"Field", "Name", "Value", "Value (raw)"},
                                        {"0", "Size", "5", "5"},
                                        {"1", "Colour", "Blue", "4"}}));
    EXPECT_EQ(table.plan(1, 1, QStringLiteral("Hue")).refusal,
              QStringLiteral("row 1 is the field \"Colour\"; fields cannot be renamed"));
    EXPECT_EQ(table.plan(1, 2, QStringLiteral("Red")).writes,
              (std::vector<Write>{{3, Bytes({1})}}));
}

TEST(FieldTablePlan, CellsAsExportedWriteNothingAndOthersAreCheckedAsTyped) {
    GameContext context(kMonsters);
    FieldTableDeclaration declaration = Monsters();
    declaration.nameRefusal = QStringLiteral("names are kept (the file has %1)");
    FieldTable table(declaration, context);
    struct Case {
        int row;
        int column;
        const char* text;
        QString refusal;
        std::vector<Write> writes;
    };
    // No refusal and no writes means the cell is taken as unchanged: " 5.4 " reads as 5, which is
    // what byte 2 holds. Monster 1 stores 9, a code without an entry, so both the empty text of
    // the export and "9" pass, while "3", equally without an entry but not the stored value, is
    // refused. The raw and shown-only columns likewise accept just what they already hold.
    const Case cases[] = {
        {0, 2, "5", {}, {}},
        {0, 2, " 5.4 ", {}, {}},
        {0, 2, "12", {}, {{2, Bytes({12})}}},
        {0, 2, "100", "\"100\" is not a number from 0 to 99", {}},
        {0, 3, "Blue", {}, {}},
        {0, 3, "Red", {}, {{3, Bytes({1})}}},
        {0, 3, "2", {}, {{3, Bytes({2})}}},
        {0,
         3,
         "Green",
         "\"Green\" names 2 entries of the list; give the number of the one meant",
         {}},
        {0, 3, "Pink", "\"Pink\" is not a colour", {}},
        // A stored code without an entry reads back as the export wrote it, or as its number.
        {1, 3, "", {}, {}},
        {1, 3, "9", {}, {}},
        {1, 3, "3", "\"3\" is not a colour", {}},
        {0, 4, "4", {}, {}},
        {0,
         4,
         "1",
         "\"1\": a \"(raw)\" column only shows the stored number; change the value "
         "beside it",
         {}},
        {0, 5, "1", {}, {}},
        {0, 5, "2", "\"2\" cannot be written: the field is shown only", {}},
        {0, 1, "Monster 0", {}, {}},
        {0, 1, "Dragon", "names are kept (the file has \"Monster 0\")", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CellPlan plan = table.plan(c.row, c.column, QString::fromUtf8(c.text));
        EXPECT_EQ(plan.refusal, c.refusal);
        EXPECT_EQ(plan.writes, c.writes);
    }
    // Planning accepted and refused cells alike has changed nothing; carrying out the writes is a
    // separate step.
    EXPECT_EQ(context.data(), kMonsters);
}

TEST(FieldTableDeclarations, MisspeltNamesAreProgrammingErrors) {
    FieldTableDeclaration declaration = Monsters();
    EXPECT_THROW(FieldNamed(declaration, QStringLiteral("Levle")), std::logic_error);
    declaration.fields[0].conversion = QStringLiteral("nonesuch");
    GameContext context(kMonsters);
    // The constructor itself rejects the unknown conversion, so the mistake comes out when the
    // table is built and not at the first cell that needs it.
    EXPECT_THROW(FieldTable(declaration, context), std::logic_error);
}

} // namespace
} // namespace recordkit_test
