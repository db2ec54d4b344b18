// "Create Patch...", "Apply Patch..." and "Update Checksum" on the main window over the fixture
// image, with an edit made in the Items window; patches are checked with the library's applier
// and with the independent one written from the format description. The program's commands for
// scripts, run as a script runs them, write the same files.
#include "editors/Item.h"

#include "MainWindowTestSupport.h"
#include "ModalDialog.h"
#include "ReferenceApplier.h"

#include <PatchDialogs.h>
#include <Romkit.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cstring>
#include <map>
#include <unistd.h>

namespace halvard {
namespace {

using namespace testing_support;
using testing_common::ProgramRun;

// The bytes come from QByteArray as plain char and are converted to the image's unsigned bytes, so
// the result compares directly with state.image or a patch in memory.
RomImage ReadImage(const QString& path) {
    const QByteArray bytes = ReadFile(path);
    return RomImage(bytes.begin(), bytes.end());
}

// Every file of the folder, links followed, by name.
std::map<QString, QByteArray> FilesIn(const QString& folder) {
    // Whole contents are kept, not sizes or times, so a file rewritten with the same bytes counts
    // as unchanged.
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files[name] = ReadFile(QDir(folder).filePath(name));
    return files;
}

// The names of the files that differ between two FilesIn, or are only in one.
QStringList Changed(const std::map<QString, QByteArray>& before,
                    const std::map<QString, QByteArray>& after) {
    QStringList names;
    // Finds files that are gone or altered. Testing contains first matters, because at() throws
    // for a name that is missing.
    for (const auto& [name, bytes] : before) {
        if (!after.contains(name) || after.at(name) != bytes)
            names.append(name);
    }
    // Adds only new names, so an altered file is not listed twice. With a and b before, and a
    // changed b and a new c after, the first loop gives a and b and this one gives c.
    for (const auto& [name, bytes] : after) {
        if (!before.contains(name))
            names.append(name);
    }
    return names;
}

// Builds a path the way the program's messages show it, so that whole messages can be compared.
QString Quoted(const QString& path) {
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

// The main window with game.bin open; clean.bin is the same image, untouched.
class PatchMenuTest : public OpenImageWindowTest {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp returns only from that function. The macro makes
        // this one stop as well, before it uses the folder.
        ASSERT_NO_FATAL_FAILURE(OpenImageWindowTest::SetUp());
        cleanPath = dir.filePath("clean.bin");
        ASSERT_TRUE(fixture::WriteImageFile(clean, cleanPath));
    }
    // Types a new value for item 3 in the Items window: the image in memory changes, the file
    // does not.
    void EditAnItem() {
        // The Items window is created by the menu command, so it can be looked up only after this.
        Trigger("mnuItems");
        auto* items = window->findChild<Item*>();
        ASSERT_NE(items, nullptr);
        Control<QComboBox>(items, "cboName")->setCurrentIndex(3);
        TypeInto(Control<QLineEdit>(items, "txtValue"), "4321");
        // Guards the tests that follow: if the typed value did not reach the image, a patch would
        // have no difference to carry and they would prove nothing.
        ASSERT_NE(state.image, clean);
    }
    // A patch made with the library from clean.bin to `target`, written to `name`.
    QString WritePatch(const QString& name, romkit::PatchFormat format, const RomImage& source,
                       const RomImage& target) {
        // The source need not be the clean image. Passing another one gives a BPS patch that has
        // to be refused when it is applied to clean.bin, since the format records the CRC32 of its
        // source.
        const romkit::Result<romkit::Bytes> patch = romkit::CreatePatch(format, source, target);
        EXPECT_TRUE(patch.ok());
        const QString path = dir.filePath(name);
        EXPECT_TRUE(fixture::WriteImageFile(patch.value(), path));
        return path;
    }

    QString cleanPath;
};

TEST_F(PatchMenuTest, PatchesOfTheEditedImageGiveItBackByteForByte) {
    EditAnItem();
    // The last field points to the independent applier for the format, which takes the source
    // first and then the patch.
    const struct {
        const char* name;
        const char* text;
        const char* magic;
        std::optional<reference::Bytes> (*reference)(reference::ByteSpan, reference::ByteSpan);
    } cases[] = {
        {"hack.bps", "BPS", "BPS1", reference::ApplyBps},
        {"hack.ips", "IPS", "PATCH", reference::ApplyIps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString patchPath = dir.filePath(c.name);
        // The answers are used in the order the dialogs ask: the clean ROM, then the patch to
        // write. Only the name's ending differs in kind between the rounds, and the patch comes
        // out in the matching format.
        files.answers = {cleanPath, patchPath};
        // Requests and messages are emptied so that the counts and texts below belong to this
        // round alone.
        files.requests.clear();
        messages.texts.clear();
        Trigger("mnuCreatePatch");

        ASSERT_EQ(files.requests.size(), 2);
        EXPECT_EQ(files.requests[0].kind, FileDialogKind::Open);
        EXPECT_EQ(files.requests[0].caption, "Choose the clean original ROM");
        EXPECT_EQ(files.requests[1].kind, FileDialogKind::Save);
        EXPECT_EQ(files.requests[1].filters,
                  QStringList({"BPS patch (*.bps)", "IPS patch (*.ips)"})); // BPS by default
        const RomImage patch = ReadImage(patchPath);
        EXPECT_EQ(messages.texts, QStringList{QStringLiteral("The %1 patch was written to %2 (%3 "
                                                             "bytes).")
                                                  .arg(c.text, Quoted(patchPath))
                                                  .arg(patch.size())});
        // Must come before the comparison, which would read past the end of a patch shorter than
        // its magic.
        ASSERT_GE(patch.size(), std::strlen(c.magic));
        EXPECT_TRUE(std::equal(c.magic, c.magic + std::strlen(c.magic), patch.begin()));

        // The library both wrote this patch and reads it here, so an error shared by its two
        // halves could cancel out. The independent applier below would not share it.
        const romkit::Result<romkit::Bytes> ours = romkit::ApplyPatch(clean, patch);
        ASSERT_TRUE(ours.ok()) << ours.error();
        EXPECT_TRUE(ours.value() == state.image);
        const std::optional<reference::Bytes> theirs = c.reference(clean, patch);
        ASSERT_TRUE(theirs.has_value());
        EXPECT_TRUE(*theirs == state.image);
    }
    // The edits are still only in memory.
    EXPECT_TRUE(ReadImage(gamePath) == clean);
}

TEST_F(PatchMenuTest, ApplyWritesANewFileAndOpensItWhenTheUserSaysYes) {
    // The target differs from the clean image in contents and in length, so the output shows that
    // both are carried over.
    RomImage edited = clean;
    fixture::PokeBytes(edited, 0x15003, {0x44, 0x55});
    edited.resize(edited.size() + 0x10, 0xAB); // a patch may grow the file
    const QString patch = WritePatch("hack.bps", romkit::PatchFormat::Bps, clean, edited);

    // No comes before Yes, so the checks after the loop see the state that the Yes round leaves:
    // yes.bin open with the patched image.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer);
        const QString output = dir.filePath(answer == QMessageBox::Yes ? "yes.bin" : "no.bin");
        // Apply asks for three files in this order: the patch, the clean ROM and the file to
        // write.
        files.answers = {patch, cleanPath, output};
        files.requests.clear();
        messages.texts.clear();
        messages.answer = answer;
        Trigger("mnuApplyPatch");

        ASSERT_EQ(files.requests.size(), 3);
        EXPECT_EQ(files.requests[2].kind, FileDialogKind::Save);
        EXPECT_TRUE(ReadImage(output) == edited);
        EXPECT_EQ(messages.texts, QStringList{"The patched ROM was written to " + Quoted(output) +
                                              ".\nWould you like to open it now?"});
        // Neither answer may touch the clean ROM, since the result goes to a file of its own.
        EXPECT_TRUE(ReadImage(cleanPath) == clean);
    }
    EXPECT_EQ(state.romPath, dir.filePath("yes.bin"));
    EXPECT_TRUE(state.image == edited);
}

TEST_F(PatchMenuTest, ABadPatchOrOutputIsRefusedAndNothingIsWritten) {
    // The patch made from this image records its CRC32, and one changed byte is enough to make
    // that differ from the clean ROM's.
    RomImage other = clean;
    other[0x300] ^= 0xFF;
    RomImage edited = clean;
    edited[0x15005] ^= 0x5A;
    const QString forOther = WritePatch("other.bps", romkit::PatchFormat::Bps, other, edited);
    const QString good = WritePatch("good.bps", romkit::PatchFormat::Bps, clean, edited);
    const QString goodIps = WritePatch("good.ips", romkit::PatchFormat::Ips, clean, edited);
    const auto truncated = [&](const QString& from, const QString& name) {
        QByteArray bytes = ReadFile(from);
        // An IPS patch ends with the three letters EOF, so five bytes take that mark and two bytes
        // before it. A BPS patch ends with three CRC32s, 12 bytes in all, so the cut falls inside
        // them.
        bytes.chop(5);
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QString output = dir.filePath("out.bin");
    const QString cleanHardLink = dir.filePath("clean-hard.bin");
    // A hard link is a second name for the same file with no link to follow, so comparing resolved
    // paths would not reveal it. Only the identity of the file does.
    ASSERT_EQ(::link(QFile::encodeName(cleanPath).constData(),
                     QFile::encodeName(cleanHardLink).constData()),
              0);
    const QString patchLink = dir.filePath("good-link.bps");
    // With a symbolic link the path itself leads back to the patch, so this is the other way a
    // different name can mean the same file.
    ASSERT_TRUE(QFile::link(good, patchLink));
    // The number of dialogs shows when a refusal comes: 1 for a patch that cannot be read, 2 for
    // one that does not fit the chosen clean ROM, 3 when the output is the problem.
    const struct {
        QStringList answers;
        int dialogs; // how many files were asked for before the refusal (a patch that cannot be
                     // read is refused before the clean ROM is asked for)
        QString message;
    } cases[] = {
        {{forOther, cleanPath, output}, 2, "This patch was made for another ROM"},
        {{truncated(good, "cut.bps"), cleanPath, output}, 1, "The BPS patch is truncated"},
        {{truncated(goodIps, "cut.ips"), cleanPath, output}, 1, "The IPS patch is truncated"},
        {{cleanPath, cleanPath, output}, 1, "This file is not an IPS, BPS or UPS patch."},
        {{good, cleanPath, cleanPath}, 3, "The patched ROM may not replace the clean ROM"},
        {{good, cleanPath, cleanHardLink}, 3, "The patched ROM may not replace the clean ROM"},
        {{good, cleanPath, good}, 3, "The patched ROM may not replace the patch"},
        {{good, cleanPath, patchLink}, 3, "The patched ROM may not replace the patch"},
        {{good, cleanPath, dir.filePath("no/such/folder/out.bin")},
         3,
         "The patched ROM could not be written: "},
    };
    // The snapshot has to follow the table, because building the table writes cut.bps and cut.ips.
    // Taken earlier, it would report those two as changes.
    const std::map<QString, QByteArray> before = FilesIn(dir.path());
    const RomImage image = state.image;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Setting all the answers again keeps those left unused by an early refusal from reaching
        // the next case.
        files.answers = c.answers;
        files.requests.clear();
        messages.texts.clear();
        Trigger("mnuApplyPatch");
        EXPECT_EQ(files.requests.size(), c.dialogs);
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].startsWith(c.message)) << messages.texts[0].toStdString();
        EXPECT_TRUE(messages.texts[0].endsWith("\nNothing was written."));
        EXPECT_FALSE(QFileInfo::exists(output));
        // Covers the cases whose output is the clean ROM, the patch or a link to one of them,
        // which the check on out.bin does not see. Joining the names makes a failure print which
        // files changed.
        EXPECT_EQ(Changed(before, FilesIn(dir.path())).join(", ").toStdString(), "");
        EXPECT_TRUE(state.image == image);
        EXPECT_EQ(state.romPath, gamePath);
    }
}

