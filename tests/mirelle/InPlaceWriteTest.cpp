// The ROM's in-place writes: each step all or nothing through its rollback journal, the journal
// played back at the next claim, the lock against a second writer, a file replaced or cut short
// while a step is written, and what is refused as a ROM before anything is opened.
#include "FileSizeLimit.h"
#include "TestFiles.h"
#include "core/OpenRom.h"
#include "core/RomFile.h"
#include "core/RomFileJournal.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace mirelle {
namespace {

using testing::TempFolder;
using testing_common::WithFileSizeLimit;

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Pattern(qsizetype size, int seed) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + seed);
    return bytes;
}

class InPlaceWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        original = Pattern(256, 3);
        path = folder.Write(QStringLiteral("rom.sfc"), original);
    }
    QString JournalFile() const { return journal::JournalPath(path); }
    // The ROM as a step writing 2 bytes at 10 and 3 at 200 leaves it.
    QByteArray Stepped() const {
        QByteArray bytes = original;
        bytes.replace(10, 2, "ab");
        bytes.replace(200, 3, "xyz");
        return bytes;
    }
    bool WriteStep(RomFile& rom) {
        const RomStep step(rom);
        rom.WriteBytes(10, "ab");
        rom.WriteBytes(200, "xyz");
        return rom.Flush();
    }

    TempFolder folder;
    QString path;
    QByteArray original;
};

// While a step is written the journal on disk holds the old bytes of exactly its ranges (and
// the ROM is untouched up to then); afterwards the ROM is new and the journal gone.
TEST_F(InPlaceWriteTest, TheJournalHoldsTheOldBytesUntilTheStepIsDurable) {
    RomFile rom;
    ASSERT_TRUE(rom.Open(path));
    std::optional<journal::Content> seen;
    QByteArray romSeen;
    rom.SetBeforeWriteHook([&] {
        seen = journal::Decode(FileBytes(JournalFile()));
        romSeen = FileBytes(path);
    });
    ASSERT_TRUE(WriteStep(rom)) << rom.ErrorString().toStdString();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->romSize, original.size());
    const QList<journal::Range> expected{{10, original.mid(10, 2)}, {200, original.mid(200, 3)}};
    EXPECT_EQ(seen->ranges, expected);
    EXPECT_TRUE(romSeen == original);
    EXPECT_TRUE(FileBytes(path) == Stepped());
    EXPECT_FALSE(QFile::exists(JournalFile()));
}

// A journal left behind is played back at the next claim only when it is whole and for a file
// of the ROM's size; any other is removed and the ROM left as it is.
TEST_F(InPlaceWriteTest, AJournalIsPlayedBackOnlyWhenWholeAndForThisSize) {
    const QByteArray whole =
        journal::Encode({original.size(), {{10, QByteArray("OLD")}, {100, QByteArray("old!")}}});
    QByteArray flipped = whole;
    flipped[41] = static_cast<char>(flipped[41] ^ 1); // inside the first range's bytes
    struct Case {
        const char* what;
        QByteArray journal;
        bool rolledBack;
    };
    const Case cases[] = {
        {"whole", whole, true},
        {"cut after the header", whole.left(30), false},
        {"cut before the digest ends", whole.left(whole.size() - 1), false},
        {"one byte changed", flipped, false},
        {"empty", QByteArray(), false},
        {"for another size", journal::Encode({original.size() + 1, {{10, QByteArray("OLD")}}}),
         false},
        {"a range past the end", journal::Encode({original.size(), {{254, QByteArray("OLD")}}}),
         false},
    };
    for (const Case& c : cases) {
        const QByteArray rom = Pattern(256, 9);
        folder.Write(QStringLiteral("rom.sfc"), rom);
        folder.Write(QStringLiteral("rom.sfc.mirelle-journal"), c.journal);
        RomFile file;
        ASSERT_TRUE(file.Open(path)) << c.what << file.ErrorString().toStdString();
        QByteArray expected = rom;
        if (c.rolledBack) {
            expected.replace(10, 3, "OLD");
            expected.replace(100, 4, "old!");
        }
        EXPECT_TRUE(FileBytes(path) == expected) << c.what;
        EXPECT_EQ(file.TakeNotice().contains(QStringLiteral("was cut off")), c.rolledBack)
            << c.what;
        EXPECT_TRUE(file.TakeNotice().isEmpty()) << c.what; // told once
        EXPECT_FALSE(QFile::exists(JournalFile())) << c.what;
    }
}

