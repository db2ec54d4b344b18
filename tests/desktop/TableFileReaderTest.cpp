// The table files read back, as both programs' imports read them: the first line against the
// export's columns, each row's length, the record numbers, and the list of errors.
#include <TableFileReader.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace tablefiles {
namespace {

const QStringList kColumns = {"Record", "Name", "Value"};

// The rows the reader hands on, as "line: first cell", and the errors it adds.
struct Read {
    QStringList rows;
    QStringList errors;
};

Read ReadRows(const QByteArray& bytes) {
    Read read;
    TableFileReader file(QStringLiteral("t.csv"), kColumns, read.errors);
    file.ForEachRow(bytes, [&read](const TableRow& row) {
        EXPECT_EQ(row.cells.size(), kColumns.size());
        read.rows.append(QStringLiteral("%1: %2").arg(row.line).arg(row.cells[0]));
    });
    return read;
}

TEST(TableFileReader, ChecksTheColumnsAndEachRowsLength) {
    const struct {
        const char* bytes;
        QStringList rows;
        QStringList errors;
    } cases[] = {
        // Blank lines are passed over; a quoted line break makes a row span two lines.
        {"Record,Name,Value\r\n0,a,1\r\n\r\n1,\"b\r\nc\",2\r\n3,d,4\r\n,,\r\n",
         {"2: 0", "4: 1", "6: 3"},
         {}},
        {"", {}, {"t.csv:1: Record: the file is empty; its first line names the columns"}},
        {"Record,Name\r\n0,a,1\r\n", {}, {"t.csv:1: Value: the column is missing"}},
        {"Record,Name,Value,Extra\r\n0,a,1\r\n",
         {},
         {"t.csv:1: column 4: \"Extra\" is not a column of the table"}},
        {"Record,Value,Name\r\n0,a,1\r\n",
         {},
         {"t.csv:1: Name: the first line has \"Value\" in its place"}},
        {"Record,Name,Value\r\n0,a\r\n1,b,2\r\n2,c,3,4\r\n",
         {"3: 1"},
         {"t.csv:2: Value: the row ends before this column (2 of the 3 columns)",
          "t.csv:4: column 4: the row has 4 cells; the table has 3 columns"}},
        // Where the CSV breaks off, its error follows those of the rows before it.
        {"Record,Name,Value\r\n0,a\r\n1,b,2\r\n2,c\"d,3\r\n",
         {"3: 1"},
         {"t.csv:2: Value: the row ends before this column (2 of the 3 columns)",
          "t.csv:4: Name: a quote inside a field that does not start with one"}},
        {"Record,Na\"me,Value\r\n",
         {},
         {"t.csv:1: Name: a quote inside a field that does not start with one"}},
        // A line break in a quoted cell stays inside its error's one line.
        {"Record,\"Na\r\nme\",Value\r\n",
         {},
         {"t.csv:1: Name: the first line has \"Na\\r\\nme\" in its place"}},
        // A cell that holds only a byte order mark is not a blank row: the file's own mark is
        // passed over, a cell's is its own.
        {"\xEF\xBB\xBFRecord,Name,Value\r\n\xEF\xBB\xBF\r\n",
         {},
         {"t.csv:2: Name: the row ends before this column (1 of the 3 columns)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const Read read = ReadRows(c.bytes);
        EXPECT_EQ(read.rows, c.rows);
        EXPECT_EQ(read.errors, c.errors);
    }
}

// ForEachRow hands each row on before the next is checked, so the errors of a row's cells stand
// in line order with those of the rows' shape; Rows gives every row first.
TEST(TableFileReader, RowErrorsStandInLineOrderWithEachRowOrAfterTheShapeWithRows) {
    const QByteArray bytes = "Record,Name,Value\r\n0,a,1\r\n1,b\r\n2,c,3\r\n";
    QStringList errors;
    TableFileReader file(QStringLiteral("t.csv"), kColumns, errors);
    const auto cellError = [&file](const TableRow& row) {
        file.Error(row.line, file.columns[2], QStringLiteral("bad ") + row.cells[2]);
    };
    file.ForEachRow(bytes, cellError);
    EXPECT_EQ(errors, QStringList({"t.csv:2: Value: bad 1",
                                   "t.csv:3: Value: the row ends before this column (2 of the 3 "
                                   "columns)",
                                   "t.csv:4: Value: bad 3"}));
    errors.clear();
    for (const TableRow& row : file.Rows(bytes))
        cellError(row);
    EXPECT_EQ(errors, QStringList({"t.csv:3: Value: the row ends before this column (2 of the 3 "
                                   "columns)",
                                   "t.csv:2: Value: bad 1", "t.csv:4: Value: bad 3"}));
}

TEST(TableFileReader, ARecordNumberIsDigitsInRangeOnOneRowOnly) {
    const struct {
        const char* cell;
        const char* key;
        std::optional<int> number;
        const char* error;
    } cases[] = {
        {"3", "", 3, nullptr},
        {" 9 ", "", 9, nullptr},
        {"1", "", 1, nullptr},
        {"3", "", std::nullopt, "t.csv:5: Record: record 3 is on line 5 already"},
        // Rows of another key (another name table) are numbered apart.
        {"3", "other", 3, nullptr},
        {"0", "", 0, nullptr},
        {"10", "", std::nullopt, "t.csv:5: Record: \"10\" is not a record of the table (0 to 9)"},
        {"-2", "", std::nullopt, "t.csv:5: Record: \"-2\" is not a record of the table (0 to 9)"},
        {"0x3", "", std::nullopt, "t.csv:5: Record: \"0x3\" is not a record of the table (0 to 9)"},
        {"", "", std::nullopt, "t.csv:5: Record: \"\" is not a record of the table (0 to 9)"},
        {"\xd9\xa3", "", std::nullopt, // an Arabic-Indic three
         "t.csv:5: Record: \"\xd9\xa3\" is not a record of the table (0 to 9)"},
        {"0000000003", "", std::nullopt,
         "t.csv:5: Record: \"0000000003\" is not a record of the table (0 to 9)"},
        {"%2", "", std::nullopt, "t.csv:5: Record: \"%2\" is not a record of the table (0 to 9)"},
    };
    QStringList errors;
    TableFileReader file(QStringLiteral("t.csv"), kColumns, errors);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        errors.clear();
        const TableRow row{5, {QString::fromUtf8(c.cell), "x", "y"}};
        EXPECT_EQ(file.RecordNumber(row, 0, 9, QString::fromLatin1(c.key)), c.number);
        EXPECT_EQ(errors, c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList());
    }
    // A table may number its records from another first one.
    errors.clear();
    EXPECT_EQ(file.RecordNumber({6, {"4", "x", "y"}}, 5, 9), std::nullopt);
    EXPECT_EQ(file.RecordNumber({7, {"5", "x", "y"}}, 5, 9), 5);
    EXPECT_EQ(errors, QStringList{"t.csv:6: Record: \"4\" is not a record of the table (5 to 9)"});
}

TEST(TableFileReader, ARefusalListsTwentyErrorsAndCountsTheRest) {
    const auto errors = [](int count) {
        QStringList lines;
        for (int n = 1; n <= count; ++n)
            lines.append(QStringLiteral("t.csv:%1: Value: bad").arg(n));
        return lines;
    };
    EXPECT_EQ(RefusalMessage({"t.csv:2: Value: bad"}), "t.csv:2: Value: bad\nNothing was written.");
    EXPECT_EQ(RefusalMessage(errors(20)), errors(20).join('\n') + "\nNothing was written.");
    EXPECT_EQ(RefusalMessage(errors(21)),
              errors(20).join('\n') + "\n(1 more error not listed)\nNothing was written.");
    EXPECT_EQ(RefusalMessage(errors(25)),
              errors(20).join('\n') + "\n(5 more errors not listed)\nNothing was written.");
}

TEST(TableFileReader, AWrittenImportNamesItsFilesAndThatRawColumnsWereNotRead) {
    EXPECT_EQ(ImportedMessage({"a.csv", "b.csv"}, "/roms/game.bin", "2 fields changed"),
              "Imported a.csv, b.csv into \"/roms/game.bin\": 2 fields changed.\nThe \"(raw)\" "
              "columns beside the shown values were not read.");
}

// A file the folder lacks is no error; one that is there but cannot be read is, and so is a
// folder, a FIFO (never opened, so no read waits for a writer), a device and a file larger than
// the largest table file.
TEST(TableFileReader, ReadsTheFilesTheFolderHolds) {
    QTemporaryDir dir;
    QFile file(dir.filePath("t.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("Record\r\n"), 8);
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.csv")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath("zero.csv")));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere.csv"), dir.filePath("dangling.csv")));
    QFile large(dir.filePath("large.csv"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.resize(kLargestTableFile + 1));
    large.close();

    QStringList read;
    QStringList errors;
    std::future<void> reading = std::async(std::launch::async, [&] {
        EXPECT_EQ(ReadTableFile(dir.path(), "missing.csv", read, errors), std::nullopt);
        EXPECT_EQ(ReadTableFile(dir.path(), "t.csv", read, errors), QByteArray("Record\r\n"));
        for (const char* name : {"folder.csv", "pipe.csv", "zero.csv", "dangling.csv", "large.csv"})
            EXPECT_EQ(ReadTableFile(dir.path(), name, read, errors), std::nullopt) << name;
    });
    if (reading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "a read waits";
        ::close(::open(QFile::encodeName(dir.filePath("pipe.csv")).constData(), O_WRONLY));
    }
    reading.get();
    EXPECT_EQ(read, QStringList{"t.csv"});
    ASSERT_EQ(errors.size(), 5) << errors.join('\n').toStdString();
    EXPECT_EQ(errors[0], "folder.csv: is a folder");
    EXPECT_EQ(errors[1], "pipe.csv: is not a regular file");
    EXPECT_EQ(errors[2], "zero.csv: is not a regular file");
    EXPECT_TRUE(errors[3].startsWith("dangling.csv: cannot be read: ")) << errors[3].toStdString();
    EXPECT_FALSE(errors[3].contains("Unknown error")) << errors[3].toStdString();
    EXPECT_EQ(errors[4], "large.csv: is larger than 16 MiB");
}

// An error quotes at most 80 characters of a cell, so a huge cell does not flood the message.
TEST(Quoted, CutsALongTextAfter79CharactersWithAnEllipsis) {
    const QString ellipsis(QChar(0x2026));
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // two UTF-16 halves
    const struct {
        QString text;
        QString quoted;
    } cases[] = {
        {QString(), "\"\""},
        {QString(80, 'a'), '"' + QString(80, 'a') + '"'},
        {QString(81, 'a'), '"' + QString(79, 'a') + ellipsis + '"'},
        {QString(10'000'000, 'b'), '"' + QString(79, 'b') + ellipsis + '"'},
        // The cut falls inside the pair: the pair goes whole.
        {QString(78, 'c') + clef + "dd", '"' + QString(78, 'c') + ellipsis + '"'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Quoted(c.text), c.quoted) << c.text.left(100).toStdString();
}

} // namespace
} // namespace tablefiles
