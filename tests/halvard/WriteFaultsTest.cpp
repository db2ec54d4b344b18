// Every writer of HalvardEdit, in the window and on the command line, against what a disk does
// to it: filling up, a FIFO or a device where the output goes, the program killed in the middle
// of a save, another writer of the same ROM.
#include "core/DataFiles.h"
#include "core/OpenSave.h"
#include "core/TableExport.h"

#include <FileWriter.h>

#include "FileSizeLimit.h"
#include "MainWindowTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace halvard {
namespace {

using namespace testing_support;
using testing_common::ProgramRun;
using testing_common::WithFileSizeLimit;

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Everything in `folder`, hidden files, FIFOs and folders included.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The temporary files of writes to `target` in its folder.
QStringList Temporaries(const QString& target) {
    QStringList found;
    for (const QString& name : Entries(QFileInfo(target).path()))
        if (name.contains(".saving-") &&
            desktop::IsTemporaryNameFor(name, QFileInfo(target).fileName()))
            found.append(name);
    return found;
}

// game.bin in the window; rom.bin, the fixture image with a wrong checksum, for the commands,
// with `summed` what --update-checksum makes of it; clean.bin the fixture image.
class WriteFaultsTest : public OpenImageWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenImageWindowTest::SetUp());
        cleanPath = dir.filePath("clean.bin");
        romPath = dir.filePath("rom.bin");
        ASSERT_TRUE(fixture::WriteImageFile(clean, cleanPath));
        RomImage unsummed = clean;
        unsummed[0x18E] ^= 0x5A;
        unsummed[fixture::kItemTable + 6] ^= 0x21;
        rom = fixture::Bytes(unsummed);
        WriteFile(romPath, rom);
        const ProgramRun run = RunHalvardEdit({"--update-checksum", romPath});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        summed = ReadFile(romPath);
        ASSERT_NE(summed, rom);
        WriteFile(romPath, rom);
    }

    // The export of rom.bin into `tables` with monster 3's level set to 77.
    void WriteImportTables(const QString& tables) {
        EditorState exporter = fixture::MakeState();
        QString error;
        ASSERT_EQ(ExportRomFileTables(exporter, romPath, tables, &error), 11)
            << error.toStdString();
        const QByteArray row3 = "\r\n3," + exporter.lists.monsterNames[3].toUtf8() + ',';
        const QByteArray level = QByteArray::number(clean[0x1B1A66 + 3 * 56 + 11]);
        QFile file(QDir(tables).filePath("monsters.csv"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        ASSERT_TRUE(bytes.contains(row3 + level + ','));
        bytes.replace(row3 + level + ',', row3 + "77,");
        ASSERT_TRUE(file.resize(0) && file.seek(0) && file.write(bytes) == bytes.size());
    }

    QString cleanPath;
    QString romPath;
    QByteArray rom;
    QByteArray summed;
};

// On a disk that takes no more than the limit, each command ends with 1, names the file it
// could not write and the system's reason, and leaves the old file byte for byte and no
// temporary file. The export's old files all stay.
TEST_F(WriteFaultsTest, EveryCommandOnAFullDiskLeavesTheOldFileAndSaysWhy) {
    const QString tables = dir.filePath("tables");
    ASSERT_TRUE(QDir(dir.path()).mkdir("tables"));
    const QStringList oldTables = {"items.csv", "monsters.csv"};
    for (const QString& name : oldTables)
        WriteFile(QDir(tables).filePath(name), "old " + name.toUtf8() + "\r\n");
    const QString patch = dir.filePath("game.bps");
    WriteFile(patch, "an older patch");
    const QString patched = dir.filePath("patched.bin");
    WriteFile(patched, "an older patched ROM");
    ASSERT_EQ(
        RunHalvardEdit({"--create-patch", cleanPath, romPath, dir.filePath("new.bps")}).exitCode,
        0);
    // A hack folder of the edited image's tables, built onto the clean one.
    const QString hack = dir.filePath("hack");
    ASSERT_TRUE(QDir().mkpath(hack));
    ASSERT_EQ(RunHalvardEdit({"--export-tables", QDir(hack).filePath("tables"), romPath}).exitCode,
              0);
    struct Case {
        QStringList arguments;
        rlim_t limit;
        QString target; // the file named in the message, old bytes kept
    };
    const Case cases[] = {
        // items.csv fits below the limit, monsters.csv, written after it, does not.
        {{"--export-tables", tables, romPath}, 20000, QDir(tables).filePath("monsters.csv")},
        {{"--create-patch", cleanPath, romPath, patch}, 8, patch},
        {{"--apply-patch", dir.filePath("new.bps"), cleanPath, patched}, 0x100000, patched},
        {{"--update-checksum", romPath}, 0x100000, romPath},
        {{"--build-hack", cleanPath, hack, patched}, 0x100000, patched},
        {{"--merge", cleanPath, romPath, cleanPath, patched}, 0x100000, patched},
    };
    for (const Case& c : cases) {
        const QString what = c.arguments[0];
        QMap<QString, QByteArray> before;
        for (const QString& name : Entries(dir.path()) + Entries(tables))
            if (QFileInfo(dir.filePath(name)).isFile())
                before[name] = ReadFile(dir.filePath(name));
        const QStringList entries = Entries(dir.path()) + Entries(tables);
        ProgramRun run;
        WithFileSizeLimit(c.limit, [&] { run = RunHalvardEdit(c.arguments); });
        EXPECT_EQ(run.exitCode, 1) << what.toStdString();
        EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(c.target) + ": File too large"))
            << what.toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << what.toStdString() << ": " << run.out.toStdString();
        EXPECT_EQ(Entries(dir.path()) + Entries(tables), entries) << what.toStdString();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(ReadFile(dir.filePath(it.key())), it.value())
                << what.toStdString() << ": " << it.key().toStdString();
    }
    for (const QString& name : oldTables)
        EXPECT_EQ(ReadFile(QDir(tables).filePath(name)), "old " + name.toUtf8() + "\r\n");
}

