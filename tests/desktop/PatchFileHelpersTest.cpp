#include <CommandLine.h>
#include <PatchFileHelpers.h>

#include "FolderTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {
namespace {

// ".ups" asks for UPS, which the writer then refuses with its reason.
TEST(PatchFormatForPath, OnlyAnIpsSuffixInAnyCaseMakesIps) {
    const struct {
        const char* path;
        romkit::PatchFormat format;
    } cases[] = {
        {"hack.ips", romkit::PatchFormat::Ips},
        {"HACK.IpS", romkit::PatchFormat::Ips},
        {"dir.bps/hack.Ips", romkit::PatchFormat::Ips},
        {"hack.bps", romkit::PatchFormat::Bps},
        {"hack", romkit::PatchFormat::Bps},
        {"hackips", romkit::PatchFormat::Bps},
        {"hack.ips.bps", romkit::PatchFormat::Bps},
        {"dir.ips/hack", romkit::PatchFormat::Bps},
        {"hack.ups", romkit::PatchFormat::Ups},
        {"HACK.UpS", romkit::PatchFormat::Ups},
        {"hack.ups.bps", romkit::PatchFormat::Bps},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PatchFormatForPath(QString::fromLatin1(c.path)), c.format) << c.path;
}

using PatchFileHelpers = testing_common::FolderTest;

// Two names of one file are the same file; two files with the same bytes, or a file and a name
// not yet taken, are not.
TEST_F(PatchFileHelpers, IsSameFileFollowsOtherSpellingsAndLinks) {
    const QString rom = Write("rom.bin", "abc");
    const QString copy = Write("copy.bin", "abc");
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(rom, dir.filePath("link.bin")));
    const QString hardLink = dir.filePath("hard.bin");
    ASSERT_EQ(::link(QFile::encodeName(rom).constData(), QFile::encodeName(hardLink).constData()),
              0);
    const QString missing = dir.filePath("missing.bin");
    const struct {
        QString a;
        QString b;
        bool same;
    } cases[] = {
        {rom, rom, true},
        {rom, dir.filePath("sub/../rom.bin"), true},
        {rom, dir.filePath("link.bin"), true},
        {rom, hardLink, true},
        {hardLink, dir.filePath("link.bin"), true},
        {rom, copy, false},
        {rom, missing, false},
        {missing, missing, false},
        {QString(), QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSameFile(c.a, c.b), c.same) << c.a.toStdString() << " " << c.b.toStdString();
}

TEST_F(PatchFileHelpers, ReadWholeFileReadsUpToTheLargestFileAndSaysWhyNot) {
    QByteArray bytes;
    QString error;
    // The length is passed because the data starts with a zero byte, which would otherwise end the
    // string at once.
    const QString rom = Write("rom.bin", QByteArray("\x00\x01\xFF", 3));
    ASSERT_TRUE(ReadWholeFile(rom, QStringLiteral("The patch"), &bytes, &error));
    EXPECT_EQ(bytes, QByteArray("\x00\x01\xFF", 3));

    // Sparse files: the size counts, not what the disk holds.
    const QString largest = Write("largest.bin", {});
    ASSERT_TRUE(QFile(largest).resize(kLargestFile));
    EXPECT_TRUE(ReadWholeFile(largest, QStringLiteral("The patch"), &bytes, &error));
    EXPECT_EQ(bytes.size(), kLargestFile);

    const QString larger = Write("larger.bin", {});
    // The limit is inclusive: exactly kLargestFile was read above, and one byte more is refused.
    ASSERT_TRUE(QFile(larger).resize(kLargestFile + 1));
    EXPECT_FALSE(ReadWholeFile(larger, QStringLiteral("The clean ROM"), &bytes, &error));
    EXPECT_EQ(error, "The clean ROM " + QuotedPath(larger) + " is larger than 64 MiB.");

    const QString missing = dir.filePath("missing.bin");
    EXPECT_FALSE(ReadWholeFile(missing, QStringLiteral("The patch"), &bytes, &error));
    EXPECT_TRUE(error.startsWith("The patch " + QuotedPath(missing) + " could not be read: "))
        << error.toStdString();
    EXPECT_FALSE(ReadWholeFile(dir.path(), QStringLiteral("The patch"), &bytes, &error));
}

// Names that are no regular file are refused before anything is opened, so a FIFO with no
// writer does not hold the read up; a device that never ends is not read into memory.
TEST_F(PatchFileHelpers, ReadWholeFileRefusesWhatIsNoRegularFileAtOnce) {
    const QString fifo = dir.filePath("pipe.bps");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zeroLink = dir.filePath("zero.bps");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroLink));
    const struct {
        QString path;
        const char* says;
    } cases[] = {
        {fifo, "is not a regular file."},
        {QStringLiteral("/dev/zero"), "is not a regular file."},
        {zeroLink, "is not a regular file."},
        {dir.path(), "is a folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QByteArray bytes("before");
        QString error;
        std::future<bool> read = std::async(std::launch::async, [&] {
            return ReadWholeFile(c.path, QStringLiteral("The patch"), &bytes, &error);
        });
        if (read.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
            ADD_FAILURE() << "the read waits";
            ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY)); // lets it go on
        }
        EXPECT_FALSE(read.get());
        EXPECT_EQ(error, "The patch " + QuotedPath(c.path) + " " + c.says);
        EXPECT_EQ(bytes, "before");
    }
}

