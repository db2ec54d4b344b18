#include "core/RomFile.h"
#include "FileSizeLimit.h"
#include "TestFiles.h"

#include <FileSystemSeam.h>

#include <QFile>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace mirelle {
namespace {

using testing::ReadOnlyGuard;
using testing::TempFolder;
using testing_common::WithFileSizeLimit;

// Takes ints because a value such as 0x9C in braces would be a narrowing error where char is
// signed.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

// A file that cannot be opened gives an empty array, which then fails the comparison with the
// expected bytes.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RomFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        QByteArray content(64, '\0');
        // The bytes run from 0x80 to 0xBF. None is zero, so a zero that a read fills in cannot be
        // mistaken for file content.
        for (int i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>(0x80 + i);
        original = content;
        path = folder.Write(QStringLiteral("rom.sfc"), content);
        ASSERT_TRUE(rom.Open(path));
    }
    // Flushes as well, so a failed write is reported here. A failing ASSERT leaves only this
    // helper; the test that called it goes on.
    void Put(qint64 offset, const QByteArray& bytes) {
        ASSERT_TRUE(rom.WriteBytes(offset, bytes));
        ASSERT_TRUE(rom.Flush());
    }

    // Members are destroyed in reverse order, so `rom` goes before the folder that holds its file.
    TempFolder folder;
    QString path;
    QByteArray original;
    RomFile rom;
};

TEST_F(RomFileTest, WordsAndLongsAreLittleEndian) {
    // The lowest byte comes first: 0x40, 0x9C reads as 0x9C40 = 40000, and 1, 2, 3, 4 as the long
    // 0x04030201 = 67305985. Words are unsigned and longs signed, so four 0xFF bytes give 0xFFFF
    // and -1.
    struct Case {
        QByteArray bytes;
        quint16 word;
        qint32 longValue;
    };
    const Case cases[] = {
        {Bytes({0x40, 0x9C, 0x00, 0x00}), 0x9C40, 40000},
        {Bytes({0x00, 0x80, 0x00, 0x00}), 0x8000, 32768},
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF}), 0xFFFF, -1},
        {Bytes({0x01, 0x02, 0x03, 0x04}), 0x0201, 67305985},
        {Bytes({0x00, 0x00, 0x00, 0x80}), 0x0000, INT32_MIN},
    };
    for (const Case& c : cases) {
        // The cases reuse the four bytes from offset 8, each writing over the last.
        Put(8, c.bytes);
        EXPECT_EQ(rom.ReadWord(8), c.word) << c.bytes.toHex().constData();
        EXPECT_EQ(static_cast<qint16>(rom.ReadWord(8)), static_cast<qint16>(c.word));
        EXPECT_EQ(rom.ReadLong(8), c.longValue) << c.bytes.toHex().constData();
        // The high byte of the word at 8. The cast is needed because a plain char may be signed,
        // and 0x9C would then compare as a negative number.
        EXPECT_EQ(rom.ReadByte(9), static_cast<quint8>(c.bytes[1]));
    }
}

TEST_F(RomFileTest, WritesChangeExactlyTheirBytesOnDisk) {
    ASSERT_TRUE(rom.WriteWord(10, 40000));
    // -1 becomes 0xFFFF, both bytes set.
    ASSERT_TRUE(rom.WriteWord(20, static_cast<quint16>(-1)));
    ASSERT_TRUE(rom.WriteByte(30, 0x05));
    ASSERT_TRUE(rom.WriteText(40, QStringLiteral("ABC")));
    ASSERT_TRUE(rom.Flush());

    QByteArray expected = original;
    expected.replace(10, 2, Bytes({0x40, 0x9C}));
    expected.replace(20, 2, Bytes({0xFF, 0xFF}));
    expected[30] = 0x05;
    expected.replace(40, 3, QByteArray("ABC"));
    // The whole file is compared, so a byte written beside its field would show as well.
    EXPECT_EQ(FileBytes(path), expected); // read through another handle while still open
    EXPECT_EQ(rom.ReadWord(10), 40000);
}

TEST_F(RomFileTest, FixedTextKeepsEveryCharacterIncludingTrailingSpaces) {
    // Eight bytes for eight characters: the text is Latin-1, where 0xE9 is one character. Read as
    // UTF-8 it would be malformed.
    Put(0, QByteArray("NAME  \xE9 "));
    EXPECT_EQ(rom.ReadFixedText(0, 8), QString::fromLatin1("NAME  \xE9 "));
    ASSERT_TRUE(rom.WriteText(0, QString::fromLatin1("\xE9t\xE9")));
    ASSERT_TRUE(rom.Flush());
    EXPECT_EQ(FileBytes(path).left(3), QByteArray("\xE9t\xE9"));
}

