// "--export-hack CLEAN HACKED DIR" and "--build-hack CLEAN DIR OUT" run as a script runs them,
// over the fixture image and a hack of it: a field edited, an item renamed, a stat block added, a
// few bytes of "code" changed outside every table and the checksum updated.
#include "core/ItemRecord.h"
#include "core/NameLists.h"
#include "core/OpenSave.h"
#include "core/PatchFiles.h"
#include "core/RecordFields.h"
#include "core/StatBlockMoves.h"

#include "FixtureImage.h"
#include "RunProgram.h"

#include <Csv.h>
#include <HackFolder.h>
#include <Romkit.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace halvard {
namespace {

using fixture::Bytes;
using fixture::ReadFile;
using testing_common::ProgramRun;

// Four bytes of the image that no table describes, as a hack's own code would change them.
constexpr std::uint32_t kCodeAt = 0x300;

ProgramRun RunHalvardEdit(const QStringList& arguments) {
    return testing_common::RunProgram(QStringLiteral(HALVARDEDIT_PROGRAM), arguments);
}

// The fixture image with the edits a modder makes in the windows, saved as "Save Rom" saves it.
RomImage HackedImage() {
    EditorState lists = fixture::MakeState();
    std::optional<EditorState> state =
        StateForRawImage(lists, fixture::BuildImage(), QString(), FileBytes());
    EXPECT_TRUE(state);
    WriteField(state->image, state->itemOffsets.at(4), item::kValue, 1234);
    state->itemClassNames.names[1] = "Gleamer";
    RefreshNameLists(*state);
    EXPECT_TRUE(AddStatBlock(*state, 11).moved);
    WriteImage(state->image, kCodeAt, std::vector<std::uint8_t>{0x4E, 0x71, 0x4E, 0x75});
    EXPECT_TRUE(UpdateChecksum(*state));
    return ImageToSave(*state);
}

// The offsets a BPS patch changes in the ROM it was made for.
std::set<std::size_t> PatchedOffsets(const RomImage& source, const QByteArray& patch) {
    const romkit::Result<romkit::Bytes> patched =
        romkit::ApplyBps(source, {reinterpret_cast<const std::uint8_t*>(patch.constData()),
                                  static_cast<std::size_t>(patch.size())});
    EXPECT_TRUE(patched.ok()) << patched.error();
    std::set<std::size_t> offsets;
    for (std::size_t at = 0; patched.ok() && at < source.size(); ++at) {
        if (patched.value().at(at) != source[at])
            offsets.insert(at);
    }
    return offsets;
}

class HackFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        cleanPath = Write("clean.bin", clean);
        hackedPath = Write("hacked.bin", hacked);
        hack = dir.filePath("hack");
    }
    QString Write(const QString& name, const RomImage& image) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(fixture::WriteImageFile(image, path));
        return path;
    }

    QTemporaryDir dir;
    const RomImage clean = fixture::BuildImage();
    const RomImage hacked = HackedImage();
    QString cleanPath;
    QString hackedPath;
    QString hack;
};

// Taken apart, the hack is its tables and a rest patch of exactly the code bytes; built from the
// clean image, and built again over that build, it gives the hacked image back byte for byte; and
// its tables imported into their own build change nothing.
TEST_F(HackFolderTest, ExportThenBuildGivesTheHackedImageBack) {
    const ProgramRun exported = RunHalvardEdit({"--export-hack", cleanPath, hackedPath, hack});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(QDir(hack + "/tables").entryList(QDir::Files).size(), 11);
    EXPECT_TRUE(ReadFile(hack + "/README.txt").contains("HalvardEdit --build-hack CLEAN"));
    EXPECT_EQ(PatchedOffsets(clean, ReadFile(hack + "/patches/rest.bps")),
              (std::set<std::size_t>{kCodeAt, kCodeAt + 1, kCodeAt + 2, kCodeAt + 3}));

    const QString out = dir.filePath("out.bin");
    for (int build = 0; build < 2; ++build) {
        const ProgramRun built = RunHalvardEdit({"--build-hack", cleanPath, hack, out});
        ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
        EXPECT_EQ(ReadFile(out), Bytes(hacked))
            << fixture::Differing(RomImage(ReadFile(out).begin(), ReadFile(out).end()), hacked);
    }
    const ProgramRun imported = RunHalvardEdit({"--import-tables", hack + "/tables", out});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_EQ(ReadFile(out), Bytes(hacked));
    EXPECT_EQ(ReadFile(cleanPath), Bytes(clean));
    EXPECT_EQ(ReadFile(hackedPath), Bytes(hacked));
}

// Sets one cell of a table file: the row of `record`, under `column`.
void SetCell(const QString& path, int record, const std::string& column, const std::string& text) {
    const QByteArray bytes = ReadFile(path);
    romkit::CsvReading reading = romkit::ReadCsv(std::string_view(bytes.data(), bytes.size()));
    ASSERT_FALSE(reading.error);
    std::vector<romkit::CsvRow> rows;
    for (const romkit::CsvRecord& row : reading.records)
        rows.push_back(row.fields);
    const auto at = std::find(rows[0].begin(), rows[0].end(), column) - rows[0].begin();
    ASSERT_LT(at, static_cast<std::ptrdiff_t>(rows[0].size()));
    rows.at(static_cast<std::size_t>(record) + 1).at(static_cast<std::size_t>(at)) = text;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(romkit::CsvText(rows)));
}

// A build that fails names the step and the reason, exits 1 and leaves OUT as the last good build
// left it.
TEST_F(HackFolderTest, AFailingBuildLeavesOutUntouched) {
    RomImage other = clean;
    other[0x400] ^= 0xFF;
    const romkit::Result<romkit::Bytes> forOther = romkit::CreateBps(other, hacked);
    ASSERT_TRUE(forOther.ok());
    const struct {
        const char* what;
        std::function<void(const QString& folder)> breakIt;
        QString message;
    } cases[] = {
        {"a patch for another ROM",
         [&](const QString& folder) {
             QFile patch(folder + "/patches/02-font.bps");
             ASSERT_TRUE(patch.open(QIODevice::WriteOnly));
             patch.write(reinterpret_cast<const char*>(forOther.value().data()),
                         static_cast<qint64>(forOther.value().size()));
         },
         "HalvardEdit: patches/02-font.bps: This patch was made for another ROM: "},
        {"a bad cell",
         [](const QString& folder) {
             SetCell(folder + "/tables/monsters.csv", 2, "Attack", "many");
         },
         "HalvardEdit: tables: monsters.csv:4: Attack: "},
        {"a missing folder", [](const QString& folder) { QDir(folder).removeRecursively(); },
         "HalvardEdit: The hack folder "},
    };
    const QString out = dir.filePath("out.bin");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = hack + QString::number(++n);
        ASSERT_EQ(RunHalvardEdit({"--export-hack", cleanPath, hackedPath, folder}).exitCode, 0);
        ASSERT_EQ(RunHalvardEdit({"--build-hack", cleanPath, folder, out}).exitCode, 0);
        c.breakIt(folder);
        const ProgramRun built = RunHalvardEdit({"--build-hack", cleanPath, folder, out});
        EXPECT_EQ(built.exitCode, 1);
        EXPECT_TRUE(built.err.startsWith(c.message)) << built.err.toStdString();
        EXPECT_TRUE(built.err.endsWith("Nothing was written.\n")) << built.err.toStdString();
        EXPECT_EQ(ReadFile(out), Bytes(hacked));
    }
}

} // namespace
} // namespace halvard