// A file read as it is written may hold more than its size said: the read stops one byte past
// the largest size. /dev/zero says it holds nothing and never ends.
TEST(ReadAtMost, StopsPastTheLargestSizeWhateverTheFileSaid) {
    QFile zero(QStringLiteral("/dev/zero"));
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QByteArray bytes("before");
    EXPECT_EQ(ReadAtMost(zero, 100'000, &bytes), ReadAtMostResult::TooLarge);
    EXPECT_EQ(bytes, "before");

    QTemporaryDir dir;
    for (const qsizetype size : {0, 1, 99'999, 100'000}) {
        SCOPED_TRACE(size);
        QFile file(dir.filePath("file.bin"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray written(size, 'x');
        ASSERT_EQ(file.write(written), size);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(ReadAtMost(file, 100'000, &bytes), ReadAtMostResult::Read);
        EXPECT_EQ(bytes, written);
    }
}

// Every name of an input counts, however it is spelled or linked; a new name does not.
TEST_F(PatchFileHelpers, AnOutputIsRefusedWhenItIsAnInputByAnyName) {
    const QString clean = Write("clean.bin", "clean");
    const QString patch = Write("hack.bps", "patch");
    const QString hardLink = dir.filePath("hard.bin");
    ASSERT_EQ(::link(QFile::encodeName(clean).constData(), QFile::encodeName(hardLink).constData()),
              0);
    ASSERT_TRUE(QFile::link(patch, dir.filePath("link.bps")));
    const auto refusal = [&](const QString& output) {
        return OutputReplacesInput(QStringLiteral("The patched ROM"), output,
                                   {{QStringLiteral("the clean ROM"), clean},
                                    {QStringLiteral("the patch"), patch},
                                    {QStringLiteral("the open ROM"), QString()}});
    };
    const QString cleanRefused = "The patched ROM may not replace the clean ROM " +
                                 QuotedPath(clean) + ": choose another file.";
    const QString patchRefused =
        "The patched ROM may not replace the patch " + QuotedPath(patch) + ": choose another file.";
    const struct {
        QString output;
        QString refusal;
    } cases[] = {
        {clean, cleanRefused},
        {dir.path() + "/./clean.bin", cleanRefused},
        {hardLink, cleanRefused},
        {patch, patchRefused},
        {dir.filePath("link.bps"), patchRefused},
        {dir.filePath("new.bin"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.output), c.refusal) << c.output.toStdString();
}

// Bytes that are no UTF-8 reach the program as U+FFFD, which names another file: such a name is
// refused, any valid name passes.
TEST(ArgumentNotInSystemEncoding, NamesTheFirstArgumentThatIsNotWhole) {
    char program[] = "HalvardEdit";
    char command[] = "--export-tables";
    char bad[] = "tables-\xff\xfe";
    char accented[] = "tables-\xc3\xa9";
    char rom[] = "game.bin";
    char* badArguments[] = {program, command, bad, rom};
    EXPECT_EQ(ArgumentNotInSystemEncoding(4, badArguments),
              QStringLiteral("The name \"tables-\uFFFD\uFFFD\" is not valid in the system's "
                             "encoding, so no file or folder can be found by it: rename it and "
                             "give the new name.\nNothing was written."));
    char* goodArguments[] = {program, command, accented, rom};
    EXPECT_EQ(ArgumentNotInSystemEncoding(4, goodArguments), QString());
}

} // namespace
} // namespace desktop
