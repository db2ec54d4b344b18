#include <FileWriter.h>

#include "FileSizeLimit.h"
#include "FolderTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace desktop {
namespace {

using testing_common::WithFileSizeLimit;

QByteArray Pattern(qsizetype size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
    return bytes;
}

class FileWriter : public testing_common::FolderTest {
protected:
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    // Everything in `folder`, hidden temporaries, FIFOs and folders included.
    static QStringList Entries(const QString& folder) {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// A write that cannot be completed leaves the old file byte for byte and no temporary file, and
// says why in the system's words. The small case stays below the size at which a buffered
// writer would keep the bytes until its last flush.
TEST_F(FileWriter, AFailedReplaceLeavesTheOldFileAndNamesTheReason) {
    const QByteArray old = Pattern(3000, 'a');
    struct Case {
        const char* name;
        QString path;
        qsizetype size;
        rlim_t limit; // 0: no limit
        QString reason;
    };
    const Case cases[] = {
        {"small file on a full disk", dir.filePath("small.bin"), 4000, 1000, "File too large"},
        {"2 MiB on a full disk", dir.filePath("large.bin"), 0x200000, 0x100000, "File too large"},
        {"a folder that is gone", dir.filePath("gone/game.bin"), 10, 0,
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        const bool existed = !c.path.contains("gone");
        if (existed)
            Write(QFileInfo(c.path).fileName(), old);
        const QStringList before = Entries(dir.path());
        QString error;
        bool written = true;
        const auto replace = [&] { written = ReplaceFile(c.path, Pattern(c.size, 'z'), &error); };
        if (c.limit > 0)
            WithFileSizeLimit(c.limit, replace);
        else
            replace();
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(error, QDir::toNativeSeparators(c.path) + ": " + c.reason) << c.name;
        if (existed) {
            EXPECT_EQ(Read(c.path), old) << c.name;
        }
        EXPECT_EQ(Entries(dir.path()), before) << c.name;
    }
}

// A folder, a FIFO or a device node at the output path is refused by name and stays what it
// was: writing over it would replace it by a file (or, for a FIFO, wait for a reader).
TEST_F(FileWriter, OnlyARegularFileIsReplaced) {
    const QString fifo = dir.filePath("pipe.bin");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.bin");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bin"));
    struct Case {
        QString path;
        QString says;
        std::function<bool()> untouched;
    };
    std::vector<Case> cases = {
        {fifo, "is not a regular file",
         [&] { return QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile(); }},
        {folder, "is a folder", [&] { return QDir(folder).isEmpty(); }},
    };
    // A device node like /dev/full, made here so that a failure replaces only this copy.
    const QString device = dir.filePath("full.bin");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0)
        cases.push_back({device, "is not a regular file", [&] {
                             struct stat status {};
                             return ::lstat(QFile::encodeName(device).constData(), &status) == 0 &&
                                    S_ISCHR(status.st_mode);
                         }});
    else
        std::cout << "[ INFO ] not root: no device node case\n";
    const QStringList before = Entries(dir.path());
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(ReplaceFile(c.path, "new", &error)) << c.path.toStdString();
        EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(c.path) + ' ' + c.says))
            << error.toStdString();
        EXPECT_TRUE(c.untouched()) << c.path.toStdString();
        // The export refuses it the same way, writing none of its files.
        EXPECT_FALSE(ReplaceFiles(dir.path(), {{"a.csv", "a"}, {QFileInfo(c.path).fileName(), "b"}},
                                  &error));
        EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(c.path) + ' ' + c.says))
            << error.toStdString();
        EXPECT_TRUE(c.untouched()) << c.path.toStdString();
    }
    EXPECT_EQ(Entries(dir.path()), before);
}

// A replaced file has the new bytes, keeps its permissions, and through a link the file the link
// leads to is replaced while the link stays a link.
TEST_F(FileWriter, AReplacedFileKeepsItsPermissionsAndItsLinks) {
    const QString path = Write("game.bin", Pattern(100, 'a'));
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString link = dir.filePath("link.bin");
    ASSERT_TRUE(QFile::link(path, link));
    const QByteArray next = Pattern(70000, 'q');
    QString error;
    ASSERT_TRUE(ReplaceFile(link, next, &error)) << error.toStdString();
    EXPECT_EQ(Read(path), next);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                            QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(Entries(dir.path()), (QStringList{"game.bin", "link.bin"}));
}

