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

// The runs with where each was moved from: "first-last<-from".
std::string MovesText(const std::vector<ByteRange>& runs) {
    std::string text;
    for (const ByteRange& run : runs) {
        text += QStringLiteral("%1-%2").arg(run.first, 0, 16).arg(run.last, 0, 16).toStdString();
        if (run.movedFrom)
            text += QStringLiteral("<-%1").arg(*run.movedFrom, 0, 16).toStdString();
        text += ' ';
    }
    return text;
}

// Bytes of no pattern: no run of them recurs by chance.
QByteArray Varied(qsizetype size, unsigned seed) {
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// A table copied to another place of the second file is one moved run, even where some of its
// bytes happen to match what was there before and split the differing bytes; the place it came
// from may be anywhere, not only at a multiple of the index's window. Runs too short to say, or
// of one byte value, are plain differing bytes, and so is a table that the first file does not
// hold whole.
TEST(OtherByteRuns, ATableMovedWholeIsOneMovedRun) {
    const QByteArray a = Varied(4096, 7);
    const struct Case {
        const char* what;
        qint64 from, to, count;
        std::vector<qint64> alike; // offsets from `to` on where the table matches by chance
        std::string runs;
    } cases[] = {
        {"a table moved", 0x123, 0x800, 100, {}, "800-863<-123 "},
        {"split by bytes that match by chance",
         0x40,
         0x900,
         80,
         {0x910, 0x911, 0x930},
         "900-94f<-40 "},
        {"at the start of the file", 0x0, 0x700, 32, {}, "700-71f<-0 "},
        {"too short to tell", 0x200, 0x600, 31, {}, "600-61e "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Where the table's byte happens to be the one its new place held already.
        QByteArray first = a;
        for (qint64 at : c.alike)
            first[at] = a[c.from + at - c.to];
        QByteArray second = first;
        second.replace(c.to, c.count, first.mid(c.from, c.count));
        EXPECT_EQ(MovesText(OtherByteRuns(first, second, FieldBytes(a.size()))), c.runs);
    }

    // A byte that none of the bytes it replaces holds, so that every one of them differs.
    char fill = 0;
    while (a.mid(0x100, 64).contains(fill) || a.mid(0x800, 64).contains(fill))
        ++fill;
    QByteArray filler = a;
    filler.replace(0x100, 64, QByteArray(64, fill));
    QByteArray filled = a;
    filled.replace(0x800, 64, QByteArray(64, fill));
    EXPECT_EQ(MovesText(OtherByteRuns(filler, filled, FieldBytes(a.size()))), "100-13f 800-83f ")
        << "one byte repeated";
    // Two tables moved the same distance, from filler to filler, with more filler between them
    // than one table's chance matches span, are two moved runs.
    QByteArray spaced = a;
    spaced.replace(0x128, 0x1D8, QByteArray(0x1D8, '\0'));
    spaced.replace(0x828, 0x1D8, QByteArray(0x1D8, '\0'));
    QByteArray twice = spaced;
    twice.replace(0x800, 40, spaced.mid(0x100, 40));
    twice.replace(0xA00, 40, spaced.mid(0x300, 40));
    EXPECT_EQ(MovesText(OtherByteRuns(spaced, twice, FieldBytes(a.size()))),
              "800-827<-100 a00-a27<-300 ");
    QByteArray edited = a;
    edited.replace(0x800, 64, a.mid(0x100, 64));
    edited[0x820] = static_cast<char>(~a[0x120]);
    EXPECT_EQ(MovesText(OtherByteRuns(a, edited, FieldBytes(a.size()))), "800-83f ")
        << "moved and changed";
}

TEST(DifferenceRows, FieldsThenRunsWithTheirOffsetsAndLengths) {
    Differences differences;
    differences.fields = {{"items", 3, "Silver Blade", "Value", "40", "4321"},
                          {"names", 0, "Items", "Name", "", "Longer Blade"}};
    differences.otherBytes = {
        {0x01F0A2, 0x01F0A5, {}}, {0x1234567, 0x1234567, {}}, {0x0200, 0x02FF, 0x0100}};
    std::vector<std::string> rows;
    for (const QStringList& row : DifferenceRows(differences))
        rows.push_back(row.join(u',').toStdString());
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Table,Record,Name,Field,Value in A,Value in B",
                        "items,3,Silver Blade,Value,40,4321", "names,0,Items,Name,,Longer Blade",
                        "other bytes,0x01F0A2-0x01F0A5,4", "other bytes,0x1234567-0x1234567,1",
                        "other bytes,0x000200-0x0002FF,256,moved from 0x000100"}));
    EXPECT_EQ(DifferenceRows({}).size(), 1u) << "the column names alone";
}

} // namespace
} // namespace recordkit