TEST_F(RomFileTest, ReadsOutsideTheFileGiveZeroForTheMissingBytes) {
    // The low byte is 0x80 + 63 = 0xBF and the missing high byte counts as zero.
    EXPECT_EQ(rom.ReadWord(63), 0x00BF); // last byte, then past the end
    EXPECT_EQ(rom.ReadLong(64), 0);
    EXPECT_EQ(rom.ReadByte(-1), 0);
    EXPECT_EQ(rom.ReadBytes(62, 4), Bytes({0xBE, 0xBF, 0x00, 0x00}));
    // Offsets -2 and -1 give zeros and offset 0 gives its own 0x80: a range that begins before the
    // file still yields the part inside it.
    EXPECT_EQ(rom.ReadBytes(-2, 3), Bytes({0x00, 0x00, 0x80}));
    // Four of the six bytes exist, yet the text keeps the length asked for.
    EXPECT_EQ(rom.ReadFixedText(60, 6).size(), 6);
}

TEST_F(RomFileTest, WritesThatDoNotFitWriteNothingAndFlushReportsThem) {
    // A word at 63 would need offset 64 too. Its first byte would fit but is not written either,
    // as the comparison with `original` below shows.
    EXPECT_FALSE(rom.WriteWord(63, 0x1234));
    EXPECT_FALSE(rom.WriteText(62, QStringLiteral("XYZ")));
    EXPECT_FALSE(rom.WriteByte(-1, 1));
    // The first Flush after the refused writes fails for them, and clears the failure for the next
    // one.
    EXPECT_FALSE(rom.Flush());
    EXPECT_FALSE(rom.ErrorString().isEmpty());
    EXPECT_TRUE(rom.Flush()); // the failure is reported once
    EXPECT_EQ(FileBytes(path), original);
    EXPECT_TRUE(rom.WriteByte(63, 1)); // the last byte still fits
}

// Another program saves over the open ROM, keeping the old file under another name and putting
// a new file of the same length in its place, or moves it away: the write is refused and the
// user told, the file now at the name keeps the other program's bytes and the file that was
// opened keeps its own. The opened file is still linked and as long as before, so only its
// identity tells it from the one at the name. These renames succeed on every system the program
// is built for; a rename onto the open file's own name is refused by Windows itself, and
// InPlaceWriteTest covers it where the system allows it.
TEST_F(RomFileTest, AFileReplacedOrMovedAwayWhileOpenIsNotWritten) {
    const QByteArray other(original.size(), 'o');
    const QString fresh = folder.Path(QStringLiteral("new.sfc"));
    const QString moved = folder.Path(QStringLiteral("moved.sfc"));
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> renames; // from, to, in this order
        QByteArray left; // the bytes at the ROM's name afterwards (empty: nothing is there)
    };
    const Case cases[] = {
        {"kept as a backup and replaced", {{path, moved}, {fresh, path}}, other},
        {"moved away", {{path, moved}}, QByteArray()},
    };
    for (const Case& c : cases) {
        QFile::remove(moved);
        folder.Write(QStringLiteral("rom.sfc"), original);
        folder.Write(QStringLiteral("new.sfc"), other);
        ASSERT_TRUE(rom.Open(path)) << c.what;
        for (const auto& [from, to] : c.renames)
            ASSERT_EQ(desktop::filesystem::Rename(from, to), QString()) << c.what;

        EXPECT_FALSE(rom.WriteByte(5, 0x11)) << c.what;
        EXPECT_TRUE(rom.ErrorString().contains(QStringLiteral("nothing was written")))
            << c.what << rom.ErrorString().toStdString();
        EXPECT_EQ(FileBytes(path), c.left) << c.what;
        EXPECT_EQ(FileBytes(moved), original) << c.what;
        rom.Close();
    }
}

// A field write that the system refuses fails with the system's reason and leaves nothing
// behind: the next field lands at its own offset and nowhere else.
TEST(RomFileWriteError, AFailedWriteLeavesNoBytesForALaterWriteToCarryElsewhere) {
    TempFolder folder;
    QByteArray content(0x2000, '\0');
    // Neighbouring bytes differ by 7, so bytes moved to a wrong place would not blend in.
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    const QString path = folder.Write(QStringLiteral("big.sfc"), content);
    RomFile rom;
    ASSERT_TRUE(rom.Open(path));

    // Each flag starts as the opposite of what is expected, so a step that never ran cannot pass.
    bool failedWrite = true, firstFlush = true, goodWrite = false, secondFlush = false;
    QString reason;
    // The limit of 0x1000 lies below the file's 0x2000 bytes: offset 0x1800 is inside the file but
    // past the limit, so only the system can refuse that write, while offset 0x0010 is under it.
    WithFileSizeLimit(0x1000, [&] {
        failedWrite = rom.WriteWord(0x1800, 0xBBAA);
        firstFlush = rom.Flush();
        reason = rom.ErrorString();
        goodWrite = rom.WriteWord(0x0010, 0xDDCC);
        secondFlush = rom.Flush();
    });

    EXPECT_FALSE(failedWrite);
    EXPECT_FALSE(firstFlush);
    EXPECT_EQ(reason, QStringLiteral("File too large"));
    EXPECT_TRUE(goodWrite);
    EXPECT_TRUE(secondFlush) << rom.ErrorString().toStdString();
    QByteArray expected = content;
    expected.replace(0x0010, 2, Bytes({0xCC, 0xDD}));
    // Neither 0xAA nor 0xBB of the refused word may have reached the file, at 0x1800 or next to
    // the later word.
    EXPECT_EQ(FileBytes(path), expected);
    EXPECT_EQ(rom.Size(), content.size());
}