// The next write of a file removes the temporaries interrupted writes of that file left, and
// nothing else: not another file's, not a name that only looks alike, not one a writer still
// holds.
TEST_F(FileWriter, TheNextWriteRemovesOnlyItsOwnAbandonedTemporaries) {
    const QString path = Write("game.bin", "old");
    const QStringList abandoned = {".game.bin.saving-0123abcd", ".game.bin.saving-ffffffff"};
    const QStringList kept = {".game.bin.saving-0123abc",   ".game.bin.saving-0123abcdx",
                              ".other.bin.saving-0123abcd", "game.bin.saving-0123abcd",
                              ".game.bin.saving-0123ABCD",  ".game.bin.saving-held0000"};
    for (const QString& name : abandoned + kept)
        Write(name, "partial");
    // A writer at work holds its temporary: the name is one of the writer's own.
    const QString held = dir.filePath(".game.bin.saving-12345678");
    QFile holder(held);
    ASSERT_TRUE(holder.open(QIODevice::WriteOnly));
    ASSERT_EQ(::flock(holder.handle(), LOCK_EX), 0);
    QString error;
    ASSERT_TRUE(ReplaceFile(path, "new", &error)) << error.toStdString();
    QStringList expected = kept + QStringList{"game.bin", ".game.bin.saving-12345678"};
    expected.sort();
    EXPECT_EQ(Entries(dir.path()), expected);
    EXPECT_EQ(Read(path), "new");
    holder.close();
    ASSERT_TRUE(ReplaceFile(path, "newer", &error)) << error.toStdString();
    expected.removeOne(".game.bin.saving-12345678");
    EXPECT_EQ(Entries(dir.path()), expected);
}

// A set of files is written all or none: when one of them cannot be written, every old file is
// as it was, no new one appears and no temporary folder stays; when all can, each replaces its
// old file, the folder's other files stay and a killed export's temporary folder goes.
TEST_F(FileWriter, ASetOfFilesIsReplacedAllOrNone) {
    const QString folder = dir.filePath("tables");
    ASSERT_TRUE(QDir(dir.path()).mkdir("tables"));
    const QByteArray oldA = Pattern(5000, 'a');
    const QByteArray oldB = Pattern(9000, 'b');
    Write("tables/a.csv", oldA);
    Write("tables/b.csv", oldB);
    Write("tables/notes.txt", "mine");
    const std::vector<FileToWrite> files = {
        {"a.csv", Pattern(6000, 'A')}, {"b.csv", Pattern(200000, 'B')}, {"c.csv", "c"}};
    QString error;
    bool written = true;
    WithFileSizeLimit(100000, [&] { written = ReplaceFiles(folder, files, &error); });
    EXPECT_FALSE(written);
    EXPECT_EQ(error, QDir::toNativeSeparators(folder + "/b.csv") + ": File too large");
    EXPECT_EQ(Read(folder + "/a.csv"), oldA);
    EXPECT_EQ(Read(folder + "/b.csv"), oldB);
    EXPECT_EQ(Entries(folder), (QStringList{"a.csv", "b.csv", "notes.txt"}));

    // The temporary folder of an export that was killed goes with the next one.
    ASSERT_TRUE(QDir(folder).mkdir(".tables.saving-0badf00d"));
    Write("tables/.tables.saving-0badf00d/a.csv", "partial");
    ASSERT_TRUE(ReplaceFiles(folder, files, &error)) << error.toStdString();
    for (const FileToWrite& file : files)
        EXPECT_EQ(Read(folder + '/' + file.name), file.bytes) << file.name.toStdString();
    EXPECT_EQ(Read(folder + "/notes.txt"), "mine");
    EXPECT_EQ(Entries(folder), (QStringList{"a.csv", "b.csv", "c.csv", "notes.txt"}));
}

} // namespace
} // namespace desktop