// A step is all or nothing: a refused write inside it, a write the system refuses halfway (as
// on a full disk) and a journal that cannot be written all leave the whole file as it was, and
// the step is not kept for undo.
TEST_F(InPlaceWriteTest, AStepThatFailsAnywhereLeavesTheFileAsItWas) {
    struct Case {
        const char* what;
        rlim_t limit; // 0: none
        std::function<void(RomFile&)> writes;
    };
    const Case cases[] = {
        {"a refused write", 0,
         [](RomFile& rom) {
             rom.WriteBytes(10, "ab");
             rom.WriteBytes(255, "past the end");
         }},
        {"the system refuses the second range", 150,
         [](RomFile& rom) {
             rom.WriteBytes(10, "ab");
             rom.WriteBytes(140, QByteArray(20, 'z')); // reaches past the limit
         }},
        {"the journal cannot be written", 100,
         [](RomFile& rom) { rom.WriteBytes(0, QByteArray(90, 'q')); }}, // journal > 100 bytes
    };
    for (const Case& c : cases) {
        folder.Write(QStringLiteral("rom.sfc"), original);
        RomFile rom;
        ASSERT_TRUE(rom.Open(path));
        int kept = 0;
        rom.SetStepSink([&kept](QList<ByteChange>) { ++kept; });
        bool flushed = true;
        const auto step = [&] {
            const RomStep together(rom);
            c.writes(rom);
            flushed = rom.Flush();
        };
        if (c.limit)
            WithFileSizeLimit(c.limit, step);
        else
            step();
        EXPECT_FALSE(flushed) << c.what;
        EXPECT_FALSE(rom.ErrorString().isEmpty()) << c.what;
        EXPECT_TRUE(FileBytes(path) == original) << c.what;
        EXPECT_FALSE(QFile::exists(JournalFile())) << c.what;
        EXPECT_EQ(kept, 0) << c.what;
        // The next step is written as if nothing had happened.
        EXPECT_TRUE(WriteStep(rom)) << c.what << rom.ErrorString().toStdString();
        EXPECT_TRUE(FileBytes(path) == Stepped()) << c.what;
    }
}

// A file replaced or cut short after it was opened and checked, right before the step's bytes
// go in: nothing is written into the unlinked file or past the new end, the file at the path
// is left as the other program made it, no journal stays behind, and the user is told.
TEST_F(InPlaceWriteTest, AFileReplacedOrCutShortRightBeforeTheWriteIsNotWritten) {
    const QByteArray other = Pattern(256, 77);
    struct Case {
        const char* what;
        std::function<void()> act;
        QByteArray left;   // the file at the path afterwards
        QByteArray opened; // the file opened, reached through a second link
        const char* told;
    };
    const QString replacement = folder.Path(QStringLiteral("new.sfc"));
    const Case cases[] = {
        {"replaced",
         [&] {
             folder.Write(QStringLiteral("new.sfc"), other);
             ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(),
                                QFile::encodeName(path).constData()),
                       0);
         },
         other, original, "replaced"},
        {"cut short", [&] { ASSERT_TRUE(QFile(path).resize(100)); }, original.left(100),
         original.left(100), "length changed"},
    };
    for (const Case& c : cases) {
        folder.Write(QStringLiteral("rom.sfc"), original);
        const QString kept = folder.Path(QStringLiteral("kept.sfc"));
        QFile::remove(kept);
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()),
                  0); // the opened file, still reachable after the replacement
        RomFile rom;
        ASSERT_TRUE(rom.Open(path));
        rom.SetBeforeWriteHook(c.act);
        EXPECT_FALSE(WriteStep(rom)) << c.what;
        EXPECT_TRUE(rom.ErrorString().contains(QLatin1String(c.told)))
            << c.what << rom.ErrorString().toStdString();
        EXPECT_TRUE(rom.ErrorString().contains(QStringLiteral("nothing was written")));
        EXPECT_TRUE(FileBytes(path) == c.left) << c.what;
        EXPECT_TRUE(FileBytes(kept) == c.opened) << c.what;
        EXPECT_FALSE(QFile::exists(JournalFile())) << c.what;
    }
}