TEST_F(RomFileTest, AClosedFileReadsZeroAndRefusesWrites) {
    rom.Close();
    EXPECT_FALSE(rom.IsOpen());
    EXPECT_EQ(rom.ReadByte(0), 0);
    EXPECT_FALSE(rom.WriteByte(0, 1));
    EXPECT_FALSE(rom.Flush());
    EXPECT_EQ(FileBytes(path), original);
}

// Bytes read into memory read as the file they came from, and nothing can write into them or
// into the file opened before.
TEST_F(RomFileTest, BytesInMemoryAreReadOnly) {
    const QByteArray bytes = Bytes({0x34, 0x12, 0xFF, 0xFF, 0x41});
    // Takes the place of the file that SetUp opened, so the path becomes empty and the size is
    // that of the array.
    rom.OpenBytes(bytes);
    EXPECT_TRUE(rom.IsOpen());
    EXPECT_EQ(rom.Path(), QString());
    EXPECT_EQ(rom.Size(), 5);
    EXPECT_EQ(rom.ReadWord(0), 0x1234);
    // The bytes from offset 1 are 12 FF FF 41, lowest first.
    EXPECT_EQ(rom.ReadLong(1), static_cast<qint32>(0x41FFFF12));
    EXPECT_EQ(rom.ReadBytes(3, 4), Bytes({0xFF, 0x41, 0x00, 0x00}));
    EXPECT_FALSE(rom.WriteByte(0, 0x99));
    EXPECT_FALSE(rom.Flush());
    EXPECT_FALSE(rom.ErrorString().isEmpty());
    EXPECT_EQ(rom.ReadByte(0), 0x34);
    EXPECT_EQ(FileBytes(path), original);

    // After bytes in memory a file can be opened again: offset 0 gives the file's 0x80, not the
    // 0x34 of the array. Closing then reads as zero, so the array does not come back.
    ASSERT_TRUE(rom.Open(path));
    EXPECT_EQ(rom.ReadByte(0), 0x80);
    rom.Close();
    EXPECT_FALSE(rom.IsOpen());
    EXPECT_EQ(rom.ReadByte(0), 0);
}

TEST(RomFileOpen, AMissingFileIsNotCreated) {
    TempFolder folder;
    RomFile rom;
    EXPECT_FALSE(rom.Open(folder.Path(QStringLiteral("missing.sfc"))));
    EXPECT_FALSE(rom.ErrorString().isEmpty());
    // Qt creates a missing file when it is opened for reading and writing in the plain way, so a
    // failed Open alone would not prove that nothing was left behind.
    EXPECT_FALSE(QFile::exists(folder.Path(QStringLiteral("missing.sfc"))));
    EXPECT_FALSE(rom.IsOpen());
}

TEST(RomFileOpen, AReadOnlyFileIsRefusedWithItsReason) {
    TempFolder folder;
    const QString path = folder.Write(QStringLiteral("ro.sfc"), QByteArray(16, 'x'));
    ReadOnlyGuard readOnly(path);
    // Only where neither permission bits (ignored by root) nor the immutable flag can make
    // the path read-only, as on some file systems, is there nothing to test here.
    if (!readOnly.Active())
        GTEST_SKIP() << "cannot make a file read-only here";
    RomFile rom;
    // A file that cannot be written is refused outright; it is not opened for reading only.
    EXPECT_FALSE(rom.Open(path));
    EXPECT_FALSE(rom.ErrorString().isEmpty());
    EXPECT_FALSE(rom.IsOpen());
}

TEST(RomFileOpen, OpeningAnotherFileClosesTheFirst) {
    TempFolder folder;
    const QString first = folder.Write(QStringLiteral("a.sfc"), QByteArray(4, 'a'));
    // Size and content differ from the first file, so anything kept from it would show.
    const QString second = folder.Write(QStringLiteral("b.sfc"), QByteArray(8, 'b'));
    RomFile rom;
    ASSERT_TRUE(rom.Open(first));
    ASSERT_TRUE(rom.Open(second));
    EXPECT_EQ(rom.Path(), second);
    EXPECT_EQ(rom.Size(), 8);
    EXPECT_EQ(rom.ReadByte(0), 'b');
}

} // namespace
} // namespace mirelle
