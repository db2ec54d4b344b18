// What both programs show of a patch and ask for a new one: the detail lines --patch-info prints,
// the credits' metadata, and the two dialogs driven by keys and clicks on the offscreen platform.
#include <PatchDialogs.h>

#include "GrabForLook.h"
#include "ModalDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace desktop {
namespace {

using testing_common::FormRows;
using testing_common::ModalDialogAnswer;

// Stands in for a patch read from disk, so the tests need no file. The two sizes differ and so do
// the three checksums, so a detail line that showed the wrong field would fail its comparison.
romkit::PatchInfo Bps(std::string metadata) {
    romkit::PatchInfo info;
    info.format = romkit::PatchFormat::Bps;
    info.sourceSize = 524288;
    info.targetSize = 524300;
    info.sourceCrc = 0x1A2B3C4D;
    // The leading zeros matter: the line expected below is "Target CRC32: 00C0FFEE", so a checksum
    // keeps all eight digits, in capitals.
    info.targetCrc = 0x00C0FFEE;
    info.patchCrc = 0xDEADBEEF;
    info.metadata = std::move(metadata);
    return info;
}

TEST(PatchDetailLinesTest, GiveEachDetailOfTheFormatAsKeyAndValue) {
    romkit::PatchInfo ips;
    ips.records = 12;
    // Copied after the record count is set, so this case expects both "Records: 12" and the line
    // for the cut.
    romkit::PatchInfo cut = ips;
    cut.truncatedTo = 4096;
    // The metadata is filled in on purpose. The UPS case expects no metadata line, which shows
    // that the format decides this and not whether the text is empty.
    romkit::PatchInfo ups = Bps("ignored: UPS has no metadata");
    ups.format = romkit::PatchFormat::Ups;
    // The five lines that UPS and BPS share, in the order they must appear. The IPS cases leave
    // them out and expect a record count instead.
    const QStringList sized = {"Source size: 524288 bytes", "Source CRC32: 1A2B3C4D",
                               "Target size: 524300 bytes", "Target CRC32: 00C0FFEE",
                               "Patch CRC32: DEADBEEF"};
    const struct {
        const char* name;
        romkit::PatchInfo info;
        QStringList lines;
    } cases[] = {
        {"IPS", ips, {"Format: IPS", "Records: 12"}},
        {"IPS with a length", cut, {"Format: IPS", "Records: 12", "Cuts the file to: 4096 bytes"}},
        {"UPS", ups, QStringList{"Format: UPS"} + sized},
        {"BPS without metadata", Bps(""),
         QStringList{"Format: BPS"} + sized + QStringList{"Metadata: none"}},
        // Later lines are indented, so that each line of the output still reads as one detail.
        {"BPS with lines", Bps("title: Gull\r\nauthor: Øy\n"),
         QStringList{"Format: BPS"} + sized + QStringList{"Metadata: title: Gull\n  author: Øy"}},
    };
    // A mismatch is recorded under the case's name and the loop goes on, so one run reports every
    // format that differs.
    for (const auto& c : cases)
        EXPECT_EQ(PatchDetailLines(c.info), c.lines) << c.name;
}

TEST(PatchMetadataTest, IsASmallXmlDocumentOfTheFieldsGiven) {
    EXPECT_TRUE(PatchMetadata({}).isEmpty());
    // Fields of nothing but blanks or line breaks count as empty, and with all three empty there
    // is no document at all, not even the XML heading.
    EXPECT_TRUE(PatchMetadata({"  ", "\n", ""}).isEmpty());
    // One call covers four rules: markup characters are escaped, the empty author gets no element,
    // the blanks around the description are trimmed, and Ø is written as the UTF-8 bytes C3 98.
    EXPECT_EQ(PatchMetadata({"Gull & <Tern>", "", " Ørn Vik "}),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<patch>\n"
                         "    <title>Gull &amp; &lt;Tern&gt;</title>\n"
                         "    <description>\xc3\x98rn Vik</description>\n"
                         "</patch>\n"));
}

