/*
 * Checks how the program finds its table file at the start, what it records in the settings and
 * which titles it shows. TableFilePath chooses a path from the program's folder and CheckDataFile
 * says whether a regular file is there, so the two are tested as a pair in temporary folders.
 * InitSettings takes an empty or absent "Installed" value as the first run, and only then writes;
 * SaveLastVersion updates the version afterwards. Settings tests create their SettingsSandbox
 * before the first settings call.
 */
#include "core/Startup.h"
#include "TestFiles.h"
#include "core/Version.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using testing::SettingsSandbox;
using testing::TempFolder;

TEST(Startup, TheTableFileMustBeARegularFileWhateverItHolds) {
    TempFolder folder;
    // The path is returned although no such file exists yet; finding that out is left to
    // CheckDataFile.
    const QString path = TableFilePath(folder.Root());
    EXPECT_EQ(path, QDir(folder.Root()).filePath(QStringLiteral("mirelle.tbl")));
    EXPECT_FALSE(CheckDataFile(path));
    QDir(folder.Root()).mkdir(QStringLiteral("mirelle.tbl"));
    EXPECT_FALSE(CheckDataFile(path)); // a folder of that name is not the file
    // The folder has to go first, as a file of the same name cannot be written while it is there.
    QDir(folder.Root()).rmdir(QStringLiteral("mirelle.tbl"));
    folder.Write(QStringLiteral("mirelle.tbl"), QByteArray());
    EXPECT_TRUE(CheckDataFile(path)); // even empty
}

struct TableLookupCase {
    bool beside;    // bin/mirelle.tbl
    bool installed; // share/mirelle/mirelle.tbl
    // Relative to the temporary prefix, which stands for the folder that holds both bin/ and
    // share/.
    const char* expected;
};

// A build tree has the table beside the program, an installed tree under share/ next to bin/;
// with neither, the path beside the program is checked and found missing.
TEST(Startup, TheTableFileIsFoundBesideTheProgramOrInstalled) {
    // With both present the file beside the program wins.
    const TableLookupCase cases[] = {
        {true, false, "bin/mirelle.tbl"},
        {false, true, "share/mirelle/mirelle.tbl"},
        {true, true, "bin/mirelle.tbl"},
        {false, false, "bin/mirelle.tbl"},
    };
    for (const TableLookupCase& c : cases) {
        TempFolder prefix;
        // Both folders are made in each case, so the choice depends on the file and not on whether
        // its folder exists.
        ASSERT_TRUE(QDir(prefix.Root()).mkpath(QStringLiteral("bin")));
        ASSERT_TRUE(QDir(prefix.Root()).mkpath(QStringLiteral("share/mirelle")));
        if (c.beside)
            prefix.Write(QStringLiteral("bin/mirelle.tbl"), QByteArray());
        if (c.installed)
            prefix.Write(QStringLiteral("share/mirelle/mirelle.tbl"), QByteArray());
        // The argument is the program's own folder, bin; the installed table is reached from
        // there, one level up.
        const QString path = TableFilePath(prefix.Path(QStringLiteral("bin")));
        EXPECT_EQ(path, prefix.Path(QString::fromLatin1(c.expected))) << c.beside << c.installed;
        // The chosen path holds a file exactly when at least one of the two was written.
        EXPECT_EQ(CheckDataFile(path), c.beside || c.installed);
    }
}

TEST(Startup, TheFirstRunWritesTheThreeSettings) {
    SettingsSandbox settings;
    EXPECT_TRUE(InitSettings(QStringLiteral("/opt/mirelle")));
    EXPECT_EQ(settings.Value(QStringLiteral("Installed")).toString(),
              QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_EQ(settings.Value(QStringLiteral("Installed Path")).toString(),
              QDir::toNativeSeparators(QStringLiteral("/opt/mirelle")));
    EXPECT_EQ(settings.Value(QStringLiteral("Last Version Used")).toString(),
              QStringLiteral("1.0b"));
}

TEST(Startup, LaterRunsWriteNothing) {
    SettingsSandbox settings;
    settings.SetValue(QStringLiteral("Installed"), QStringLiteral("1/2/03"));
    settings.SetValue(QStringLiteral("Last Version Used"), QStringLiteral("0.9b"));
    // "Installed" has a value, so nothing is written: the older version stays, and even the
    // missing "Installed Path" is not added.
    EXPECT_FALSE(InitSettings(QStringLiteral("/elsewhere")));
    EXPECT_EQ(settings.Value(QStringLiteral("Installed")).toString(), QStringLiteral("1/2/03"));
    EXPECT_EQ(settings.Value(QStringLiteral("Last Version Used")).toString(),
              QStringLiteral("0.9b"));
    EXPECT_FALSE(settings.Contains(QStringLiteral("Installed Path")));
}

TEST(Startup, AnEmptyInstallDateCountsAsTheFirstRun) {
    SettingsSandbox settings;
    // The key exists but its value is empty, so testing for the key alone would take this for a
    // later run.
    settings.SetValue(QStringLiteral("Installed"), QString());
    EXPECT_TRUE(InitSettings(QStringLiteral("/opt/mirelle")));
    EXPECT_FALSE(settings.Value(QStringLiteral("Installed")).toString().isEmpty());
}

TEST(Startup, SaveLastVersionRewritesOnlyTheLastVersion) {
    SettingsSandbox settings;
    settings.SetValue(QStringLiteral("Installed"), QStringLiteral("1/2/03"));
    settings.SetValue(QStringLiteral("Last Version Used"), QStringLiteral("0.9b"));
    // InitSettings leaves 0.9b alone on a later run; this call is what brings it to 1.0b.
    SaveLastVersion();
    EXPECT_EQ(settings.Value(QStringLiteral("Last Version Used")).toString(),
              QStringLiteral("1.0b"));
    EXPECT_EQ(settings.Value(QStringLiteral("Installed")).toString(), QStringLiteral("1/2/03"));
}

TEST(Startup, Titles) {
    // Titles show the version without the "b" that the stored setting carries.
    EXPECT_EQ(VersionText(), QStringLiteral("1.0"));
    EXPECT_EQ(DesignTitle(), QStringLiteral("Mirelle v1.0"));
    EXPECT_EQ(NoRomTitle(), QStringLiteral("Mirelle - Version 1.0 - No ROM Loaded"));
    // The ROM's name goes into the title with its trailing spaces.
    EXPECT_EQ(RomTitle(QStringLiteral("NAME   ")),
              QStringLiteral("Mirelle - Version 1.0 - NAME   "));
}

} // namespace
} // namespace mirelle