// While one RomFile holds a ROM another is refused with the message the user sees; the holder
// itself opens the file again at once, and after it closes the other gets it. A lock left by a
// process that has ended, or left empty by one killed while making it, is taken over.
TEST_F(InPlaceWriteTest, OneHolderAtATimeAndALockOfAnEndedProcessIsTakenOver) {
    RomFile first;
    ASSERT_TRUE(first.Open(path));
    RomFile second;
    EXPECT_FALSE(second.Open(path));
    EXPECT_TRUE(second.HeldElsewhere());
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(second.ErrorString(), RomFile::kHeldElsewhere);
    const OpenResult refused = OpenRomFile(second, path);
    EXPECT_EQ(refused.failure, OpenFailure::HeldElsewhere);
    EXPECT_TRUE(OpenFailureMessage(refused, path).contains("This ROM is open in another Mirelle"));
    EXPECT_FALSE(second.WriteByte(0, 1));
    EXPECT_TRUE(FileBytes(path) == original);

    ASSERT_TRUE(first.Open(path)) << first.ErrorString().toStdString(); // its own lock
    first.Close();
    ASSERT_TRUE(second.Open(path)) << second.ErrorString().toStdString();
    second.Close();

    // The lock file of a process that has ended names its process number.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForFinished());
    const qint64 pid = ended.processId() ? ended.processId() : 999999;
    folder.Write(QStringLiteral("rom.sfc.lock"), QByteArray::number(pid) + "\nMirelle\n" +
                                                     QSysInfo::machineHostName().toUtf8() + "\n");
    RomFile third;
    EXPECT_TRUE(third.Open(path)) << third.ErrorString().toStdString();
    third.Close();

    // A lock naming this very process, for a ROM it does not hold, was left by an earlier
    // process that had the same number (Wine numbers its processes alike run after run); while
    // this process holds the ROM, the same lock still keeps out everyone else.
    QLockFile probe(folder.Path(QStringLiteral("probe.lock")));
    ASSERT_TRUE(probe.tryLock(0));
    const QByteArray ownLock = FileBytes(probe.fileName());
    probe.unlock();
    folder.Write(QStringLiteral("rom.sfc.lock"), ownLock);
    RomFile fifth;
    EXPECT_TRUE(fifth.Open(path)) << fifth.ErrorString().toStdString();
    RomFile sixth;
    EXPECT_FALSE(sixth.Open(path));
    EXPECT_TRUE(sixth.HeldElsewhere());
    fifth.Close();

    // A process killed right after it made the lock file left it empty.
    folder.Write(QStringLiteral("rom.sfc.lock"), QByteArray());
    RomFile fourth;
    EXPECT_TRUE(fourth.Open(path)) << fourth.ErrorString().toStdString();
    EXPECT_FALSE(first.Open(path)); // and then holds it
}

// A folder, a FIFO, a device, a socket or a file larger than the game's largest ROM is refused
// at once, with a reason naming what it is and never the system's "Unknown error"; nothing is
// left beside it.
TEST(RomInput, WhatIsNoRomFileIsRefusedBeforeItIsOpened) {
    TempFolder folder;
    const QString fifo = folder.Path(QStringLiteral("pipe.sfc"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString dir = folder.Path(QStringLiteral("folder.sfc"));
    ASSERT_TRUE(QDir().mkdir(dir));
    const QString socket = folder.Path(QStringLiteral("socket.sfc"));
    const int bound = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socket);
    ASSERT_LT(socketName.size(), static_cast<qsizetype>(sizeof(address.sun_path)));
    std::copy(socketName.begin(), socketName.end(), address.sun_path);
    ASSERT_EQ(::bind(bound, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    const QString sparse = folder.Path(QStringLiteral("sparse.sfc"));
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{2} << 30)); // 2 GiB, no byte on disk
    }
    const QString oneTooMany =
        folder.Write(QStringLiteral("long.sfc"), QByteArray(RomFile::kLargestRom + 1, '\x11'));
    struct Case {
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {dir, "it is a folder"},
        {fifo, "it is a pipe"},
        {QStringLiteral("/dev/zero"), "it is a device"},
        {socket, "it is a socket"},
        {sparse, "it has 2147483648 bytes, more than the 4194816 bytes"},
        {oneTooMany, "it has 4194817 bytes, more than the 4194816 bytes"},
        {folder.Path(QStringLiteral("missing.sfc")), "No such file or directory"},
    };
    for (const Case& c : cases) {
        RomFile rom;
        const OpenResult result = OpenRomFile(rom, c.path);
        EXPECT_EQ(result.failure, OpenFailure::CannotOpen) << c.path.toStdString();
        const QString message = OpenFailureMessage(result, c.path);
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.path))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("Unknown error"))) << message.toStdString();
        EXPECT_FALSE(rom.IsOpen());
        EXPECT_FALSE(QFile::exists(c.path + QStringLiteral(".lock"))) << c.path.toStdString();
    }
    EXPECT_EQ(QFileInfo(sparse).size(), qint64{2} << 30);
    ::close(bound);
}

} // namespace
} // namespace mirelle
