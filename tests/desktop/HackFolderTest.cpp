// A hack folder's build and export on a toy game of 32-byte ROMs: bytes 0 to 7 are its one table
// (cells.csv, a line "offset,value" each) and byte 31 its checksum, the sum of all bytes before
// it. What is not about a game is checked here; each program's own steps in its tests.
#include <HackFolder.h>
#include <PatchFileHelpers.h>

#include "FolderTest.h"

#include <Romkit.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace desktop {
namespace {

constexpr int kTableBytes = 8;
constexpr int kChecksumAt = 31;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Adds up bytes 0 to 30 modulo 256, so the ROM needs at least 32 bytes. The clean ROM's bytes add
// up to 1426, which is stored as 146 (0x92). Bytes past 31 don't count: a ROM made longer keeps
// its checksum.
void SetChecksum(QByteArray& rom) {
    char sum = 0;
    for (qsizetype at = 0; at < kChecksumAt; ++at)
        sum = static_cast<char>(sum + rom[at]);
    rom[kChecksumAt] = sum;
}

// Byte n is 3n + 1 (1, 4, 7 and so on), so neighbouring bytes differ and a value written to the
// wrong offset shows. Byte 31 then gets the checksum in place of its 94.
QByteArray CleanRom(qsizetype size = 32) {
    QByteArray rom(size, '\0');
    for (qsizetype at = 0; at < size; ++at)
        rom[at] = static_cast<char>(at * 3 + 1);
    SetChecksum(rom);
    return rom;
}

// Returns an empty string when the cells were taken over, otherwise the message that refuses them.
QString ImportCells(QByteArray& rom, const QString& folder) {
    QFile file(QDir(folder).filePath("cells.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the folder holds no cells.csv\nNothing was written.");
    QByteArray imported = rom;
    int line = 0;
    for (const QByteArray& text : file.readAll().split('\n')) {
        // Blank lines are counted before they are skipped, so the number in a message is the
        // line's number in the file, from 1.
        ++line;
        if (text.isEmpty())
            continue;
        const QList<QByteArray> cells = text.split(',');
        bool offsetRead = false;
        bool valueRead = false;
        // value() gives an empty cell where a column is missing, and toInt refuses that, so a line
        // without a comma ends in the message below rather than in an index out of range.
        const int at = cells.value(0).toInt(&offsetRead);
        const int value = cells.value(1).toInt(&valueRead);
        if (!offsetRead || !valueRead || at < 0 || at >= kTableBytes || value < 0 || value > 255)
            return QStringLiteral("cells.csv:%1: \"%2\" is not a cell\nNothing was written.")
                .arg(line)
                .arg(QString::fromUtf8(text));
        imported[at] = static_cast<char>(value);
    }
    rom = imported;
    return {};
}

QByteArray ToByteArray(const romkit::Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// The toy game's steps work on its bytes as QByteArray, the steps hand over romkit's bytes.
HackSteps ToyGame() {
    // The bytes are copied back even when the step refuses. That changes nothing for ImportCells,
    // which leaves its argument alone on a refusal.
    const auto onBytes = [](romkit::Bytes& rom, const std::function<QString(QByteArray&)>& step) {
        QByteArray bytes = ToByteArray(rom);
        const QString refused = step(bytes);
        rom.assign(bytes.begin(), bytes.end());
        return refused;
    };
    HackSteps steps;
    // The exported README names this program in its build command, which the export test looks
    // for.
    steps.program = QStringLiteral("Toy");
    steps.readRom = [](const QString& path, const QString& what, romkit::Bytes* rom,
                       QString* error) {
        QByteArray bytes;
        if (!ReadWholeFile(path, what, &bytes, error))
            return false;
        rom->assign(bytes.begin(), bytes.end());
        return true;
    };
    // onBytes is captured by value because the steps are used after ToyGame has returned.
    steps.importTables = [onBytes](romkit::Bytes& rom, const QString& folder) {
        return onBytes(rom, [&folder](QByteArray& bytes) { return ImportCells(bytes, folder); });
    };
    // The inner step returns an empty string, so updating the checksum never refuses a ROM.
    steps.updateChecksum = [onBytes](romkit::Bytes& rom) {
        return onBytes(rom, [](QByteArray& bytes) {
            SetChecksum(bytes);
            return QString();
        });
    };
    // Writes the "offset,value" lines that ImportCells reads, so an exported table can be built
    // again. The clean ROM's begin with "0,1" and "1,4".
    steps.exportTables = [](const romkit::Bytes& rom, std::vector<FileToWrite>* files, QString*) {
        QByteArray cells;
        for (int at = 0; at < kTableBytes; ++at)
            cells += QByteArray::number(at) + ',' + QByteArray::number(rom.at(at)) + '\n';
        files->push_back({QStringLiteral("cells.csv"), cells});
        return true;
    };
    return steps;
}

// A failed result is recorded as a test failure and becomes an empty array, so the caller goes on
// without reading a value that isn't there.
QByteArray Bytes(const romkit::Result<romkit::Bytes>& result) {
    EXPECT_TRUE(result.ok()) << result.error();
    return result.ok() ? QByteArray(reinterpret_cast<const char*>(result.value().data()),
                                    static_cast<qsizetype>(result.value().size()))
                       : QByteArray();
}

// The span only points into `bytes`, which has to outlive its use; a temporary lasts until the end
// of the full expression it is passed in.
romkit::ByteSpan Span(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

QByteArray Patch(romkit::PatchFormat format, const QByteArray& from, const QByteArray& to) {
    return Bytes(romkit::CreatePatch(format, Span(from), Span(to)));
}

// The offsets where two ROMs differ, bytes past the shorter one's end included.
std::set<qsizetype> Differences(const QByteArray& a, const QByteArray& b) {
    std::set<qsizetype> offsets;
    for (qsizetype at = 0; at < std::max(a.size(), b.size()); ++at) {
        // The size checks come first, so neither ROM is read past its end. For 32 against 48
        // bytes, offsets 32 to 47 all count as different.
        if (at >= a.size() || at >= b.size() || a[at] != b[at])
            offsets.insert(at);
    }
    return offsets;
}

// Each test starts with the clean ROM on disk and a hack folder whose patches and tables folders
// are empty.
class HackFolder : public testing_common::FolderTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        cleanPath = Write("clean.bin", clean);
        hack = dir.filePath("hack");
        ASSERT_TRUE(QDir().mkpath(hack + "/patches"));
        ASSERT_TRUE(QDir().mkpath(hack + "/tables"));
    }
    // `name` is relative to the hack folder. Its subfolder must exist already, since opening a
    // file for writing makes no folders.
    void Put(const QString& name, const QByteArray& bytes) {
        QFile file(QDir(hack).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    const QByteArray clean = CleanRom();
    QString cleanPath;
    QString hack;
};

// The patches apply in name order, each onto the one before (a BPS patch checked against the ROM
// it was made for), then the tables, then the checksum; OUT is the whole result, and a second
// build over it gives the same bytes.
TEST_F(HackFolder, BuildsPatchesInNameOrderThenTablesThenChecksum) {
    // Both patches change byte 10, so the result depends on their order: the first makes it 1, the
    // second 2. Byte 11 is changed by the first alone and shows that its work is kept.
    QByteArray first = clean;
    first[10] = 1;
    first[11] = 1;
    QByteArray second = first;
    second[10] = 2;
    Put("patches/01-code.bps", Patch(romkit::PatchFormat::Bps, clean, first));
    // The upper-case extension has to be recognised as a patch too, while notes.txt has to be
    // passed over.
    Put("patches/02-more.IPS", Patch(romkit::PatchFormat::Ips, first, second));
    Put("patches/notes.txt", "not a patch");
    Put("tables/cells.csv", "3,200\n");
    QByteArray expected = second;
    expected[3] = static_cast<char>(200);
    // Neither patch touches byte 31, so the clean ROM's 146 would survive without the checksum
    // step. The sum is now 1426 - 29 - 33 + 190 = 1554, stored as 18.
    SetChecksum(expected);

    const QString out = dir.filePath("out.bin");
    for (int build = 0; build < 2; ++build) {
        const HackOutcome built = BuildHackFile(cleanPath, hack, out, ToyGame());
        ASSERT_TRUE(built.ok) << built.message.toStdString();
        EXPECT_EQ(ReadAll(out), expected);
    }
    EXPECT_EQ(ReadAll(cleanPath), clean);
}

// A build that fails at any step names the step and the reason and leaves OUT as it was.
TEST_F(HackFolder, AFailingBuildNamesTheStepAndLeavesOutAsItWas) {
    // Differs from the clean ROM in byte 5 (9 instead of 16), so a BPS patch made from it carries
    // a source CRC32 that the clean ROM doesn't have.
    QByteArray other = clean;
    other[5] = 9;
    QByteArray otherPatched = other;
    otherPatched[20] = 0;
    struct Case {
        const char* what;
        QString patch; // written into patches/, when named
        QByteArray patchBytes;
        QByteArray cells;
        QString folder;
        QString message;
    };
    // An empty patch name or empty cells mean that the file isn't written at all. `message` is
    // only the beginning of what the build has to say.
    const Case cases[] = {
        {"a patch for another ROM", "02-font.bps",
         Patch(romkit::PatchFormat::Bps, other, otherPatched), "3,1\n", hack,
         "patches/02-font.bps: This patch was made for another ROM: it expects CRC32 "},
        {"a damaged patch", "01-code.ips", "PATCH\x00\x00", "3,1\n", hack, "patches/01-code.ips: "},
        {"a bad cell",
         {},
         {},
         "3,1\n4,300\n",
         hack,
         "tables: cells.csv:2: \"4,300\" is not a cell\nNothing was written."},
        {"no tables",
         {},
         {},
         {},
         hack,
         "tables: the folder holds no cells.csv\nNothing was written."},
        {"a missing folder",
         {},
         {},
         "3,1\n",
         dir.filePath("missing"),
         "The hack folder \"" + QDir::toNativeSeparators(dir.filePath("missing")) +
             "\" is not a folder.\nNothing was written."},
    };
    const QByteArray lastBuild = "the last good build";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before wrote, as its bad patch or cells would make this build fail
        // for the wrong reason.
        QDir(hack).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(hack + "/patches"));
        ASSERT_TRUE(QDir().mkpath(hack + "/tables"));
        if (!c.patch.isEmpty())
            Put("patches/" + c.patch, c.patchBytes);
        if (!c.cells.isEmpty())
            Put("tables/cells.csv", c.cells);
        const QString out = Write("out.bin", lastBuild);

        const HackOutcome built = BuildHackFile(cleanPath, c.folder, out, ToyGame());
        EXPECT_FALSE(built.ok);
        EXPECT_TRUE(built.message.startsWith(c.message)) << built.message.toStdString();
        EXPECT_TRUE(built.message.endsWith("\nNothing was written."))
            << built.message.toStdString();
        EXPECT_EQ(ReadAll(out), lastBuild);
        // The two files are clean.bin and out.bin; a third would be a temporary left beside OUT.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

TEST_F(HackFolder, TheBuildNeverReplacesTheCleanRom) {
    // The table is a good one, so the output path is the only thing left to refuse.
    Put("tables/cells.csv", "3,1\n");
    const HackOutcome built = BuildHackFile(cleanPath, hack, cleanPath, ToyGame());
    EXPECT_FALSE(built.ok);
    EXPECT_TRUE(built.message.startsWith("The built ROM may not replace the clean ROM"))
        << built.message.toStdString();
    EXPECT_EQ(ReadAll(cleanPath), clean);
}

// Taken apart and built again, a hack gives its ROM back byte for byte; the rest patch, made for
// the clean ROM, holds exactly the bytes that no table and no checksum rebuilds, and is left out
// when there are none.
TEST_F(HackFolder, ExportThenBuildGivesTheHackedRomBack) {
    struct Case {
        const char* what;
        QByteArray hacked;
        std::set<qsizetype> restBytes; // where the rest patch changes the clean ROM
    };
    // Bytes 2 and 7 lie in the table and byte 31 is recomputed by the build, so cells.csv alone
    // carries this hack.
    QByteArray tablesOnly = clean;
    tablesOnly[2] = 99;
    tablesOnly[7] = 0;
    SetChecksum(tablesOnly);
    // Bytes 20 and 21 lie outside the table, so they have to travel in the rest patch.
    QByteArray withCode = tablesOnly;
    withCode[20] = 'c';
    withCode[21] = 'd';
    SetChecksum(withCode);
    // The 16 bytes are added behind the checksum, which stays valid without being set again.
    QByteArray expanded = withCode + QByteArray(16, 'x');
    const Case cases[] = {
        {"table edits", tablesOnly, {}},
        {"table edits and code", withCode, {20, 21}},
        {"an expanded ROM",
         expanded,
         {20, 21, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString hackedPath = Write("hacked.bin", c.hacked);
        // SetUp has already made subfolders in the hack folder, and the export refuses a folder
        // that holds anything.
        QDir(hack).removeRecursively();

        const HackOutcome exported = ExportHackFolder(cleanPath, hackedPath, hack, ToyGame());
        ASSERT_TRUE(exported.ok) << exported.message.toStdString();
        EXPECT_EQ(ReadAll(hack + "/tables/cells.csv").count('\n'), kTableBytes);
        EXPECT_TRUE(ReadAll(hack + "/README.txt").contains("Toy --build-hack CLEAN \"hack\" OUT"));
        const QString rest = hack + "/patches/rest.bps";
        if (c.restBytes.empty()) {
            EXPECT_FALSE(QFileInfo::exists(hack + "/patches"));
        } else {
            // The rest patch is applied on its own, without tables or checksum. Bytes 2, 7 and 31
            // must still be the clean ROM's here, though the hacked ROM has others.
            const QByteArray restRom = Bytes(romkit::ApplyBps(Span(clean), Span(ReadAll(rest))));
            EXPECT_EQ(Differences(clean, restRom), c.restBytes);
        }

        const QString out = dir.filePath("out.bin");
        const HackOutcome built = BuildHackFile(cleanPath, hack, out, ToyGame());
        ASSERT_TRUE(built.ok) << built.message.toStdString();
        EXPECT_EQ(ReadAll(out), c.hacked);
    }
}

// Nothing is written when the folder holds anything already, or when no rest patch can make the
// build give the hacked ROM back (a checksum the build would correct).
TEST_F(HackFolder, AnExportThatCannotBeMadeWritesNothing) {
    // Byte 20 goes from 61 to 99 but byte 31 keeps 146. A build would write 184 there (1464 modulo
    // 256), so no export can lead back to this ROM.
    QByteArray staleChecksum = clean;
    staleChecksum[20] = 'c';
    const QString stale = Write("stale.bin", staleChecksum);
    const QString notEmpty = dir.filePath("used");
    const QString empty = dir.filePath("empty");
    ASSERT_TRUE(QDir().mkpath(empty));
    // An empty subfolder is enough to make the folder count as used.
    ASSERT_TRUE(QDir().mkpath(notEmpty + "/tables"));
    // The first case exports the clean ROM itself, whose checksum is right, so that only the
    // folder can be the reason for refusing. The other two have a usable folder and fail on the
    // ROM.
    const struct {
        const char* what;
        QString hacked;
        QString folder;
        QString message;
    } cases[] = {
        {"a folder in use", cleanPath, notEmpty,
         "\"" + QDir::toNativeSeparators(notEmpty) +
             "\" is not empty: the hack is written into a "
             "new or empty folder.\nNothing was written."},
        {"a stale checksum", stale, dir.filePath("new"),
         "Building the tables of the hacked ROM never gives it back"},
        {"a stale checksum into an empty folder", stale, empty,
         "Building the tables of the hacked ROM never gives it back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HackOutcome exported = ExportHackFolder(cleanPath, c.hacked, c.folder, ToyGame());
        EXPECT_FALSE(exported.ok);
        EXPECT_TRUE(exported.message.startsWith(c.message)) << exported.message.toStdString();
    }
    EXPECT_EQ(QDir(notEmpty).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"tables"});
    EXPECT_TRUE(QDir(notEmpty + "/tables").isEmpty());
    // A folder that wasn't there before must not be left behind by the failed export, while one
    // that was there stays and stays empty. Hidden entries are looked for as well, since a
    // leftover temporary may have a name starting with a dot.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("new")));
    EXPECT_TRUE(QFileInfo(empty).isDir());
    EXPECT_TRUE(QDir(empty).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

} // namespace
} // namespace desktop