// Finds a descendant by type and object name. A missing one is recorded as a failure under its
// name and null is returned, because the ASSERT macros cannot be used in a function that returns a
// value.
template <class Widget> Widget* Named(QWidget* parent, const char* name) {
    auto* widget = parent->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// The limits apply to the frame too, so the dialog with its title bar must fit a screen of 1366 by
// 768. Call it while the dialog is still open.
void Grab(QWidget* dialog, const char* name) {
    const QSize size = dialog->frameGeometry().size();
    EXPECT_LE(size.width(), 1366);
    EXPECT_LE(size.height(), 768);
    testing_common::SaveForLook(*dialog, QString::fromLatin1(name));
}

TEST(PatchDetailsDialogTest, ShowsTheDetailsAndAppliesOnlyOnOk) {
    const romkit::PatchInfo info = Bps("<patch><title>Gull</title></patch>");
    const struct {
        const char* name;
        std::function<void(QDialog*)> press;
        bool applies;
    } cases[] = {
        {"Enter", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }, true},
        {"Alt+O", [](QDialog* d) { QTest::keyClick(d, Qt::Key_O, Qt::AltModifier); }, true},
        {"Escape", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        {"a click on Cancel",
         [](QDialog* d) { QTest::mouseClick(Named<QPushButton>(d, "cmdCancel"), Qt::LeftButton); },
         false},
        {"a click on OK",
         [](QDialog* d) { QTest::mouseClick(Named<QPushButton>(d, "cmdOK"), Qt::LeftButton); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled by the callback while the dialog is open and compared after ConfirmPatch has
        // returned. Being declared inside the loop, they start empty for each case, so nothing
        // carries over from the one before.
        std::vector<std::string> rows;
        QString caption;
        QString metadata;
        ModalDialogAnswer answer(QStringLiteral("PatchDetails"), [&](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Apply Patch");
            rows = FormRows(dialog);
            // Asked for without a name, so this relies on the caption being the first label the
            // search finds in the dialog.
            caption = dialog->findChild<QLabel*>()->text();
            auto* box = Named<QPlainTextEdit>(dialog, "txtMetadata");
            EXPECT_TRUE(box->isReadOnly());
            metadata = box->toPlainText();
            // Tab runs from OK on in reading order: Cancel, then the metadata above them.
            EXPECT_EQ(QApplication::focusWidget(), Named<QPushButton>(dialog, "cmdOK"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), Named<QPushButton>(dialog, "cmdCancel"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), box);
            // Two steps back, from the metadata over Cancel to OK, so that each way of answering
            // starts with the focus where the dialog first put it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            Grab(dialog, "PatchDetails");
            c.press(dialog);
        });
        // The answer has to be set up before this call, which gives its result only once the
        // dialog has been answered. The path serves the caption check below, which looks for the
        // file name.
        EXPECT_EQ(ConfirmPatch(nullptr, QStringLiteral("/roms/gull.bps"), info), c.applies);
        EXPECT_TRUE(answer.shown);
        // The form holds the first six detail lines. The metadata is not among them, as it has its
        // own read-only box.
        EXPECT_EQ(rows,
                  std::vector<std::string>({"Format: BPS", "Source size: 524288 bytes",
                                            "Source CRC32: 1A2B3C4D", "Target size: 524300 bytes",
                                            "Target CRC32: 00C0FFEE", "Patch CRC32: DEADBEEF"}));
        EXPECT_TRUE(caption.contains("gull.bps")) << caption.toStdString();
        EXPECT_EQ(metadata, "<patch><title>Gull</title></patch>");
    }
}

TEST(PatchCreditsDialogTest, TakesTheCreditsTypedInReadingOrder) {
    // Declared outside the block so that the credits outlive the first answer, which is gone
    // before the later ones are set up.
    std::optional<PatchCredits> credits;
    {
        ModalDialogAnswer answer(QStringLiteral("PatchCredits"), [](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Create Patch");
            EXPECT_EQ(QApplication::focusWidget(), Named<QLineEdit>(dialog, "txtTitle"));
            QTest::keyClicks(QApplication::focusWidget(), "Gull Isle");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), Named<QLineEdit>(dialog, "txtAuthor"));
            QTest::keyClicks(QApplication::focusWidget(), "Tern");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), Named<QPlainTextEdit>(dialog, "txtDescription"));
            QTest::keyClicks(QApplication::focusWidget(), "Two");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // a new line here
            QTest::keyClicks(QApplication::focusWidget(), "lines");
            // A plain text box takes Tab as a character unless told otherwise. Here it must move
            // on to OK, and the description checked below must hold no tab.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), Named<QPushButton>(dialog, "cmdOK"));
            Grab(dialog, "PatchCredits");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        credits = AskPatchCredits(nullptr);
        ASSERT_TRUE(answer.shown);
    }
    // Stops the test here if nothing came back, since the lines below read through the optional.
    ASSERT_TRUE(credits);
    EXPECT_EQ(credits->title, "Gull Isle");
    EXPECT_EQ(credits->author, "Tern");
    EXPECT_EQ(credits->description, "Two\nlines");

    // Enter in a one-line field presses OK; Escape gives nothing.
    ModalDialogAnswer enter(QStringLiteral("PatchCredits"), [](QDialog* dialog) {
        // No field is clicked first: the text lands in the title because the focus starts there,
        // as checked above.
        QTest::keyClicks(QApplication::focusWidget(), "Only");
        // Key_Enter is the keypad's key, distinct from the Key_Return pressed above, so both are
        // covered.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Enter);
    });
    credits = AskPatchCredits(nullptr);
    ASSERT_TRUE(credits);
    EXPECT_EQ(credits->title, "Only");
    ModalDialogAnswer escape(QStringLiteral("PatchCredits"), [](QDialog* dialog) {
        QTest::keyClicks(QApplication::focusWidget(), "Lost");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // The title already typed is dropped: the caller gets an empty optional, not credits with some
    // fields filled.
    EXPECT_FALSE(AskPatchCredits(nullptr));
}

} // namespace
} // namespace desktop