// Gives eight upper-case digits with leading zeros, as the dialog and the messages do: 0xAB12
// becomes 0000AB12.
QString CrcOf(const RomImage& bytes) {
    return QStringLiteral("%1").arg(reference::Crc32(bytes), 8, 16, QLatin1Char('0')).toUpper();
}

// The chosen patch's details come first, in the real dialog: Escape stops there, Enter goes on to
// the clean ROM and the file to write. A UPS patch (written by the tests' own writer) applies
// byte for byte; one made for another ROM names both CRC32s and writes nothing.
TEST_F(PatchMenuTest, ApplyShowsThePatchDetailsBeforeAskingForTheCleanRom) {
    // The poke changes bytes but not the length, which is why the dialog is expected to show the
    // same size for source and target.
    RomImage edited = clean;
    fixture::PokeBytes(edited, 0x15003, {0x44, 0x55});
    RomImage other = clean;
    other[0x300] ^= 0xFF;
    const QString good = dir.filePath("hack.ups");
    ASSERT_TRUE(fixture::WriteImageFile(reference::CreateUps(clean, edited), good));
    const QString forOther = dir.filePath("other.ups");
    ASSERT_TRUE(fixture::WriteImageFile(reference::CreateUps(other, edited), forOther));
    const QString output = dir.filePath("out.bin");
    desktop::SetConfirmPatchHandler({}); // the real dialog
    const std::string size = std::to_string(clean.size()) + " bytes";
    // Escape ends after the patch dialog alone. The patch for another ROM ends after the second,
    // when the clean ROM is known and before an output is asked for; only the good one reaches the
    // third.
    const struct {
        const char* name;
        QString patch;
        Qt::Key key;
        int dialogs; // the file dialogs shown
        bool written;
        QString message;
    } cases[] = {
        {"Escape", good, Qt::Key_Escape, 1, false, {}},
        {"Enter", good, Qt::Key_Return, 3, true,
         "The patched ROM was written to " + Quoted(output) + ".\nWould you like to open it now?"},
        {"another ROM's patch", forOther, Qt::Key_Return, 2, false,
         "This patch was made for another ROM: it expects CRC32 " + CrcOf(other) +
             ", this ROM has " + CrcOf(clean) + ".\nNothing was written."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the Enter round wrote, so that the next case can check that no output
        // appears.
        QFile::remove(output);
        files.answers = {c.patch, cleanPath, output};
        files.requests.clear();
        messages.texts.clear();
        std::vector<std::string> rows;
        // Has to be in place before the command is triggered: a modal dialog runs inside that
        // call, which returns only after the dialog has closed.
        testing_common::ModalDialogAnswer answer(QStringLiteral("PatchDetails"),
                                                 [&](QDialog* dialog) {
                                                     // The rows are read before the key is sent, because
                                                     // the key closes the dialog.
                                                     rows = testing_common::FormRows(dialog);
                                                     QTest::keyClick(dialog, c.key);
                                                 });
        Trigger("mnuApplyPatch");
        ASSERT_TRUE(answer.shown);
        const RomImage patch = ReadImage(c.patch);
        // A UPS patch ends with the CRC32s of source, target and patch, four bytes each. The last
        // one covers everything before itself, hence the range that stops four bytes short of the
        // end.
        EXPECT_EQ(
            rows,
            std::vector<std::string>(
                {"Format: UPS", "Source size: " + size,
                 "Source CRC32: " + CrcOf(c.patch == good ? clean : other).toStdString(),
                 "Target size: " + size, "Target CRC32: " + CrcOf(edited).toStdString(),
                 "Patch CRC32: " + CrcOf(RomImage(patch.begin(), patch.end() - 4)).toStdString()}));
        EXPECT_EQ(files.requests.size(), c.dialogs);
        // After Escape there must be no message at all, since stopping there is not an error.
        EXPECT_EQ(messages.texts, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.written)
            EXPECT_TRUE(ReadImage(output) == edited);
        else
            EXPECT_FALSE(QFileInfo::exists(output));
    }
    EXPECT_TRUE(ReadImage(cleanPath) == clean);
}

// The credits typed for a BPS patch go into it as its metadata, which the tests' own reader finds;
// an IPS patch asks for none.
TEST_F(PatchMenuTest, CreatePatchStoresTheCreditsTypedForABpsPatch) {
    EditAnItem();
    desktop::SetPatchCreditsHandler({}); // the real dialog
    const QString bps = dir.filePath("credited.bps");
    files.answers = {cleanPath, bps};
    // The keys go to whichever widget has the focus, so the script depends on the dialog's tab
    // order: title, one stop passed over, description, OK. A new field or a changed order needs
    // the Tabs here adjusted.
    testing_common::ModalDialogAnswer answer(QStringLiteral("PatchCredits"), [](QDialog*) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Undertow"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Gulls <and> terns"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // OK has the focus
    });
    Trigger("mnuCreatePatch");
    ASSERT_TRUE(answer.shown);
    const RomImage patch = ReadImage(bps);
    // The metadata has elements only for the two texts typed, and the angle brackets are escaped
    // so that the XML stays well formed.
    EXPECT_EQ(reference::BpsMetadata(patch),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<patch>\n"
              "    <title>Undertow</title>\n"
              "    <description>Gulls &lt;and&gt; terns</description>\n"
              "</patch>\n");
    // The applier returns an optional, and an empty one never equals an image, so this also fails
    // when the patch is rejected. The metadata must not affect the result.
    EXPECT_TRUE(reference::ApplyBps(clean, patch) == state.image);

    // This handler replaces the dialog and fails the test if it is called at all. The return type
    // is spelled out because nullopt alone would not give the optional type the handler needs.
    desktop::SetPatchCreditsHandler([]() -> std::optional<desktop::PatchCredits> {
        ADD_FAILURE() << "credits asked for an IPS patch";
        return std::nullopt;
    });
    const QString ips = dir.filePath("plain.ips");
    files.answers = {cleanPath, ips};
    Trigger("mnuCreatePatch");
    EXPECT_TRUE(reference::ApplyIps(clean, ReadImage(ips)) == state.image);
}