// The window's Save and the default-folder file on a full disk: the message gives the file and
// the system's reason, the old file stays.
TEST_F(WriteFaultsTest, TheWindowsWritersOnAFullDiskLeaveTheOldFileAndSayWhy) {
    const QByteArray onDisk = ReadFile(gamePath);
    WriteImage(state.image, fixture::kItemTable + 6, std::array<std::uint8_t, 1>{0x12});
    WithFileSizeLimit(0x100000, [&] { Trigger("mnuSaveRom"); });
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0],
              SaveFailedMessage(QDir::toNativeSeparators(gamePath) + ": File too large"));
    EXPECT_EQ(ReadFile(gamePath), onDisk);

    const DefaultPathFiles files{dir.filePath("data"), dir.filePath("user")};
    ASSERT_TRUE(QDir(dir.path()).mkdir("user"));
    const QString file = QDir(files.userFolder).filePath("Defaultpath.txt");
    WriteFile(file, "/old\n");
    QString error;
    bool written = true;
    WithFileSizeLimit(4, [&] { written = WriteDefaultPath(files, "/home/me/roms", &error); });
    EXPECT_FALSE(written);
    EXPECT_EQ(error, QStringLiteral("The default folder could not be written to %1: File too "
                                    "large.")
                         .arg(QDir::toNativeSeparators(file)));
    EXPECT_EQ(ReadFile(file), "/old\n");
    EXPECT_EQ(Entries(files.userFolder), QStringList{"Defaultpath.txt"});
    EXPECT_EQ(Temporaries(gamePath), QStringList());
}

// A FIFO or a device node where a command's output goes is refused by name and stays what it
// was; the command does not wait for a reader.
TEST_F(WriteFaultsTest, AFifoOrADeviceAsOutputIsRefusedAndLeftAlone) {
    const QString tables = dir.filePath("tables");
    ASSERT_TRUE(QDir(dir.path()).mkdir("tables"));
    ASSERT_EQ(
        RunHalvardEdit({"--create-patch", cleanPath, romPath, dir.filePath("new.bps")}).exitCode,
        0);
    QStringList nodes = {"fifo"};
    const QString device = dir.filePath("device");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0)
        nodes.append("device"); // /dev/full, made here so that a failure replaces this copy only
    else
        std::cout << "[ INFO ] not root: no device node case\n";
    for (const QString& node : nodes) {
        const QString items = QDir(tables).filePath("items.csv");
        const QString patch = dir.filePath("out.bps");
        const QString patched = dir.filePath("out.bin");
        const QList<std::pair<QStringList, QString>> cases = {
            {{"--export-tables", tables, romPath}, items},
            {{"--create-patch", cleanPath, romPath, patch}, patch},
            {{"--apply-patch", dir.filePath("new.bps"), cleanPath, patched}, patched},
        };
        for (const auto& [arguments, output] : cases) {
            const QByteArray name = QFile::encodeName(output);
            if (node == "fifo")
                ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
            else
                ASSERT_EQ(::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 7)), 0);
            const ProgramRun run = RunHalvardEdit(arguments);
            EXPECT_EQ(run.exitCode, 1) << arguments[0].toStdString();
            EXPECT_TRUE(
                run.err.contains(QDir::toNativeSeparators(output) + " is not a regular file"))
                << arguments[0].toStdString() << ": " << run.err.toStdString();
            struct stat status {};
            ASSERT_EQ(::lstat(name.constData(), &status), 0);
            EXPECT_TRUE(node == "fifo" ? S_ISFIFO(status.st_mode) : S_ISCHR(status.st_mode))
                << node.toStdString() << " " << arguments[0].toStdString();
            EXPECT_EQ(Entries(tables), items == output ? QStringList{"items.csv"} : QStringList());
            ASSERT_EQ(::unlink(name.constData()), 0);
        }
    }
}

