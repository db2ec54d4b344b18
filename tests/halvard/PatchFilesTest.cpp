// The patch and checksum glue of the File and Misc menus, on small hand-made images and the
// fixture image.
#include "core/PatchFiles.h"
#include "core/NameLists.h"
#include "core/OpenSave.h"
#include "core/ScriptCommands.h"
#include "core/TableOffsets.h"

#include "FixtureImage.h"
#include "ReferenceApplier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace halvard {
namespace {

using fixture::Bytes;
using fixture::ReadFile;

class PatchFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Write(const QString& name, const RomImage& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes(bytes));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PatchFiles, APatchThatCannotBeMadeOrWrittenLeavesNoFile) {
    const RomImage target = {1, 2, 3, 4, 5, 6, 7, 8};
    const QString sameSize = Write("clean.bin", {1, 2, 0, 4, 5, 6, 7, 8});
    const QString longer = Write("longer.bin", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    const struct {
        QString clean;
        QString patch;
        QString message;
    } cases[] = {
        {longer, dir.filePath("out.ips"),
         "An IPS patch needs a clean ROM of the open ROM's size (8 bytes); the clean ROM has 9 "
         "bytes. Choose BPS for ROMs of different sizes.\nNothing was written."},
        {dir.filePath("missing.bin"), dir.filePath("out.bps"),
         "The clean ROM \"" + QDir::toNativeSeparators(dir.filePath("missing.bin")) +
             "\" could not be read"},
        {sameSize, dir.filePath("no/such/folder/out.bps"), "The patch could not be written: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch.toStdString());
        const PatchOutcome outcome = CreatePatchFile(target, c.clean, c.patch);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.message.startsWith(c.message)) << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.endsWith("\nNothing was written."));
        EXPECT_FALSE(QFileInfo::exists(c.patch));
    }
    // A BPS patch takes a clean ROM of any size.
    const PatchOutcome bps = CreatePatchFile(target, longer, dir.filePath("out.bps"));
    EXPECT_TRUE(bps.ok) << bps.message.toStdString();
    EXPECT_TRUE(bps.message.startsWith("The BPS patch was written to "));
}

TEST_F(PatchFiles, ThePatchedRomNeverReplacesTheCleanOne) {
    const RomImage clean = {1, 2, 3, 4};
    const RomImage target = {1, 9, 3, 4};
    const QString cleanPath = Write("clean.bin", clean);
    const QString patchPath = dir.filePath("p.bps");
    ASSERT_TRUE(CreatePatchFile(target, cleanPath, patchPath).ok);
    const romkit::Result<RomImage> patched = ApplyPatchFile(patchPath, cleanPath);
    ASSERT_TRUE(patched.ok());
    EXPECT_EQ(patched.value(), target);

    // The same file under another spelling of its path is still the clean ROM.
    const QString sameFile = dir.path() + "/./clean.bin";
    const PatchOutcome refused = WritePatchedRom(patched.value(), cleanPath, sameFile);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.startsWith("The patched ROM may not replace the clean ROM"));
    EXPECT_EQ(ReadFile(cleanPath), Bytes(clean));

    const PatchOutcome written = WritePatchedRom(patched.value(), cleanPath, dir.filePath("n.bin"));
    EXPECT_TRUE(written.ok);
    EXPECT_EQ(ReadFile(dir.filePath("n.bin")), Bytes(target));
}

TEST_F(PatchFiles, ApplyRefusalsSayNothingWasWritten) {
    const QString cleanPath = Write("clean.bin", {1, 2, 3, 4});
    const QString notPatch = Write("notes.txt", {'h', 'e', 'l', 'l', 'o'});
    for (const QString& patch : {notPatch, dir.filePath("missing.bps")}) {
        const romkit::Result<RomImage> patched = ApplyPatchFile(patch, cleanPath);
        EXPECT_FALSE(patched.ok());
        EXPECT_TRUE(QString::fromStdString(patched.error()).endsWith("\nNothing was written."))
            << patched.error();
    }
}

// The word at 0x18E is the sum, modulo 0x10000, of the big-endian words from 0x200 on.
std::uint16_t IndependentSum(const QByteArray& file) {
    std::uint32_t sum = 0;
    for (qsizetype at = 0x200; at + 1 < file.size(); at += 2)
        sum += static_cast<std::uint8_t>(file[at]) << 8 | static_cast<std::uint8_t>(file[at + 1]);
    return static_cast<std::uint16_t>(sum);
}

