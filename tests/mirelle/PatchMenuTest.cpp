// "Create Patch..." and "Apply Patch..." of the File menu, on the real main window with the
// fixture ROM open and a header field edited; patches are checked with the library's applier
// and with the independent one written from the format description. The program's commands for
// scripts, run as a script runs them, write the same files.
#include "FormDriver.h"
#include "ModalDialog.h"
#include "ReferenceApplier.h"
#include "RunMirelle.h"

#include <PatchDialogs.h>
#include <Romkit.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;
using testing_common::ProgramRun;

// Copies a QByteArray into the byte container that both romkit and the reference code are given
// here, so one conversion serves both sides of a comparison.
reference::Bytes Bytes(const QByteArray& bytes) {
    return reference::Bytes(bytes.begin(), bytes.end());
}

// A path as the messages show it: native separators, inside double quotes.
QString Quoted(const QString& path) {
    return u'"' + QDir::toNativeSeparators(path) + u'"';
}

// The fixture ROM open, and the same ROM untouched in clean.sfc.
class PatchMenuTest : public Form1Fixture {
protected:
    // The base SetUp has to run first, because `clean` is copied from `image`. clean.sfc is a file
    // of its own, so edits applied to the open ROM leave it alone and it can serve as the source
    // of a patch.
    void SetUp() override {
        Form1Fixture::SetUp();
        clean = image;
        cleanPath = roms.Write(QStringLiteral("clean.sfc"), clean);
        Open();
    }
    // Types a new version into the header tab and applies it.
    void EditAField() {
        ClickTab(*form, QStringLiteral("misc"));
        TypeInto(Text("ROMVersionTXT"), QStringLiteral("42"));
        ClickApply(*form);
        // The version byte is the single difference from the clean ROM; the stored checksum is not
        // updated with it. A failed ASSERT here leaves this helper but not the test that called
        // it.
        ASSERT_EQ(ChangedSince(clean), std::set<qint64>{0xFFDB});
    }
    // Builds a patch straight from the library, so the tests of "Apply Patch..." do not depend on
    // "Create Patch...". The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    QString WritePatch(const QString& name, romkit::PatchFormat format, const QByteArray& source,
                       const QByteArray& target) {
        const romkit::Result<romkit::Bytes> patch =
            romkit::CreatePatch(format, Bytes(source), Bytes(target));
        EXPECT_TRUE(patch.ok());
        return roms.Write(name, QByteArray(reinterpret_cast<const char*>(patch.value().data()),
                                           static_cast<qsizetype>(patch.value().size())));
    }
    // Queues the answers before the action is triggered, since the file dialogs take them while it
    // runs: `from` is the clean ROM, `to` the patch to write. The edited side is the ROM open in
    // the window.
    void CreatePatch(const QString& from, const QString& to) {
        seams.openAnswers = {from};
        seams.saveAnswers = {to};
        form->mnuCreatePatch->trigger();
    }
    // The two open answers are used in order, first the patch and then the clean ROM. A patch
    // refused before the save dialog leaves `to` unused, and the next call replaces it.
    void ApplyPatch(const QString& patch, const QString& from, const QString& to) {
        seams.openAnswers = {patch, from};
        seams.saveAnswers = {to};
        form->mnuApplyPatch->trigger();
    }

    QByteArray clean;
    QString cleanPath;
};