// --import-tables and --update-checksum replace the ROM only while it still holds what they
// read. The test holds the claim every such save takes before its rename, so the command waits
// there with its temporary file written; meanwhile another program changes the ROM. The command
// then refuses, ends with 1 and leaves what the other program left.
TEST_F(WriteFaultsTest, ACommandDoesNotReplaceARomChangedSinceItWasRead) {
    const QString tables = dir.filePath("tables");
    ASSERT_NO_FATAL_FAILURE(WriteImportTables(tables));
    const QByteArray other = fixture::Bytes(clean) + "another program's";
    struct Case {
        const char* change;
        std::function<void()> makeIt;
        bool romLeft; // a file is left at the path
    };
    const Case changes[] = {
        {"rewritten in place", [&] { WriteFile(romPath, other); }, true},
        {"replaced by another file",
         [&] {
             WriteFile(dir.filePath("other.bin"), other);
             ASSERT_EQ(::rename(QFile::encodeName(dir.filePath("other.bin")).constData(),
                                QFile::encodeName(romPath).constData()),
                       0);
         },
         true},
        {"deleted", [&] { ASSERT_TRUE(QFile::remove(romPath)); }, false},
    };
    const QList<QStringList> commands = {{"--import-tables", tables, romPath},
                                         {"--update-checksum", romPath}};
    for (const QStringList& arguments : commands) {
        for (const Case& c : changes) {
            const std::string what = arguments[0].toStdString() + ", " + c.change;
            WriteFile(romPath, rom);
            QFile held(romPath);
            ASSERT_TRUE(held.open(QIODevice::ReadOnly));
            ASSERT_EQ(::flock(held.handle(), LOCK_EX), 0);
            QProcess process;
            process.start(QStringLiteral(HALVARDEDIT_PROGRAM), arguments);
            // The command has read the ROM once its whole temporary file is there.
            QElapsedTimer waited;
            waited.start();
            const auto written = [&] {
                const QStringList found = Temporaries(romPath);
                return found.size() == 1 && QFileInfo(dir.filePath(found[0])).size() == rom.size();
            };
            while (!written() && waited.elapsed() < 30000)
                QThread::msleep(2);
            ASSERT_TRUE(written()) << what;
            // Long enough for a command that did not wait for the claim to have ended.
            EXPECT_FALSE(process.waitForFinished(200)) << what << ": it did not wait";
            c.makeIt();
            held.close();
            ASSERT_TRUE(process.waitForFinished(60'000)) << what;
            EXPECT_EQ(process.exitCode(), 1) << what;
            const QString err = QString::fromLocal8Bit(process.readAllStandardError());
            EXPECT_TRUE(err.contains(QDir::toNativeSeparators(romPath) +
                                     ": the file was changed, replaced or deleted by another "
                                     "program since it was read; it was left as it was"))
                << what << ": " << err.toStdString();
            EXPECT_EQ(QFileInfo::exists(romPath), c.romLeft) << what;
            if (c.romLeft) {
                EXPECT_EQ(ReadFile(romPath), other) << what;
            }
            EXPECT_EQ(Temporaries(romPath), QStringList()) << what;
        }
    }
}

// Two commands save the same ROM at once, many times over: the file is always whole (what
// one of them wrote, or both one after the other), and a command that did not get its change
// into the file says so and ends with 1: no change is lost unseen.
TEST_F(WriteFaultsTest, TwoCommandsSavingOneRomAtOnceLoseNothingUnseen) {
    // A: --update-checksum; B: --import-tables, changing a monster's level.
    const QString tables = dir.filePath("tables");
    ASSERT_NO_FATAL_FAILURE(WriteImportTables(tables));
    const QStringList checksum = {"--update-checksum", romPath};
    const QStringList import = {"--import-tables", tables, romPath};
    ASSERT_EQ(RunHalvardEdit(import).exitCode, 0);
    const QByteArray imported = ReadFile(romPath);
    ASSERT_EQ(RunHalvardEdit(checksum).exitCode, 0);
    const QByteArray importThenSum = ReadFile(romPath);
    WriteFile(romPath, summed);
    ASSERT_EQ(RunHalvardEdit(import).exitCode, 0);
    const QByteArray sumThenImport = ReadFile(romPath);
    const int rounds = qEnvironmentVariableIsSet("ROMEDIT_SOAK") ? 100 : 8;
    int refusals = 0;
    for (int round = 0; round < rounds; ++round) {
        WriteFile(romPath, rom);
        QProcess a;
        QProcess b;
        a.start(QStringLiteral(HALVARDEDIT_PROGRAM), checksum);
        b.start(QStringLiteral(HALVARDEDIT_PROGRAM), import);
        ASSERT_TRUE(a.waitForFinished(60'000) && b.waitForFinished(60'000));
        const QByteArray now = ReadFile(romPath);
        const bool both = now == importThenSum || now == sumThenImport;
        const bool aIn = both || now == summed;
        const bool bIn = both || now == imported;
        ASSERT_TRUE(aIn || bIn) << "round " << round << ": the file is not whole";
        for (auto [process, in] : {std::pair{&a, aIn}, std::pair{&b, bIn}}) {
            const QString err = QString::fromLocal8Bit(process->readAllStandardError());
            EXPECT_EQ(process->exitCode(), in ? 0 : 1) << "round " << round << err.toStdString();
            if (!in) {
                ++refusals;
                EXPECT_TRUE(err.contains("changed, replaced or deleted by another program"))
                    << err.toStdString();
            }
        }
        EXPECT_EQ(Temporaries(romPath), QStringList());
    }
    std::cout << "[ INFO ] " << refusals << " of " << rounds << " rounds had a refusal\n";
}

// HalvardEdit killed at a random moment of --update-checksum, many times: the ROM always holds
// the old or the new bytes, never a mix, and the temporary files killed saves leave do not pile
// up: each next save removes them, and a save that completes leaves none.
TEST_F(WriteFaultsTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    const QStringList arguments = {"--update-checksum", romPath};
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(RunHalvardEdit(arguments).exitCode, 0);
    const qint64 runTime = std::max<qint64>(timer.elapsed(), 1);
    const int runs = qEnvironmentVariableIsSet("ROMEDIT_SOAK") ? 500 : 50;
    std::mt19937 random(12345);
    std::uniform_int_distribution<qint64> moment(0, runTime * 1000);
    int leftBehind = 0;
    int newFiles = 0;
    WriteFile(romPath, rom);
    for (int run = 0; run < runs; ++run) {
        QByteArray now = ReadFile(romPath);
        if (now == summed) // start every run from the old bytes
            WriteFile(romPath, rom);
        QProcess process;
        process.start(QStringLiteral(HALVARDEDIT_PROGRAM), arguments);
        ASSERT_TRUE(process.waitForStarted());
        ::usleep(static_cast<useconds_t>(moment(random)));
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        ASSERT_TRUE(process.waitForFinished(60'000));
        now = ReadFile(romPath);
        ASSERT_TRUE(now == rom || now == summed) << "run " << run << ": a mixed file";
        newFiles += now == summed;
        const qsizetype temporaries = Temporaries(romPath).size();
        EXPECT_LE(temporaries, 1) << "run " << run;
        leftBehind += temporaries > 0;
    }
    std::cout << "[ INFO ] " << runs << " runs killed: " << newFiles << " ended with the new file, "
              << leftBehind << " left a temporary file\n";
    ASSERT_EQ(RunHalvardEdit(arguments).exitCode, 0);
    EXPECT_EQ(ReadFile(romPath), summed);
    EXPECT_EQ(Temporaries(romPath), QStringList());
}

} // namespace
} // namespace halvard
