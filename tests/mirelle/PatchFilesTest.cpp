// The patch glue of the File menu: the kind chosen by the name, the clean ROM's copier header,
// refusals that write nothing; and the same commands from file to file for scripts.
#include "core/PatchFiles.h"
#include "ReferenceApplier.h"
#include "SfcRomBuilder.h"
#include "TestFiles.h"
#include "core/ScriptCommands.h"

#include <PatchFileHelpers.h>

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using testing::TempFolder;

// The reference appliers work on their own byte container, so the Qt arrays are copied into it
// before a call or a comparison.
reference::Bytes Bytes(const QByteArray& bytes) {
    return reference::Bytes(bytes.begin(), bytes.end());
}

// Messages show paths in quotes and with the platform's separators, so expected texts have to be
// built the same way to match on Windows too.
QString Quoted(const QString& path) {
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

// Has no line break of its own: messages put it on a line after their first sentence, so the break
// belongs to the text before it.
const QString kHeaderLine =
    QStringLiteral("The clean ROM's 512-byte copier header was skipped for the comparison.");

// The clean ROM with a copier header in front; the edited ROM the open file would hold.
class PatchFiles : public ::testing::Test {
protected:
    // The image is built once for all tests. Assigning a QByteArray shares its data until one side
    // is written, so the pokes below change edited and leave clean as built.
    void SetUp() override {
        static const QByteArray built = BuildSfcRom();
        clean = built;
        edited = clean;
        PokeBytes(edited, 0x0C0000, QByteArray::fromHex("0102030405"));
        // A change in the very last byte makes a patch that stops short of the end of the ROM fail
        // the comparison.
        PokeByte(edited, kRomSize - 1, 0x77);
    }
    TempFolder folder;
    QByteArray clean;
    QByteArray edited;
};

// The header is left out before the comparison, so the patch fits the plain clean ROM and an
// IPS patch passes the size check.
TEST_F(PatchFiles, ACleanRomsCopierHeaderIsSkippedAndSaidSo) {
    // The header makes this file 512 bytes longer than the edited ROM. Without skipping it, the
    // IPS round would be refused for the difference in size.
    const QString headered = folder.Write(QStringLiteral("clean.smc"), AddCopierHeader(clean));
    for (const char* name : {"hack.bps", "hack.ips"}) {
        SCOPED_TRACE(name);
        const QString patchPath = folder.Path(QLatin1String(name));
        const PatchOutcome outcome = CreatePatchFile(edited, headered, patchPath);
        ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
        const QByteArray patch = ReadFile(patchPath);
        // The kind in the message comes from the last three letters of the file name, so hack.bps
        // gives BPS. The size is that of the patch as read back from disk.
        EXPECT_EQ(outcome.message,
                  QStringLiteral("The %1 patch was written to %2 (%3 bytes).\n")
                          .arg(QString::fromLatin1(name).right(3).toUpper(), Quoted(patchPath))
                          .arg(patch.size()) +
                      kHeaderLine);
        // Both functions have the same signature, so one pointer serves both rounds. The format is
        // taken from the path by the same rule the patch was written with.
        const auto apply = desktop::PatchFormatForPath(patchPath) == romkit::PatchFormat::Ips
                               ? reference::ApplyIps
                               : reference::ApplyBps;
        // The patch is applied to the clean ROM without its header. Had the header been compared
        // as data, the result would be shifted by 512 bytes or refused.
        const std::optional<reference::Bytes> applied = apply(Bytes(clean), Bytes(patch));
        ASSERT_TRUE(applied.has_value());
        EXPECT_TRUE(*applied == Bytes(edited));

        // Applying to the headered clean ROM skips the header the same way.
        const PatchedRom patched = ApplyPatchFile(patchPath, headered);
        ASSERT_TRUE(patched.ok) << patched.message.toStdString();
        EXPECT_TRUE(patched.headerSkipped);
        EXPECT_EQ(patched.rom, edited);
        const QString output = folder.Path(QStringLiteral("out.sfc"));
        // The question only builds its text from the result and the path. No file is written at
        // output here.
        EXPECT_EQ(OpenPatchedRomQuestion(patched, output),
                  "The patched ROM was written to " + Quoted(output) + ".\n" + kHeaderLine +
                      "\nWould you like to open it now?");
    }
    // A plain clean ROM says nothing about a header.
    const QString plain = folder.Write(QStringLiteral("plain.sfc"), clean);
    // The same edited ROM against a clean one without a header: the extra line and the
    // headerSkipped flag must depend on the clean file alone.
    const PatchOutcome outcome = CreatePatchFile(edited, plain, folder.Path("plain.bps"));
    ASSERT_TRUE(outcome.ok);
    EXPECT_FALSE(outcome.message.contains(QStringLiteral("header")));
    EXPECT_FALSE(ApplyPatchFile(folder.Path("plain.bps"), plain).headerSkipped);
}

// Covers three points of failure: the comparison of sizes, the reading of the clean ROM and the
// writing of the patch. The refusals share their last line, and none leaves a file at the patch
// path.
TEST_F(PatchFiles, APatchThatCannotBeMadeOrWrittenLeavesNoFile) {
    const QString shorter = folder.Write(QStringLiteral("short.sfc"), clean.left(kRomSize - 1));
    const QString plain = folder.Write(QStringLiteral("plain.sfc"), clean);
    const struct {
        QString clean;
        QString patch;
        // Only the start of the message is compared, since the system's own reason may follow it,
        // as after "could not be written: ".
        QString message;
    } cases[] = {
        {shorter, folder.Path("out.ips"),
         QStringLiteral("An IPS patch needs a clean ROM of the open ROM's size (%1 bytes); the "
                        "clean ROM has %2 bytes. Choose BPS for ROMs of different sizes.")
             .arg(kRomSize)
             .arg(kRomSize - 1)},
        {folder.Path("missing.sfc"), folder.Path("out.bps"),
         "The clean ROM " + Quoted(folder.Path("missing.sfc")) + " could not be read"},
        {plain, folder.Path("no/such/folder/out.bps"), "The patch could not be written: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch.toStdString());
        const PatchOutcome outcome = CreatePatchFile(edited, c.clean, c.patch);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.message.startsWith(c.message)) << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("\nNothing was written.")));
        EXPECT_FALSE(QFileInfo::exists(c.patch));
    }
}