TEST_F(PatchMenuTest, PatchesOfTheOpenFileGiveItBackByteForByte) {
    EditAField();
    const struct {
        const char* name;
        const char* text;
        // The independent applier for the format; an empty optional means that it gave no result.
        std::optional<reference::Bytes> (*reference)(reference::ByteSpan, reference::ByteSpan);
    } cases[] = {
        {"hack.bps", "BPS", reference::ApplyBps},
        {"hack.ips", "IPS", reference::ApplyIps},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The seams keep recording from one case to the next, and the counts below expect the
        // records of this case alone.
        seams.messages.clear();
        seams.dialogs.clear();
        seams.saveDialogs.clear();
        // The answer to the save dialog is just this path, and a name ending in .ips has to give
        // an IPS patch although BPS is the filter selected at first.
        const QString patchPath = roms.Path(QLatin1String(c.name));
        CreatePatch(cleanPath, patchPath);

        ASSERT_EQ(seams.dialogs.size(), 1);
        EXPECT_EQ(seams.dialogs[0].filter, Form1::kRomFileFilter);
        ASSERT_EQ(seams.saveDialogs.size(), 1);
        EXPECT_EQ(seams.saveDialogs[0].filter,
                  QStringLiteral("BPS Patch (*.bps)|*.bps|IPS Patch (*.ips)|*.ips"));
        EXPECT_EQ(seams.saveDialogs[0].initialFilter, 0); // BPS by default
        const QByteArray patch = ReadFile(patchPath);
        EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("The %1 patch was written to %2 (%3 "
                                                             "bytes).")
                                                  .arg(QLatin1String(c.text), Quoted(patchPath))
                                                  .arg(patch.size())});

        // The patch is applied twice. A mistake shared by romkit's writer and reader could cancel
        // out in the first check, but not in the second, where the reference code reads the patch.
        const romkit::Result<romkit::Bytes> ours = romkit::ApplyPatch(Bytes(clean), Bytes(patch));
        ASSERT_TRUE(ours.ok()) << ours.error();
        EXPECT_TRUE(ours.value() == Bytes(File()));
        const std::optional<reference::Bytes> theirs = c.reference(Bytes(clean), Bytes(patch));
        ASSERT_TRUE(theirs.has_value());
        EXPECT_TRUE(*theirs == Bytes(File()));
    }
}

TEST_F(PatchMenuTest, ACleanRomWithACopierHeaderIsComparedWithoutIt) {
    EditAField();
    // The same clean ROM with 512 bytes in front. If they were compared as ROM data, every byte
    // would sit 512 places too far along.
    const QString headered = roms.Write(QStringLiteral("clean.smc"), AddCopierHeader(clean));
    const QString patchPath = roms.Path(QStringLiteral("hack.ips"));
    CreatePatch(headered, patchPath);
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_TRUE(MessageTexts()[0].endsWith(
        QStringLiteral("\nThe clean ROM's 512-byte copier header was skipped for the "
                       "comparison.")))
        << MessageTexts()[0].toStdString();
    // The patch is applied to the ROM without the header, and must still give the open file. An
    // IPS patch carries no checksum of its source, so wrong offsets would show up only in these
    // bytes.
    const std::optional<reference::Bytes> applied =
        reference::ApplyIps(Bytes(clean), Bytes(ReadFile(patchPath)));
    ASSERT_TRUE(applied.has_value());
    EXPECT_TRUE(*applied == Bytes(File()));
}

TEST_F(PatchMenuTest, ApplyWritesANewFileAndOpensItWhenTheUserSaysYes) {
    QByteArray edited = clean;
    SetInternalName(edited, QStringLiteral("PATCHED"));
    const QString patch = WritePatch("hack.bps", romkit::PatchFormat::Bps, clean, edited);
    const QByteArray open = File();

    // No comes before Yes, because Yes replaces the ROM open in the window. Both answers must
    // write the same file; they differ in what is opened afterwards.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        const QString output =
            roms.Path(yes ? QStringLiteral("yes.sfc") : QStringLiteral("no.sfc"));
        seams.questions.clear();
        seams.answerYes = yes;
        ApplyPatch(patch, cleanPath, output);
        EXPECT_EQ(ReadFile(output), edited);
        EXPECT_EQ(seams.questions, QStringList{"The patched ROM was written to " + Quoted(output) +
                                               ".\nWould you like to open it now?"});
        EXPECT_TRUE(seams.messages.isEmpty());
    }
    EXPECT_EQ(ReadFile(cleanPath), clean);
    // The file that was open at the start keeps its bytes, even after the window has moved on to
    // the patched ROM.
    EXPECT_EQ(ReadFile(path), open);
    // no.sfc and yes.sfc hold the same bytes, so the file name is what tells which of them was
    // opened.
    EXPECT_EQ(QFileInfo(form->Rom().Path()).fileName(), QStringLiteral("yes.sfc"));
    EXPECT_EQ(Text("ROMNameTXT")->text(), QStringLiteral("PATCHED              "));
}

