#include "core/ProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace halvard {
namespace {

struct DataFolderCase {
    bool beside;    // bin/Data
    bool installed; // share/halvardedit/Data
    const char* expected;
};

// A build tree has the Data folder beside the program, an installed tree under share/ next to
// bin/; with neither, the usual place is named so that the missing-file message points there.
TEST(ProgramFolder, TheDataFolderIsFoundBesideTheProgramOrInstalled) {
    const DataFolderCase cases[] = {
        {true, false, "bin/Data"},
        {false, true, "share/halvardedit/Data"},
        {true, true, "bin/Data"},
        {false, false, "bin/Data"},
    };
    for (const DataFolderCase& c : cases) {
        QTemporaryDir prefix;
        const QDir root(prefix.path());
        ASSERT_TRUE(root.mkpath("bin"));
        if (c.beside) {
            ASSERT_TRUE(root.mkpath("bin/Data"));
        }
        if (c.installed) {
            ASSERT_TRUE(root.mkpath("share/halvardedit/Data"));
        }
        EXPECT_EQ(FindDataFolder(root.filePath("bin")),
                  QDir::toNativeSeparators(root.filePath(c.expected)))
            << c.beside << c.installed;
    }
}

TEST(ProgramFolder, DataFolderFollowsTheProgramFolder) {
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath("opt/bin") && root.mkpath("opt/share/halvardedit/Data"));
    SetProgramFolder(root.filePath("opt/bin"));
    EXPECT_EQ(DataFolder(), QDir::toNativeSeparators(root.filePath("opt/share/halvardedit/Data")));
    SetUserDataFolder(root.filePath("home/me"));
    EXPECT_EQ(ProgramDefaultPathFiles().dataFolder, DataFolder());
    EXPECT_EQ(ProgramDefaultPathFiles().userFolder, root.filePath("home/me"));
    SetProgramFolder({});
    SetUserDataFolder({});
}

} // namespace
} // namespace halvard