TEST_F(PatchFiles, ThePatchedRomReplacesNeitherTheCleanNorTheOpenRom) {
    const QString cleanPath = folder.Write(QStringLiteral("clean.sfc"), clean);
    const QString openPath = folder.Write(QStringLiteral("open.sfc"), edited);
    // The patch is made and applied up front, so the refusals below can only come from the choice
    // of the output path.
    ASSERT_TRUE(CreatePatchFile(edited, cleanPath, folder.Path("p.bps")).ok);
    const PatchedRom patched = ApplyPatchFile(folder.Path("p.bps"), cleanPath);
    ASSERT_TRUE(patched.ok);
    EXPECT_FALSE(patched.headerSkipped);

    const struct {
        QString output;
        QString message;
    } refusals[] = {
        {folder.Root() + "/./clean.sfc", "The patched ROM may not replace the clean ROM "},
        {openPath, "The patched ROM may not replace the ROM open in the editor "},
    };
    for (const auto& r : refusals) {
        const PatchOutcome outcome = WritePatchedRom(patched, cleanPath, openPath, r.output);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.message.startsWith(r.message)) << outcome.message.toStdString();
    }
    // A refusal has to come before the output is opened for writing, since opening could already
    // empty the file. Both ROMs are therefore read back whole.
    EXPECT_EQ(ReadFile(cleanPath), clean);
    EXPECT_EQ(ReadFile(openPath), edited);

    // The same patched ROM, refused twice above, is written once the path is a new one. The name
    // needs no extension.
    const PatchOutcome written = WritePatchedRom(patched, cleanPath, openPath, folder.Path("n"));
    EXPECT_TRUE(written.ok);
    EXPECT_EQ(ReadFile(folder.Path("n")), edited);
}

// The command reads the edited ROM as the open sees it, without a copier header, and leaves the
// file alone where the open would remove the header from it.
TEST_F(PatchFiles, ThePatchCommandOnlyReadsTheEditedRom) {
    const QString cleanPath = folder.Write(QStringLiteral("clean.sfc"), clean);
    const QString headered = folder.Write(QStringLiteral("edited.smc"), AddCopierHeader(edited));
    // The arguments go clean, edited, patch. An IPS patch is asked for because it needs equal
    // sizes, so it also shows that the edited ROM's 512 header bytes were left out.
    const PatchOutcome outcome = CreatePatchFromFile(cleanPath, headered, folder.Path("p.ips"));
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    const std::optional<reference::Bytes> applied =
        reference::ApplyIps(Bytes(clean), Bytes(ReadFile(folder.Path("p.ips"))));
    ASSERT_TRUE(applied.has_value());
    EXPECT_TRUE(*applied == Bytes(edited));
    // The file still has its header: it was dropped only from the bytes that were compared.
    EXPECT_EQ(ReadFile(headered), AddCopierHeader(edited));

    // 0x8000 bytes are too few for an open, and the command must refuse them too. BPS is chosen
    // because it allows different sizes, so the refusal cannot come from the IPS size rule.
    const QString tiny = folder.Write(QStringLiteral("tiny.sfc"), edited.left(0x8000));
    const PatchOutcome refused = CreatePatchFromFile(cleanPath, tiny, folder.Path("q.bps"));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains("is too short to be this game's ROM"))
        << refused.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.Path("q.bps")));
}

// The checksum command opens the file as the window does and refuses with the window's reason,
// leaving the file as it was.
TEST_F(PatchFiles, TheChecksumCommandRefusesWhatTheWindowRefuses) {
    // The first file can be opened and fails only at the checksum, as 16 extra bytes spoil the
    // power of two. The other two already fail at the open.
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {folder.Write(QStringLiteral("long.sfc"), edited + QByteArray(16, '\0')),
         "The checksum can only be computed for a ROM whose size is a power of two; nothing was "
         "written."},
        {folder.Write(QStringLiteral("tiny.sfc"), edited.left(0x8000)),
         "is too short to be this game's ROM"},
        {folder.Path(QStringLiteral("missing.sfc")), "could not be opened for reading and writing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Read before the command runs, so that the comparison afterwards covers the whole content
        // and not just the size.
        const QByteArray before = ReadFile(c.path);
        const PatchOutcome outcome = UpdateChecksumOfFile(c.path);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.message.contains(QLatin1String(c.reason)))
            << outcome.message.toStdString();
        EXPECT_EQ(ReadFile(c.path), before);
    }
    // Comparing contents may not tell an empty file from an absent one, so the absence is checked
    // by itself.
    EXPECT_FALSE(QFileInfo::exists(folder.Path(QStringLiteral("missing.sfc"))));
    // An empty path gets its own message rather than the one for a file that could not be opened.
    EXPECT_EQ(UpdateChecksumOfFile(QString()).message, QStringLiteral("No file was named."));
}

} // namespace
} // namespace mirelle