TEST_F(PatchMenuTest, ABadPatchOrOutputIsRefusedAndNothingIsWritten) {
    QByteArray other = clean;
    // One differing byte is enough: a BPS patch stores the CRC32 of its source, so a patch made
    // from `other` does not fit `clean`.
    PokeByte(other, 0x300, 0x99);
    QByteArray edited = clean;
    PokeByte(edited, 0x0C0001, 0x42);
    const QString forOther = WritePatch("other.bps", romkit::PatchFormat::Bps, other, edited);
    const QString good = WritePatch("good.bps", romkit::PatchFormat::Bps, clean, edited);
    const QString goodIps = WritePatch("good.ips", romkit::PatchFormat::Ips, clean, edited);
    // A BPS patch ends in three CRC32s, 12 bytes in all, so cutting 5 leaves that footer
    // incomplete. An IPS patch loses its three-byte EOF marker and the end of the record before
    // it.
    const QString cutBps = roms.Write(QStringLiteral("cut.bps"), ReadFile(good).chopped(5));
    const QString cutIps = roms.Write(QStringLiteral("cut.ips"), ReadFile(goodIps).chopped(5));
    const QString output = roms.Path(QStringLiteral("out.sfc"));
    // A second name for the very same file. Neither comparing the paths nor resolving symbolic
    // links would show that it is the clean ROM.
    const QString cleanHardLink = roms.Path(QStringLiteral("clean-hard.sfc"));
    ASSERT_EQ(::link(QFile::encodeName(cleanPath).constData(),
                     QFile::encodeName(cleanHardLink).constData()),
              0);
    // A symbolic link, whose own path differs from the patch it leads to.
    const QString patchLink = roms.Path(QStringLiteral("good-link.bps"));
    ASSERT_TRUE(QFile::link(good, patchLink));
    const QByteArray goodBytes = ReadFile(good);
    // The first four rows fail on the patch or on the clean ROM it is applied to, so no output is
    // asked for. The other six use a good patch and fail on the output, after one save dialog.
    const struct {
        QString patch;
        QString clean;
        QString output;
        qsizetype saveDialogs; // 0 when refused before the output is asked for
        QString message;
    } cases[] = {
        {forOther, cleanPath, output, 0, "This patch was made for another ROM"},
        {cutBps, cleanPath, output, 0, "The BPS patch is truncated"},
        {cutIps, cleanPath, output, 0, "The IPS patch is truncated"},
        {cleanPath, cleanPath, output, 0, "This file is not an IPS, BPS or UPS patch."},
        {good, cleanPath, cleanPath, 1, "The patched ROM may not replace the clean ROM"},
        {good, cleanPath, cleanHardLink, 1, "The patched ROM may not replace the clean ROM"},
        {good, cleanPath, good, 1, "The patched ROM may not replace the patch"},
        {good, cleanPath, patchLink, 1, "The patched ROM may not replace the patch"},
        {good, cleanPath, path, 1, "The patched ROM may not replace the ROM open in the editor"},
        {good, cleanPath, roms.Path("no/such/folder/out.sfc"), 1,
         "The patched ROM could not be written: "},
    };
    const QByteArray open = File();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        seams.messages.clear();
        seams.saveDialogs.clear();
        ApplyPatch(c.patch, c.clean, c.output);
        EXPECT_EQ(seams.saveDialogs.size(), c.saveDialogs);
        ASSERT_EQ(MessageTexts().size(), 1);
        // The rows give just the start of the message, since what follows can hold details such as
        // paths, CRC32s or the system's reason.
        EXPECT_TRUE(MessageTexts()[0].startsWith(c.message)) << MessageTexts()[0].toStdString();
        EXPECT_TRUE(MessageTexts()[0].endsWith(QStringLiteral("\nNothing was written.")));
        EXPECT_TRUE(seams.questions.isEmpty());
        // No row may leave out.sfc behind, whether it was the chosen output or not.
        EXPECT_FALSE(QFileInfo::exists(output));
        EXPECT_EQ(ReadFile(cleanPath), clean);
        // The good patch is itself offered as the output, directly and through its link, so its
        // bytes are compared as well.
        EXPECT_EQ(ReadFile(good), goodBytes);
        EXPECT_EQ(File(), open);
        EXPECT_TRUE(form->Rom().IsOpen());
    }
}