// The patch may replace neither the clean ROM nor the open image's file, by any name.
TEST_F(PatchMenuTest, CreatePatchNeverWritesOverTheCleanOrTheOpenRom) {
    EditAnItem();
    const QString gameHardLink = dir.filePath("game-hard.bin");
    // The open image's file gets a hard link and the clean ROM a symbolic one, so both kinds of
    // second name are tried.
    ASSERT_EQ(::link(QFile::encodeName(gamePath).constData(),
                     QFile::encodeName(gameHardLink).constData()),
              0);
    const QString cleanLink = dir.filePath("clean-link.bps");
    ASSERT_TRUE(QFile::link(cleanPath, cleanLink));
    // Taken after the links exist. Links are followed, so a write through one would show both
    // under the link's name and under its target's.
    const std::map<QString, QByteArray> before = FilesIn(dir.path());
    const struct {
        QString patch;
        const char* message;
    } cases[] = {
        {cleanPath, "The patch may not replace the clean ROM "},
        {cleanLink, "The patch may not replace the clean ROM "},
        {gamePath, "The patch may not replace the edited ROM "},
        {gameHardLink, "The patch may not replace the edited ROM "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch.toStdString());
        // The clean ROM is a valid choice in all cases, so the refusal can come only from where
        // the patch would go.
        files.answers = {cleanPath, c.patch};
        messages.texts.clear();
        Trigger("mnuCreatePatch");
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].startsWith(c.message)) << messages.texts[0].toStdString();
        EXPECT_TRUE(messages.texts[0].endsWith("\nNothing was written."));
        EXPECT_EQ(Changed(before, FilesIn(dir.path())).join(", ").toStdString(), "");
    }
}

