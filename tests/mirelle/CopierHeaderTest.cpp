#include "core/CopierHeader.h"
#include "FileSizeLimit.h"
#include "SfcRomBuilder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using testing::ReadOnlyGuard;
using testing::TempFolder;
using testing_common::WithFileSizeLimit;

TEST(CopierHeader, OnlyTheHeaderedSizeCounts) {
    TempFolder folder;
    const struct {
        qint64 size;
        bool headered;
    } cases[] = {{0, false},
                 {kRomSize, false},
                 {kRomSize + 511, false},
                 {kRomSize + 512, true},
                 {kRomSize + 513, false},
                 {1 << 20, false}};
    for (const auto& c : cases) {
        const QString path = folder.Write(QStringLiteral("f.sfc"), QByteArray(c.size, '\0'));
        EXPECT_EQ(HasCopierHeader(path), c.headered) << c.size;
    }
    EXPECT_FALSE(HasCopierHeader(folder.Path(QStringLiteral("missing.sfc"))));
    EXPECT_FALSE(HasCopierHeader(folder.Root())); // a folder has no size to speak of
}

// A ROM read into memory loses exactly its first 512 bytes, and only at the headered size.
TEST(CopierHeader, SkipInMemoryRemovesTheFirst512BytesOfAHeaderedRomOnly) {
    const QByteArray rom = BuildSfcRom();
    QByteArray headered = AddCopierHeader(rom);
    EXPECT_TRUE(SkipCopierHeader(headered));
    EXPECT_EQ(headered, rom);
    for (const qint64 size : {kRomSize, kRomSize + 511, kRomSize + 513, qint64{512}}) {
        QByteArray other(size, '\x5A');
        EXPECT_FALSE(SkipCopierHeader(other)) << size;
        EXPECT_EQ(other, QByteArray(size, '\x5A')) << size;
    }
}

TEST(CopierHeader, StripLeavesExactlyTheFileWithoutItsFirst512Bytes) {
    TempFolder folder;
    const QByteArray rom = BuildSfcRom();
    const QByteArray headered = AddCopierHeader(rom);
    const QString path = folder.Write(QStringLiteral("game.smc"), headered);

    const StripResult result = StripRomHeader(path);

    EXPECT_TRUE(result.ok) << result.error.toStdString();
    const QByteArray after = ReadFile(path);
    EXPECT_EQ(after.size(), kRomSize);
    EXPECT_EQ(after.at(0), headered.at(512));
    EXPECT_TRUE(after == rom);
    EXPECT_EQ(QDir(folder.Root()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
}

TEST(CopierHeader, StripLeavesAPlainRomAlone) {
    TempFolder folder;
    const QByteArray rom = BuildSfcRom();
    const QString path = folder.Write(QStringLiteral("game.sfc"), rom);
    EXPECT_TRUE(StripRomHeader(path).ok);
    EXPECT_TRUE(ReadFile(path) == rom);
}

TEST(CopierHeader, AFailedStripLeavesTheFileWholeAndSaysWhy) {
    const QByteArray headered = AddCopierHeader(BuildSfcRom());
    for (const bool lockFolder : {true, false}) {
        TempFolder folder;
        const QString path = folder.Write(QStringLiteral("game.smc"), headered);
        ReadOnlyGuard readOnly(lockFolder ? folder.Root() : path);
        // Only where neither permission bits (ignored by root) nor the immutable flag can make
        // the path read-only, as on some file systems, is there nothing to test here.
        if (!readOnly.Active())
            GTEST_SKIP() << "cannot make a file or folder read-only here";

        const StripResult result = StripRomHeader(path);

        EXPECT_FALSE(result.ok) << (lockFolder ? "read-only folder" : "read-only file");
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_TRUE(ReadFile(path) == headered);
    }
}

// A disk that fills up cuts the rewrite short: the write after it gives the system's reason, the
// message names the file and the headered file stays as it was.
TEST(CopierHeader, AStripCutShortByAFullDiskSaysSoAndLeavesTheFileWhole) {
    const QByteArray headered = AddCopierHeader(BuildSfcRom());
    TempFolder folder;
    const QString path = folder.Write(QStringLiteral("game.smc"), headered);
    StripResult result;
    WithFileSizeLimit(0x100000, [&] { result = StripRomHeader(path); });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QDir::toNativeSeparators(path) + QStringLiteral(": File too large"));
    EXPECT_TRUE(ReadFile(path) == headered);
    EXPECT_EQ(QDir(folder.Root()).entryList(QDir::Files | QDir::Hidden), QStringList{"game.smc"});
}

} // namespace
} // namespace mirelle