// The patch may replace neither the clean ROM nor the open ROM's file, by any name.
TEST_F(PatchMenuTest, CreatePatchNeverWritesOverTheCleanOrTheOpenRom) {
    EditAField();
    // The open ROM under a second name that shares its data, so writing to it would change the
    // file being edited.
    const QString openHardLink = roms.Path(QStringLiteral("open-hard.sfc"));
    ASSERT_EQ(
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(openHardLink).constData()),
        0);
    // The name ends in .bps like a patch, but the link leads to the clean ROM, so the refusal has
    // to go by the file reached and not by the extension.
    const QString cleanLink = roms.Path(QStringLiteral("clean-link.bps"));
    ASSERT_TRUE(QFile::link(cleanPath, cleanLink));
    const QByteArray open = File();
    const struct {
        QString patch;
        const char* message;
    } cases[] = {
        {cleanPath, "The patch may not replace the clean ROM "},
        {cleanLink, "The patch may not replace the clean ROM "},
        {path, "The patch may not replace the edited ROM "},
        {openHardLink, "The patch may not replace the edited ROM "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patch.toStdString());
        seams.messages.clear();
        CreatePatch(cleanPath, c.patch);
        ASSERT_EQ(MessageTexts().size(), 1);
        EXPECT_TRUE(MessageTexts()[0].startsWith(c.message)) << MessageTexts()[0].toStdString();
        EXPECT_TRUE(MessageTexts()[0].endsWith(QStringLiteral("\nNothing was written.")));
        // Both ROMs are read back after each refusal, because a message alone would not show that
        // the file was left as it was.
        EXPECT_EQ(ReadFile(cleanPath), clean);
        EXPECT_EQ(File(), open);
    }
}

// The commands give the files the window gives, and say what it says: "--create-patch CLEAN
// EDITED OUT" for File > Create Patch with EDITED open, "--apply-patch PATCH CLEAN OUT" for File >
// Apply Patch, "--update-checksum ROM" for the header tab's "Update Checksum", after the open's
// removal of a copier header.
TEST_F(PatchMenuTest, TheCommandLineWritesWhatTheWindowWrites) {
    EditAField();
    const QByteArray edited = File();
    for (const char* name : {"hack.bps", "hack.ips"}) {
        SCOPED_TRACE(name);
        const QString menuPatch = roms.Path(QStringLiteral("menu-") + name);
        const QString commandPatch = roms.Path(QStringLiteral("command-") + name);
        seams.messages.clear();
        CreatePatch(cleanPath, menuPatch);
        ASSERT_EQ(MessageTexts().size(), 1);
        // The command runs as a program of its own and reads the edited ROM from the file at
        // `path`, the one the window has open.
        const ProgramRun created = RunMirelle({"--create-patch", cleanPath, path, commandPatch});
        ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
        EXPECT_EQ(ReadFile(commandPatch), ReadFile(menuPatch));
        // The two messages differ in the name of the file written, so that name is exchanged
        // before they are compared. trimmed() drops the line end the program prints.
        EXPECT_EQ(created.out.trimmed(),
                  QString(MessageTexts()[0]).replace(Quoted(menuPatch), Quoted(commandPatch)));

        const QString menuRom = roms.Path(QStringLiteral("menu-") + name + ".sfc");
        const QString commandRom = roms.Path(QStringLiteral("command-") + name + ".sfc");
        // The edited ROM must stay the open one, because the next round and the checksum step
        // below start from it.
        ApplyPatch(menuPatch, cleanPath, menuRom); // and No to opening it
        const ProgramRun applied =
            RunMirelle({"--apply-patch", commandPatch, cleanPath, commandRom});
        ASSERT_EQ(applied.exitCode, 0) << applied.err.toStdString();
        EXPECT_EQ(ReadFile(commandRom), edited);
        EXPECT_EQ(ReadFile(commandRom), ReadFile(menuRom));
    }

    // The command changes the file it is given, so it works on copies, one plain and one with a
    // copier header. Both must end up equal to the file the window's button has updated, which
    // means the header is gone from the second.
    const QString plain = roms.Write(QStringLiteral("command.sfc"), edited);
    const QString headered = roms.Write(QStringLiteral("command.smc"), AddCopierHeader(edited));
    ClickTab(*form, QStringLiteral("misc"));
    QTest::mouseClick(Find<QPushButton>("ROMChecksumCMD"), Qt::LeftButton);
    // Proves that the button changed the file. Otherwise a command that did nothing would pass for
    // the plain copy.
    ASSERT_NE(File(), edited);
    for (const QString& rom : {plain, headered}) {
        SCOPED_TRACE(rom.toStdString());
        const ProgramRun summed = RunMirelle({"--update-checksum", rom});
        ASSERT_EQ(summed.exitCode, 0) << summed.err.toStdString();
        EXPECT_EQ(ReadFile(rom), File());
        // Compares two truth values: the notice has to appear for the copy with the header and be
        // absent for the plain one.
        EXPECT_EQ(summed.out.startsWith("This ROM has a header, so I'm removing it"),
                  rom == headered);
    }
}

