// The compare's shared half: which differing bytes lie outside every field, as runs, and the rows
// `--compare` prints for them and for the fields.
#include <Compare.h>

#include <gtest/gtest.h>

#include <string>

namespace recordkit {
namespace {

// The runs as "first-last" offsets in hexadecimal, to read a failure at a glance.
std::string RunsText(const std::vector<ByteRange>& runs) {
    std::string text;
    for (const ByteRange& run : runs)
        text += QStringLiteral("%1-%2 ").arg(run.first, 0, 16).arg(run.last, 0, 16).toStdString();
    return text;
}

TEST(OtherByteRuns, DifferingBytesOutsideTheFieldsFormRuns) {
    const QByteArray a = QByteArray::fromHex("00 11 22 33 44 55 66 77 88 99");
    const struct Case {
        const char* what;
        QByteArray b;
        std::vector<std::pair<qint64, qint64>> fields; // first byte and count, each marked
        std::string runs;
    } cases[] = {
        {"the same bytes", a, {}, ""},
        {"neighbours join, a gap splits",
         QByteArray::fromHex("00 EE EE 33 EE 55 66 77 88 99"),
         {},
         "1-2 4-4 "},
        {"a field's bytes are no other bytes and split a run",
         QByteArray::fromHex("00 EE EE EE EE 55 66 77 88 99"),
         {{2, 2}},
         "1-1 4-4 "},
        {"a field past the end marks only the bytes there are",
         QByteArray::fromHex("00 11 22 33 44 55 66 77 EE EE"),
         {{8, 100}},
         ""},
        {"the longer file's tail differs", a + QByteArray::fromHex("99 AA"), {}, "a-b "},
        {"the shorter file's missing bytes differ too", a.left(7), {{0, 8}}, "8-9 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldBytes inField(std::max(a.size(), c.b.size()));
        for (const auto& [first, count] : c.fields)
            inField.mark(first, count);
        EXPECT_EQ(RunsText(OtherByteRuns(a, c.b, inField)), c.runs);
        EXPECT_EQ(RunsText(OtherByteRuns(c.b, a, inField)), c.runs) << "either way round";
    }
}

// Two images are mostly alike: differences on either side of a long equal stretch, the last
// shared byte and the longer file's tail are each found.
TEST(OtherByteRuns, DifferencesBesideLongEqualStretchesAreFound) {
    const QByteArray a(300, '\x11');
    QByteArray b = a;
    for (int at : {63, 64, 127, 128, 129, 200, 299})
        b[at] = '\x22';
    b += "xy";
    FieldBytes inField(b.size());
    inField.mark(200, 1);
    EXPECT_EQ(RunsText(OtherByteRuns(a, b, inField)), "3f-40 7f-81 12b-12d ");
    EXPECT_EQ(RunsText(OtherByteRuns(b, a, inField)), "3f-40 7f-81 12b-12d ");
}

TEST(DifferenceRows, FieldsThenRunsWithTheirOffsetsAndLengths) {
    Differences differences;
    differences.fields = {{"items", 3, "Silver Blade", "Value", "40", "4321"},
                          {"names", 0, "Items", "Name", "", "Longer Blade"}};
    differences.otherBytes = {{0x01F0A2, 0x01F0A5}, {0x1234567, 0x1234567}};
    std::vector<std::string> rows;
    for (const QStringList& row : DifferenceRows(differences))
        rows.push_back(row.join(u',').toStdString());
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Table,Record,Name,Field,Value in A,Value in B",
                        "items,3,Silver Blade,Value,40,4321", "names,0,Items,Name,,Longer Blade",
                        "other bytes,0x01F0A2-0x01F0A5,4", "other bytes,0x1234567-0x1234567,1"}));
    EXPECT_EQ(DifferenceRows({}).size(), 1u) << "the column names alone";
}

} // namespace
} // namespace recordkit