// The word at 0x18E: the sum, modulo 0x10000, of every big-endian word from 0x200 on.
TEST_F(PatchMenuTest, UpdateChecksumWritesTheSumIntoTheImageForTheNextSave) {
    EditAnItem();
    std::uint32_t sum = 0;
    // The stored word at 0x18E lies below 0x200 and is not part of the sum, so writing the
    // checksum does not change what it should be.
    for (std::size_t at = 0x200; at + 1 < state.image.size(); at += 2)
        sum += static_cast<std::uint32_t>(state.image[at] << 8 | state.image[at + 1]);
    // The sum of so many words can pass 32 bits and wrap. That does no harm, because 0x10000
    // divides 2^32 and the low 16 bits stay right.
    sum &= 0xFFFF;
    // Kept from before the command, as the image that Undo has to bring back.
    const RomImage edited = state.image;
    RomImage expected = state.image;
    const unsigned before = expected[0x18E] << 8 | expected[0x18F];
    expected[0x18E] = static_cast<std::uint8_t>(sum >> 8);
    expected[0x18F] = static_cast<std::uint8_t>(sum);
    ASSERT_NE(before, sum) << "the edit should make the stored checksum wrong";

    Trigger("mnuUpdateChecksum");
    // The whole image is compared, so apart from the two checksum bytes nothing may have changed.
    EXPECT_TRUE(state.image == expected);
    // Four upper-case digits with leading zeros, so 0xAB is written 00AB.
    const auto hex = [](unsigned word) {
        return QStringLiteral("%1").arg(word, 4, 16, QLatin1Char('0')).toUpper();
    };
    EXPECT_EQ(messages.texts,
              QStringList{"The checksum at 0x18E was " + hex(before) + " and is now " + hex(sum) +
                          ". It is saved with the next \"Save Rom\"."});
    EXPECT_TRUE(ReadImage(gamePath) == clean);
    // The new checksum is one step of the history.
    Trigger("mnuUndo");
    // The checksum is two bytes, and a single Undo has to take back both. If each byte were a step
    // of its own, the image would be left half changed here.
    EXPECT_TRUE(state.image == edited);
    Trigger("mnuRedo");
    EXPECT_TRUE(state.image == expected);
    Trigger("mnuSaveRom");
    EXPECT_TRUE(ReadImage(gamePath) == expected);
}