// A refusal gives the window's reason on stderr, behind the program's name, and exit code 1.
TEST_F(PatchMenuTest, TheCommandLineRefusesWithTheWindowsReason) {
    QByteArray other = clean;
    PokeByte(other, 0x300, 0x99);
    const QString forOther = WritePatch("other.bps", romkit::PatchFormat::Bps, other, clean);
    const QString output = roms.Path(QStringLiteral("out.sfc"));
    // The window goes first, to supply the message that the command's output is compared with.
    ApplyPatch(forOther, cleanPath, output);
    ASSERT_EQ(MessageTexts().size(), 1);
    const ProgramRun refused = RunMirelle({"--apply-patch", forOther, cleanPath, output});
    EXPECT_EQ(refused.exitCode, 1);
    // The window's message is carried over whole, with its own line break before "Nothing was
    // written.", and one more line end closes it.
    EXPECT_EQ(refused.err, "Mirelle: " + MessageTexts()[0] + '\n');
    EXPECT_TRUE(refused.out.isEmpty());
    // Both the window and the command were given this output, so one check covers the two
    // refusals.
    EXPECT_FALSE(QFileInfo::exists(output));
}

// The CRC32 as the dialog and the messages show it, in eight upper-case hexadecimal digits with
// leading zeros: 0x1A2B becomes 00001A2B. The reference code computes it, so the program's own sum
// is checked against another one.
QString CrcOf(const QByteArray& bytes) {
    return QStringLiteral("%1")
        .arg(reference::Crc32(Bytes(bytes)), 8, 16, QLatin1Char('0'))
        .toUpper();
}

