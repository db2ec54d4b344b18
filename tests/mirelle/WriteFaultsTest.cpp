// Mirelle's commands that write a whole file, on a disk that fills up and with a FIFO or a
// device where the output goes: the old file stays byte for byte, no temporary file is left,
// and the command ends with 1 saying why.
#include "FileSizeLimit.h"
#include "RunMirelle.h"
#include "SfcRomBuilder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <iostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using testing::RunMirelle;
using testing::TempFolder;
using testing_common::ProgramRun;
using testing_common::WithFileSizeLimit;

// Every name under `folder` (hidden ones, FIFOs, folders) with the bytes of each file.
void AddEntries(const QString& folder, const QString& prefix, QMap<QString, QByteArray>& entries) {
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot)) {
        const QFileInfo info(QDir(folder).filePath(name));
        entries[prefix + name] = info.isFile() ? ReadFile(info.filePath()) : "(not a file)";
        if (info.isDir())
            AddEntries(info.filePath(), prefix + name + u'/', entries);
    }
}

QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> entries;
    AddEntries(folder, {}, entries);
    return entries;
}

class MirelleWriteFaults : public ::testing::Test {
protected:
    void SetUp() override {
        cleanPath = folder.Write("clean.sfc", BuildSfcRom());
        QByteArray edited = BuildSfcRom();
        for (qsizetype at = 0x10000; at < 0x10000 + 600; ++at)
            edited[at] = static_cast<char>(at * 13);
        editedPath = folder.Write("edited.sfc", edited);
        patchPath = folder.Path("new.bps");
        const ProgramRun made = RunMirelle({"--create-patch", cleanPath, editedPath, patchPath});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    }

    TempFolder folder;
    QString cleanPath;
    QString editedPath;
    QString patchPath;
};

TEST_F(MirelleWriteFaults, EveryCommandOnAFullDiskLeavesTheOldFileAndSaysWhy) {
    const QString tables = folder.Path("tables");
    ASSERT_TRUE(QDir().mkpath(tables));
    for (const char* name : {"characters.csv", "enemies.csv"})
        folder.Write(QStringLiteral("tables/%1").arg(name), QByteArray("old ") + name);
    const QString patch = folder.Write("old.bps", "an older patch");
    const QString patched = folder.Write("patched.sfc", "an older patched ROM");
    const QString headered = folder.Write("headered.smc", AddCopierHeader(BuildSfcRom()));
    // A hack folder of the edited ROM's tables, built onto the clean one.
    const QString hack = folder.Path("hack");
    ASSERT_EQ(RunMirelle({"--export-tables", hack + "/tables", editedPath}).exitCode, 0);
    struct Case {
        QStringList arguments;
        rlim_t limit;
        QString target; // the file the message names (empty: a temporary one)
    };
    const Case cases[] = {
        // Here the copy of the ROM the export reads from is the file the disk cannot take.
        {{"--export-tables", tables, editedPath}, 0x100000, {}},
        {{"--create-patch", cleanPath, editedPath, patch}, 8, patch},
        {{"--apply-patch", patchPath, cleanPath, patched}, 0x100000, patched},
        // The copier header is removed through a new file before the checksum is written.
        {{"--update-checksum", headered}, 0x100000, headered},
        {{"--build-hack", cleanPath, hack, patched}, 0x100000, patched},
        {{"--merge", cleanPath, editedPath, cleanPath, patched}, 0x100000, patched},
    };
    for (const Case& c : cases) {
        const std::string what = c.arguments[0].toStdString();
        const QMap<QString, QByteArray> before = Snapshot(folder.Root());
        ProgramRun run;
        WithFileSizeLimit(c.limit, [&] { run = RunMirelle(c.arguments); });
        EXPECT_EQ(run.exitCode, 1) << what;
        EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(c.target) + ": File too large"))
            << what << ": " << run.err.toStdString();
        EXPECT_EQ(Snapshot(folder.Root()), before) << what;
    }
}

// A FIFO or a device node where a command's output goes is refused by name and stays what it
// was; the command does not wait for a reader.
TEST_F(MirelleWriteFaults, AFifoOrADeviceAsOutputIsRefusedAndLeftAlone) {
    const QString tables = folder.Path("tables");
    ASSERT_TRUE(QDir().mkpath(tables));
    QList<mode_t> kinds = {S_IFIFO};
    const QByteArray probe = QFile::encodeName(folder.Path("probe"));
    if (::mknod(probe.constData(), S_IFCHR | 0600, makedev(1, 7)) == 0)
        kinds.append(S_IFCHR); // /dev/full, made here so that a failure replaces this copy only
    else
        std::cout << "[ INFO ] not root: no device node case\n";
    ::unlink(probe.constData());
    for (const mode_t kind : kinds) {
        const QList<std::pair<QStringList, QString>> cases = {
            {{"--export-tables", tables, editedPath}, QDir(tables).filePath("enemies.csv")},
            {{"--create-patch", cleanPath, editedPath, folder.Path("out.ips")},
             folder.Path("out.ips")},
            {{"--apply-patch", patchPath, cleanPath, folder.Path("out.sfc")},
             folder.Path("out.sfc")},
        };
        for (const auto& [arguments, output] : cases) {
            const std::string what = arguments[0].toStdString();
            const QByteArray name = QFile::encodeName(output);
            ASSERT_EQ(::mknod(name.constData(), kind | 0600, makedev(1, 7)), 0) << what;
            const ProgramRun run = RunMirelle(arguments);
            EXPECT_EQ(run.exitCode, 1) << what;
            EXPECT_TRUE(
                run.err.contains(QDir::toNativeSeparators(output) + " is not a regular file"))
                << what << ": " << run.err.toStdString();
            struct stat status {};
            ASSERT_EQ(::lstat(name.constData(), &status), 0) << what;
            EXPECT_EQ(status.st_mode & S_IFMT, kind) << what;
            EXPECT_EQ(QDir(tables).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                             QDir::NoDotAndDotDot),
                      output.startsWith(tables) ? QStringList{"enemies.csv"} : QStringList())
                << what;
            ASSERT_EQ(::unlink(name.constData()), 0);
        }
    }
}

} // namespace
} // namespace mirelle
