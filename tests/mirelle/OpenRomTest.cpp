/*
 * Checks how OpenRomFile turns a path into an open RomFile or a failure, using files written to a
 * temporary folder. The tests look at two things together: the OpenResult, with its failure, size
 * and reason, and the state the RomFile is left in. Sizes around the limits come first, then paths
 * that cannot be used while another ROM is open, and last the internal name read from an opened
 * ROM.
 */
#include "core/OpenRom.h"
#include "SfcRomBuilder.h"
#include "TestFiles.h"
#include "core/RomFile.h"
#include "core/RomLayout.h"

#include <QFile>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using testing::ReadOnlyGuard;
using testing::TempFolder;

TEST(OpenRom, SizesDecideWhetherTheFileCanBeEdited) {
    TempFolder folder;
    const struct {
        qint64 size;
        OpenFailure failure;
    } cases[] = {
        {0, OpenFailure::TooShort},
        {layout::kMinimumRomSize - 1, OpenFailure::TooShort},
        {layout::kMinimumRomSize, OpenFailure::None},
        {1 << 20, OpenFailure::None},
        {kRomSize + 511, OpenFailure::None},
        // Larger than the ROM with a copier header: not this game's ROM.
        {kRomSize + 513, OpenFailure::CannotOpen},
    };
    for (const auto& c : cases) {
        const QString path = folder.Write(QStringLiteral("f.sfc"), QByteArray(c.size, '\x11'));
        RomFile rom;
        const OpenResult result = OpenRomFile(rom, path);
        EXPECT_EQ(result.failure, c.failure) << c.size;
        // A file that is too short still reports its real size, while one refused as CannotOpen
        // reports 0.
        EXPECT_EQ(result.size, c.failure == OpenFailure::CannotOpen ? 0 : c.size);
        EXPECT_EQ(rom.IsOpen(), c.failure == OpenFailure::None) << c.size;
        EXPECT_EQ(QFile(path).size(), c.size); // untouched
    }
}

// A file that cannot be used leaves no file open; a cancelled dialog leaves things as they were.
TEST(OpenRom, FailuresLeaveNoFileOpen) {
    TempFolder folder;
    const QString good = folder.Write(QStringLiteral("good.sfc"), BuildSfcRom());
    const QString locked = folder.Write(QStringLiteral("locked.sfc"), BuildSfcRom());
    // When the guard reports that it is not active, the last case expects the locked file to open
    // normally.
    ReadOnlyGuard readOnly(locked);

    RomFile rom;
    const struct {
        QString path;
        OpenFailure failure;
    } cases[] = {
        {QString(), OpenFailure::NoPath},
        {folder.Path(QStringLiteral("missing.sfc")), OpenFailure::CannotOpen},
        {folder.Root(), OpenFailure::CannotOpen},
        {locked, readOnly.Active() ? OpenFailure::CannotOpen : OpenFailure::None},
    };
    for (const auto& c : cases) {
        // Each case starts with a ROM open, so IsOpen() afterwards shows whether the second call
        // closed it or left it.
        ASSERT_TRUE(OpenRomFile(rom, good).ok());
        const OpenResult result = OpenRomFile(rom, c.path);
        EXPECT_EQ(result.failure, c.failure) << c.path.toStdString();
        if (c.failure == OpenFailure::CannotOpen) {
            EXPECT_FALSE(result.reason.isEmpty());
        }
        // Without a path nothing is closed: the ROM open before stays open.
        EXPECT_EQ(rom.IsOpen(), c.failure == OpenFailure::None || c.failure == OpenFailure::NoPath);
    }
    EXPECT_FALSE(QFile::exists(folder.Path(QStringLiteral("missing.sfc"))));
}

TEST(OpenRom, TheInternalNameKeepsItsTrailingSpaces) {
    TempFolder folder;
    QByteArray image = BuildSfcRom();
    SetInternalName(image, QStringLiteral("PADDED NAME"));
    RomFile rom;
    ASSERT_TRUE(OpenRomFile(rom, folder.Write(QStringLiteral("g.sfc"), image)).ok());
    // The eleven characters are filled up to the field's 21, so ten spaces must come back.
    EXPECT_EQ(ReadInternalName(rom), QStringLiteral("PADDED NAME          "));
}

} // namespace
} // namespace mirelle
