// "--export-hack CLEAN HACKED DIR" and "--build-hack CLEAN DIR OUT" run as a script runs them,
// over the fixture ROM and a hack of it: an enemy's HP edited, a byte of "code" changed outside
// every table and the checksum pair updated.
#include "RunMirelle.h"
#include "SfcRomBuilder.h"

#include <Romkit.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace mirelle {
namespace {

using namespace fixtures;
using testing::RunMirelle;
using testing_common::ProgramRun;

// A byte of the ROM that no table describes, as a hack's own code would change it.
constexpr qint64 kCodeAt = 0x8000;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

romkit::ByteSpan Span(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

QByteArray HackedRom() {
    QByteArray rom = BuildSfcRom();
    const qint64 hp = EnemyStatOffset(4);
    PokeByte(rom, hp, static_cast<quint8>(rom[hp] + 7));
    PokeByte(rom, kCodeAt, static_cast<quint8>(rom[kCodeAt] ^ 0x5A));
    UpdateChecksum(rom);
    return rom;
}

// The offsets a BPS patch changes in the ROM it was made for.
std::set<qint64> PatchedOffsets(const QByteArray& source, const QByteArray& patch) {
    const romkit::Result<romkit::Bytes> patched = romkit::ApplyBps(Span(source), Span(patch));
    EXPECT_TRUE(patched.ok()) << patched.error();
    std::set<qint64> offsets;
    for (qint64 at = 0; patched.ok() && at < source.size(); ++at) {
        if (patched.value().at(static_cast<std::size_t>(at)) != static_cast<quint8>(source[at]))
            offsets.insert(at);
    }
    return offsets;
}

class HackFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(WriteFile(cleanPath, clean));
        ASSERT_TRUE(WriteFile(hackedPath, hacked));
    }

    QTemporaryDir dir;
    const QByteArray clean = BuildSfcRom();
    const QByteArray hacked = HackedRom();
    const QString cleanPath = dir.filePath("clean.sfc");
    const QString hackedPath = dir.filePath("hacked.sfc");
    const QString hack = dir.filePath("hack");
};

// Taken apart, the hack is its tables and a rest patch of exactly the code byte; built from the
// clean ROM, and built again over that build, it gives the hacked ROM back byte for byte; and its
// tables imported into their own build change nothing.
TEST_F(HackFolderTest, ExportThenBuildGivesTheHackedRomBack) {
    const ProgramRun exported = RunMirelle({"--export-hack", cleanPath, hackedPath, hack});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(QDir(hack + "/tables").entryList(QDir::Files).size(), 7);
    EXPECT_TRUE(ReadAll(hack + "/README.txt").contains("Mirelle --build-hack CLEAN"));
    EXPECT_EQ(PatchedOffsets(clean, ReadAll(hack + "/patches/rest.bps")),
              std::set<qint64>{kCodeAt});

    const QString out = dir.filePath("out.sfc");
    for (int build = 0; build < 2; ++build) {
        const ProgramRun built = RunMirelle({"--build-hack", cleanPath, hack, out});
        ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
        EXPECT_TRUE(ReadAll(out) == hacked);
    }
    const ProgramRun imported = RunMirelle({"--import-tables", hack + "/tables", out});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(ReadAll(out) == hacked);
    EXPECT_TRUE(ReadAll(cleanPath) == clean);
}

// A build that fails names the step and the reason, exits 1 and leaves OUT as the last good build
// left it.
TEST_F(HackFolderTest, AFailingBuildLeavesOutUntouched) {
    QByteArray other = clean;
    other[0x9000] = static_cast<char>(~other[0x9000]);
    const romkit::Result<romkit::Bytes> forOther = romkit::CreateBps(Span(other), Span(hacked));
    ASSERT_TRUE(forOther.ok());
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const struct {
        const char* what;
        std::function<void(const QString& folder)> breakIt;
        QString message;
    } cases[] = {
        {"a patch for another ROM",
         [&](const QString& folder) {
             put(folder + "/patches/02-font.bps",
                 QByteArray(reinterpret_cast<const char*>(forOther.value().data()),
                            static_cast<qsizetype>(forOther.value().size())));
         },
         "Mirelle: patches/02-font.bps: This patch was made for another ROM: "},
        {"a bad cell",
         [&](const QString& folder) {
             const QString enemies = folder + "/tables/enemies.csv";
             QByteArray text = ReadAll(enemies);
             const qsizetype row = text.indexOf("\n3,") + 1;
             const qsizetype hp = text.indexOf(',', text.indexOf(',', row) + 1) + 1;
             text.replace(hp, text.indexOf(',', hp) - hp, "lots");
             put(enemies, text);
         },
         "Mirelle: tables: enemies.csv:5: HP: "},
        {"a missing folder", [](const QString& folder) { QDir(folder).removeRecursively(); },
         "Mirelle: The hack folder "},
    };
    const QString out = dir.filePath("out.sfc");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = hack + QString::number(++n);
        ASSERT_EQ(RunMirelle({"--export-hack", cleanPath, hackedPath, folder}).exitCode, 0);
        ASSERT_EQ(RunMirelle({"--build-hack", cleanPath, folder, out}).exitCode, 0);
        c.breakIt(folder);
        const ProgramRun built = RunMirelle({"--build-hack", cleanPath, folder, out});
        EXPECT_EQ(built.exitCode, 1);
        EXPECT_TRUE(built.err.startsWith(c.message)) << built.err.toStdString();
        EXPECT_TRUE(built.err.endsWith("Nothing was written.\n")) << built.err.toStdString();
        EXPECT_TRUE(ReadAll(out) == hacked);
    }
}

} // namespace
} // namespace mirelle
