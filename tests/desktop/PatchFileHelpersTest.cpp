/*
 * Checks how a patch's format is chosen from its path, when two paths count as one file, and how a
 * whole file is read up to a size limit. The format check needs only strings. The other tests work
 * on real files, which the fixture's Write puts into a temporary folder made afresh for each test
 * and removed with it. Failing reads are judged by the returned flag and, for a file that is too
 * large or missing, by the error text as well.
 */
#include <PatchFileHelpers.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace desktop {
namespace {

// Only the end of the file's own name decides: "dir.bps/hack.Ips" is IPS, while "dir.ips/hack" and
// "hack.ips.bps" are BPS. A name with no suffix falls back to BPS.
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(PatchFormatForPath(QString::fromLatin1(c.path)), c.format) << c.path;
}

class PatchFileHelpers : public ::testing::Test {
protected:
    // Returns the full path. The QFile closes as it goes out of scope, so the bytes are written
    // out before a helper opens the file.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    QTemporaryDir dir;
};

// Two names of one file are the same file; two files with the same bytes, or a file and a name
// not yet taken, are not.
TEST_F(PatchFileHelpers, IsSameFileFollowsOtherSpellingsAndLinks) {
    const QString rom = Write("rom.bin", "abc");
    const QString copy = Write("copy.bin", "abc");
    // The folder must exist for "sub/../rom.bin" to lead back to the ROM.
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(rom, dir.filePath("link.bin")));
    const QString missing = dir.filePath("missing.bin");
    const struct {
        QString a;
        QString b;
        bool same;
    } cases[] = {
        {rom, rom, true},
        {rom, dir.filePath("sub/../rom.bin"), true},
        {rom, dir.filePath("link.bin"), true},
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

} // namespace
} // namespace desktop