TEST_F(PatchMenuTest, CreatePatchNeedsAnOpenImageAndACancelWritesNothing) {
    files.answers = {cleanPath}; // the save dialog is cancelled
    Trigger("mnuCreatePatch");
    // Both dialogs were shown, so the command stopped at the missing second answer and not before
    // it.
    EXPECT_EQ(files.requests.size(), 2);
    EXPECT_TRUE(messages.texts.isEmpty());
    // Not even an empty patch file may be left behind by a cancel.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"clean.bin", "game.bin"}));

    EditorState empty = fixture::MakeState();
    // A second window on a state without an image. Creating a patch needs the open image, while
    // applying one works from files alone and so stays available.
    MainWindow nothingOpen(empty);
    EXPECT_FALSE(nothingOpen.findChild<QAction*>("mnuCreatePatch")->isEnabled());
    EXPECT_TRUE(nothingOpen.findChild<QAction*>("mnuApplyPatch")->isEnabled());
}

// The commands give the files the menus give, and say what the window says: "--create-patch
// CLEAN EDITED OUT" for File > Create Patch with EDITED open, "--apply-patch PATCH CLEAN OUT"
// for File > Apply Patch, "--update-checksum ROM" for Misc > Update Checksum and File > Save Rom.
TEST_F(PatchMenuTest, TheCommandLineWritesWhatTheMenusWrite) {
    EditAnItem();
    // The command reads the edited ROM from disk, while the menu uses the image in memory. Saving
    // first gives both the same bytes to work from.
    Trigger("mnuSaveRom");
    const RomImage edited = ReadImage(gamePath);
    ASSERT_TRUE(edited == state.image);
    // The two texts may differ only in the path of the output, so the menu's path is swapped for
    // the command's before comparing. Trimming drops the line end that the program prints.
    const auto sameText = [](const QString& menu, const QString& menuPath,
                             const ProgramRun& command, const QString& commandPath) {
        QString expected = menu;
        expected.replace(Quoted(menuPath), Quoted(commandPath));
        EXPECT_EQ(command.out.trimmed(), expected);
    };

    for (const char* name : {"hack.bps", "hack.ips"}) {
        SCOPED_TRACE(name);
        // The prefix goes in front so that the name keeps its ending, which decides the format in
        // both ways of making the patch.
        const QString menuPatch = dir.filePath(QStringLiteral("menu-") + name);
        const QString commandPatch = dir.filePath(QStringLiteral("command-") + name);
        files.answers = {cleanPath, menuPatch};
        messages.texts.clear();
        Trigger("mnuCreatePatch");
        ASSERT_EQ(messages.texts.size(), 1);
        const ProgramRun created =
            RunHalvardEdit({"--create-patch", cleanPath, gamePath, commandPatch});
        ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
        EXPECT_EQ(ReadFile(commandPatch), ReadFile(menuPatch));
        sameText(messages.texts[0], menuPatch, created, commandPatch);

        const QString menuRom = dir.filePath(QStringLiteral("menu-") + name + ".bin");
        const QString commandRom = dir.filePath(QStringLiteral("command-") + name + ".bin");
        files.answers = {menuPatch, cleanPath, menuRom};
        Trigger("mnuApplyPatch"); // and No to opening it
        // The command applies the patch it made itself, so its two halves are tested together as
        // well as against the menu's files.
        const ProgramRun applied =
            RunHalvardEdit({"--apply-patch", commandPatch, cleanPath, commandRom});
        ASSERT_EQ(applied.exitCode, 0) << applied.err.toStdString();
        EXPECT_TRUE(ReadImage(commandRom) == edited);
        EXPECT_EQ(ReadFile(commandRom), ReadFile(menuRom));
    }

    // This file starts out equal to game.bin as saved above, so the command and the menu begin
    // from the same bytes.
    const QString commandRom = dir.filePath("command-checksum.bin");
    ASSERT_TRUE(fixture::WriteImageFile(edited, commandRom));
    Trigger("mnuUpdateChecksum");
    Trigger("mnuSaveRom");
    // If the checksum had been right already, the comparison below would hold even for a command
    // that did nothing.
    ASSERT_FALSE(ReadImage(gamePath) == edited);
    const ProgramRun summed = RunHalvardEdit({"--update-checksum", commandRom});
    ASSERT_EQ(summed.exitCode, 0) << summed.err.toStdString();
    // The command writes to the ROM it was given, so one call has to match the menu's update and
    // save together.
    EXPECT_EQ(ReadFile(commandRom), ReadFile(gamePath));
}