// The chosen patch's details come first, in the real dialog: Escape stops there, Enter goes on to
// the clean ROM and the file to write. A UPS patch (written by the tests' own writer) applies
// byte for byte; one made for another ROM names both CRC32s and writes nothing. Each file dialog
// says what it asks for.
TEST_F(PatchMenuTest, ApplyShowsThePatchDetailsBeforeAskingForTheCleanRom) {
    QByteArray edited = clean;
    SetInternalName(edited, QStringLiteral("UNDERTOW"));
    QByteArray other = clean;
    PokeByte(other, 0x300, 0x99);
    // Both patches lead to the same `edited` and differ only in the source they were made from, so
    // the source CRC32 is what sets them apart.
    const auto writeUps = [&](const QString& name, const QByteArray& source) {
        const reference::Bytes ups = reference::CreateUps(Bytes(source), Bytes(edited));
        return roms.Write(name, QByteArray(reinterpret_cast<const char*>(ups.data()),
                                           static_cast<qsizetype>(ups.size())));
    };
    const QString good = writeUps(QStringLiteral("hack.ups"), clean);
    const QString forOther = writeUps(QStringLiteral("other.ups"), other);
    const QString output = roms.Path(QStringLiteral("out.sfc"));
    desktop::SetConfirmPatchHandler({}); // the real dialog
    // One text serves the source and the target rows, since the edits change bytes in place and
    // the ROMs keep their length.
    const QString size = QStringLiteral("%1 bytes").arg(clean.size());
    // Escape ends after the first dialog without a message. The patch for another ROM still gets
    // as far as asking for the clean ROM, because the mismatch can be found only once that file is
    // known.
    const struct {
        const char* name;
        QString patch;
        Qt::Key key;
        QStringList titles; // of the open dialogs
        QByteArray written; // empty: none
        QString message;
    } cases[] = {
        {"Escape", good, Qt::Key_Escape, {"Apply Patch: choose the patch"}, {}, {}},
        {"Enter",
         good,
         Qt::Key_Return,
         {"Apply Patch: choose the patch", "Apply Patch: choose the clean ROM"},
         edited,
         {}},
        {"another ROM's patch",
         forOther,
         Qt::Key_Return,
         {"Apply Patch: choose the patch", "Apply Patch: choose the clean ROM"},
         {},
         "This patch was made for another ROM: it expects CRC32 " + CrcOf(other) +
             ", this ROM has " + CrcOf(clean) + ".\nNothing was written."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seams.messages.clear();
        seams.dialogs.clear();
        seams.saveDialogs.clear();
        // The Enter case writes this file, and the case after it checks that none exists.
        QFile::remove(output);
        std::vector<std::string> rows;
        // Has to be in place before ApplyPatch, which does not return while the modal dialog is
        // open. The rows are copied during the callback, before the key closes the dialog.
        testing_common::ModalDialogAnswer answer(QStringLiteral("PatchDetails"),
                                                 [&](QDialog* dialog) {
                                                     rows = testing_common::FormRows(dialog);
                                                     QTest::keyClick(dialog, c.key);
                                                 });
        ApplyPatch(c.patch, cleanPath, output);
        // Without this check a dialog that never appeared would be noticed only through its
        // missing rows.
        ASSERT_TRUE(answer.shown);
        const QByteArray source = c.patch == good ? clean : other;
        // The last four bytes of a UPS patch hold the CRC32 of all bytes before them, so the
        // expected patch CRC32 is taken over the file without those four.
        EXPECT_EQ(rows,
                  std::vector<std::string>(
                      {"Format: UPS", ("Source size: " + size).toStdString(),
                       ("Source CRC32: " + CrcOf(source)).toStdString(),
                       ("Target size: " + size).toStdString(),
                       ("Target CRC32: " + CrcOf(edited)).toStdString(),
                       ("Patch CRC32: " + CrcOf(ReadFile(c.patch).chopped(4))).toStdString()}));
        QStringList titles;
        for (const RecordedDialog& dialog : seams.dialogs)
            titles.append(dialog.title);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(MessageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.written.isEmpty()) {
            EXPECT_TRUE(seams.saveDialogs.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(output));
        } else {
            ASSERT_EQ(seams.saveDialogs.size(), 1);
            EXPECT_EQ(seams.saveDialogs[0].title, "Apply Patch: save the patched ROM as");
            EXPECT_EQ(ReadFile(output), c.written);
        }
    }
    EXPECT_EQ(ReadFile(cleanPath), clean);
}

// The credits typed for a BPS patch go into it as its metadata, which the tests' own reader finds;
// an IPS patch asks for none.
TEST_F(PatchMenuTest, CreatePatchStoresTheCreditsTypedForABpsPatch) {
    EditAField();
    desktop::SetPatchCreditsHandler({}); // the real dialog
    const QString bps = roms.Path(QStringLiteral("credited.bps"));
    // The keys go to whichever widget has the focus, as they would for a user: the title is typed
    // into the field focused at first, Tab moves on to the author, and Return accepts the dialog.
    testing_common::ModalDialogAnswer answer(QStringLiteral("PatchCredits"), [](QDialog*) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Undertow"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Gull & Tern"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    seams.dialogs.clear();
    CreatePatch(cleanPath, bps);
    ASSERT_TRUE(answer.shown);
    ASSERT_EQ(seams.dialogs.size(), 1);
    EXPECT_EQ(seams.dialogs[0].title, "Create Patch: choose the clean ROM");
    ASSERT_EQ(seams.saveDialogs.size(), 1);
    EXPECT_EQ(seams.saveDialogs[0].title, "Create Patch: save the patch as");
    const reference::Bytes patch = Bytes(ReadFile(bps));
    // The metadata is XML, so the ampersand typed in the author's name has to be stored as an
    // entity.
    EXPECT_EQ(reference::BpsMetadata(patch), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<patch>\n"
                                             "    <title>Undertow</title>\n"
                                             "    <author>Gull &amp; Tern</author>\n"
                                             "</patch>\n");
    // The metadata must not disturb the patch itself, which still turns the clean ROM into the
    // open file.
    EXPECT_TRUE(reference::ApplyBps(Bytes(clean), patch) == Bytes(File()));

    // Replaces the dialog with a handler that fails the test when it is called. The empty return
    // value is there because the handler has to return something.
    desktop::SetPatchCreditsHandler([]() -> std::optional<desktop::PatchCredits> {
        ADD_FAILURE() << "credits asked for an IPS patch";
        return std::nullopt;
    });
    const QString ips = roms.Path(QStringLiteral("plain.ips"));
    CreatePatch(cleanPath, ips);
    EXPECT_TRUE(reference::ApplyIps(Bytes(clean), Bytes(ReadFile(ips))) == Bytes(File()));
}

using PatchMenuWithoutRom = Form1Fixture;

// Uses the plain fixture under a name of its own, because PatchMenuTest opens a ROM in its SetUp
// and the state before that could not be seen.
TEST_F(PatchMenuWithoutRom, CreatePatchWaitsForAnOpenRom) {
    EXPECT_FALSE(form->mnuCreatePatch->isEnabled());
    // Applying takes both the patch and the clean ROM from files the user chooses, so it needs no
    // open ROM.
    EXPECT_TRUE(form->mnuApplyPatch->isEnabled());
    Open();
    EXPECT_TRUE(form->mnuCreatePatch->isEnabled());
}

} // namespace
} // namespace mirelle