// A renamed item is an unsaved edit too: it reaches the image only when save encodes the name
// tables. The checksum and a patch must cover it.
TEST_F(PatchFiles, TheChecksumAndThePatchCoverTheImageAsSaveWillWriteIt) {
    EditorState state = fixture::MakeState();
    ASSERT_TRUE(ResolveTableOffsets(state));
    ASSERT_TRUE(DecodeNameTables(state));
    state.romPath = dir.filePath("game.bin");
    state.itemClassNames.names[5] = "Renamed Blade";
    const RomImage before = state.image;
    const RomImage toSave = ImageToSave(state);
    EXPECT_TRUE(state.image == before);
    ASSERT_FALSE(toSave == before);

    const std::optional<ChecksumChange> change = UpdateChecksum(state);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->before, before[0x18E] << 8 | before[0x18F]);
    ASSERT_EQ(SaveRom(state).outcome, SaveOutcome::Saved);
    const QByteArray saved = ReadFile(state.romPath);
    EXPECT_EQ(change->after, IndependentSum(saved));
    EXPECT_EQ(static_cast<std::uint8_t>(saved[0x18E]) << 8 |
                  static_cast<std::uint8_t>(saved[0x18F]),
              change->after);
    RomImage expected = toSave;
    expected[0x18E] = static_cast<std::uint8_t>(change->after >> 8);
    expected[0x18F] = static_cast<std::uint8_t>(change->after);
    EXPECT_EQ(saved, Bytes(expected)); // nothing else changed

    EXPECT_EQ(ChecksumMessage({0x1234, 0x9002}), "The checksum at 0x18E was 1234 and is now "
                                                 "9002. It is saved with the next \"Save Rom\".");
    EXPECT_TRUE(ChecksumMessage({0x00AB, 0x0C00})
                    .startsWith("The checksum at 0x18E was 00AB and is now 0C00."));
}

// The checksum command opens its file as the open dialog does; a file the editors cannot save is
// refused with the reason, and left as it was.
TEST_F(PatchFiles, TheChecksumCommandRefusesWhatTheEditorsCannotSave) {
    const RomImage image = fixture::BuildImage();
    RomImage junk(0x1000, 0x5A);
    RomImage expanded = image;
    expanded.resize(rom::kLargestImageSize + 1, 0xFF);
    const QString huge = Write("huge.bin", expanded);
    struct Case {
        QString path;
        const char* reason;
    };
    std::vector<Case> cases = {
        {Write("game.smd", image), "game.smd is an SMD dump; convert it to a BIN image first."},
        {Write("junk.bin", junk), "junk.bin: the file is incompatible with this program."},
        {dir.filePath("missing.bin"), "missing.bin cannot be read: no such file"},
        {dir.path(), "is a folder"},
        {huge, "huge.bin is larger than 4 MiB"},
    };
    QStringList filesLeft = {"game.smd", "huge.bin", "junk.bin"};
    // Windows has no device files: a link made there is a shortcut file, not the device.
    if (QSysInfo::kernelType() != QLatin1String("winnt")) {
        const QString zeroLink = dir.filePath("zero.bin");
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroLink));
        cases.push_back({zeroLink, "zero.bin is not a regular file"});
        filesLeft.append(QStringLiteral("zero.bin"));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // /dev/zero is never read whole.
        const auto contents = [&] {
            return QFileInfo(c.path).isFile() ? ReadFile(c.path) : QByteArray();
        };
        const QByteArray before = contents();
        EditorState state = fixture::MakeState();
        const PatchOutcome outcome = UpdateChecksumOfFile(state, c.path);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.message.contains(QLatin1String(c.reason)))
            << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.endsWith("\nNothing was written."));
        EXPECT_EQ(contents(), before);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesLeft);
}

// Expanding the image with 0xFF is a common first step of a hack; both patch kinds say it in a
// few hundred bytes, and both give the expanded image back.
TEST_F(PatchFiles, TheDemoImageExpandedTo4MiBGivesSmallPatches) {
    const RomImage clean = fixture::BuildImage();
    RomImage expanded = clean;
    expanded.resize(4 << 20, 0xFF);
    for (const auto format : {romkit::PatchFormat::Ips, romkit::PatchFormat::Bps}) {
        SCOPED_TRACE(format == romkit::PatchFormat::Ips ? "IPS" : "BPS");
        const romkit::Result<romkit::Bytes> patch = romkit::CreatePatch(format, clean, expanded);
        ASSERT_TRUE(patch.ok()) << patch.error();
        EXPECT_LT(patch.value().size(), 400u);
        const auto independent = format == romkit::PatchFormat::Ips
                                     ? reference::ApplyIps(clean, patch.value())
                                     : reference::ApplyBps(clean, patch.value());
        EXPECT_TRUE(independent == expanded);
    }
    // The same BPS through the File menu's command.
    const QString patchPath = dir.filePath("expanded.bps");
    const PatchOutcome outcome = CreatePatchFile(expanded, Write("clean.bin", clean), patchPath);
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_LT(ReadFile(patchPath).size(), 400);
}

} // namespace
} // namespace halvard