// A refusal gives the window's reason on stderr, behind the program's name, and exit code 1.
TEST_F(PatchMenuTest, TheCommandLineRefusesWithTheWindowsReason) {
    // The patch leads from this image to the clean one, so clean.bin is its target and not the
    // source it expects.
    RomImage other = clean;
    other[0x300] ^= 0xFF;
    const QString forOther = WritePatch("other.bps", romkit::PatchFormat::Bps, other, clean);
    const QString output = dir.filePath("out.bin");
    files.answers = {forOther, cleanPath, output};
    Trigger("mnuApplyPatch");
    ASSERT_EQ(messages.texts.size(), 1);
    // The same three files are used as in the window, so the message collected there can serve as
    // the expected text.
    const ProgramRun refused = RunHalvardEdit({"--apply-patch", forOther, cleanPath, output});
    EXPECT_EQ(refused.exitCode, 1);
    // The whole message is compared, including its second line, so the reason and the note that
    // nothing was written both have to reach stderr.
    EXPECT_EQ(refused.err, "HalvardEdit: " + messages.texts[0] + '\n');
    EXPECT_TRUE(refused.out.isEmpty());
    // Checked once at the end, for the window and the command alike, since both were given the
    // same output path.
    EXPECT_FALSE(QFileInfo::exists(output));
}

} // namespace
} // namespace halvard
