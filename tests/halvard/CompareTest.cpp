// "--compare A B" run as a script runs it, over the fixture image and copies of it: one edited
// and saved through the Items window, one with bytes changed outside every field, one that is
// the same, and files the editors cannot open.
#include "core/FieldTables.h"
#include "core/OpenSave.h"
#include "core/RomCompare.h"
#include "editors/Item.h"
#include "forms/FileDialogs.h"
#include "forms/FormHelpers.h"
#include "ui/CompareWindow.h"
#include "ui/MainWindow.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"
#include "RunProgram.h"
#include "UserPicks.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>

namespace halvard {
namespace {

using namespace testing_support;
using testing_common::ProgramRun;

const QString kHeader = QStringLiteral("Table,Record,Name,Field,Value in A,Value in B\r\n");

ProgramRun Compare(const QString& a, const QString& b) {
    return testing_common::RunProgram(QStringLiteral(HALVARDEDIT_PROGRAM), {"--compare", a, b});
}

class CompareTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        cleanPath = Write("clean.bin", clean);
    }
    QString Write(const QString& name, const RomImage& image) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(fixture::WriteImageFile(image, path));
        return path;
    }

    QTemporaryDir dir;
    RomImage clean = fixture::BuildImage();
    QString cleanPath;
};

TEST_F(CompareTest, AnImageEditedThroughAWindowShowsExactlyTheEditedFields) {
    const QString gamePath = Write("game.bin", clean);
    EditorState state = fixture::MakeState();
    MessageRecorder messages;
    {
        MainWindow window(state);
        window.show();
        ASSERT_TRUE(window.openRom(gamePath));
        window.findChild<QAction*>("mnuItems")->trigger();
        auto* items = window.findChild<Item*>();
        ASSERT_NE(items, nullptr);
        PickEntry(Control<QComboBox>(items, "cboName"), 3);
        TypeInto(Control<QLineEdit>(items, "txtValue"), "4321");
        Leave(Control<QLineEdit>(items, "txtValue"));
        Click(Control<QCheckBox>(items, "chkClass_2"));
        window.findChild<QAction*>("mnuSaveRom")->trigger();
    }

    const ProgramRun run = Compare(cleanPath, gamePath);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(),
              (kHeader + "items,3,Silver Blade,Value,40,4321\r\n"
                         "items,3,Silver Blade,Equip,Archer; Healer (8 1 0 0),"
                         "Knight; Archer; Healer (12 1 0 0)\r\n")
                  .toStdString());
    EXPECT_TRUE(run.err.isEmpty());
}

// Bytes that no field holds, here a run of three, show as one run: first and last offset and
// how many bytes; the same image twice gives the header alone.
TEST_F(CompareTest, BytesOutsideEveryFieldShowAsOneRun) {
    RomImage other = clean;
    const std::size_t at = other.size() - 8;
    for (std::size_t i = at; i < at + 3; ++i)
        other[i] ^= 0x5A;
    const QString otherPath = Write("other.bin", other);
    const ProgramRun changed = Compare(cleanPath, otherPath);
    ASSERT_EQ(changed.exitCode, 0) << changed.err.toStdString();
    const QString first = QString::number(at, 16).toUpper().rightJustified(6, '0');
    const QString last = QString::number(at + 2, 16).toUpper().rightJustified(6, '0');
    EXPECT_EQ(changed.out.toStdString(),
              (kHeader + "other bytes,0x" + first + "-0x" + last + ",3\r\n").toStdString());

    const ProgramRun same = Compare(cleanPath, Write("same.bin", clean));
    ASSERT_EQ(same.exitCode, 0) << same.err.toStdString();
    EXPECT_EQ(same.out.toStdString(), kHeader.toStdString());
}

// Fields that share a byte read apart: a changed group of bits names that group (and the whole
// byte's raw field), not the groups beside it.
TEST(CompareImagesTest, FieldsSharingAByteDifferOnlyWhereTheirBitsDo) {
    const EditorState a = OpenedFixtureState();
    EditorState b = a;
    const fields::RecordTable& monsters = fields::Monsters();
    const fields::Field& counter = fields::FieldNamed(monsters, "Counter attack chance");
    const auto before = fields::ReadValue(a, monsters, counter, 1);
    ASSERT_TRUE(before);
    ASSERT_TRUE(fields::WriteValue(b, monsters, counter, 1, *before == 0 ? 1 : 0));
    QStringList named;
    for (const FieldDifference& difference : CompareImages(a, b).fields)
        named.append(QStringLiteral("%1 %2 %3")
                         .arg(ComparedTableName(*difference.table))
                         .arg(difference.record)
                         .arg(difference.field->name));
    EXPECT_EQ(named,
              QStringList({"monsters 1 Counter attack chance", "monsters 1 Attack chances"}));
    EXPECT_TRUE(CompareImages(a, b).otherBytes.empty());
}

// A file the editors cannot open ends the compare with exit code 1 and the reason the other
// commands give, on stderr, and nothing on stdout.
TEST_F(CompareTest, AFileThatIsNoImageIsRefused) {
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image\n");
    text.close();
    for (const QString& bad : {dir.filePath("missing.bin"), text.fileName()}) {
        SCOPED_TRACE(bad.toStdString());
        EditorState state = fixture::MakeState();
        const QString reason = OpenEditableRom(state, bad);
        ASSERT_FALSE(reason.isEmpty());
        for (const ProgramRun& run : {Compare(cleanPath, bad), Compare(bad, cleanPath)}) {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, "HalvardEdit: " + reason + '\n');
            EXPECT_TRUE(run.out.isEmpty());
        }
    }
}

// The rows a table view shows, each as its cells joined by commas.
QStringList ShownRows(const QTableView* table) {
    QStringList rows;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.append(model->index(row, column).data().toString());
        rows.append(cells.join(u','));
    }
    return rows;
}

// File > Compare With... lists the same rows for the image in memory, unsaved edits included;
// the filter box and a heading narrow and order them, and a double-click on a field's row shows
// its record in its editor window.
TEST_F(CompareTest, TheWindowListsTheDifferencesAndOpensTheRecord) {
    RomImage other = clean;
    other[other.size() - 8] ^= 0x5A;
    const QString otherPath = Write("other.bin", other);
    EditorState state = fixture::MakeState();
    MessageRecorder messages;
    SetFileDialogHandler([&otherPath](const FileDialogRequest&) { return otherPath; });
    MainWindow window(state);
    window.resize(1366, 768);
    window.show();
    ASSERT_TRUE(window.openRom(cleanPath));
    window.findChild<QAction*>("mnuItems")->trigger();
    auto* items = window.findChild<Item*>();
    ASSERT_NE(items, nullptr);
    PickEntry(Control<QComboBox>(items, "cboName"), 3);
    TypeInto(Control<QLineEdit>(items, "txtValue"), "4321");
    Leave(Control<QLineEdit>(items, "txtValue"));
    window.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window.findChild<Item*>(), nullptr);

    window.findChild<QAction*>("mnuCompare")->trigger();
    SetFileDialogHandler({});
    auto* compare = window.findChild<CompareWindow*>();
    ASSERT_NE(compare, nullptr);
    auto* table = Control<QTableView>(compare, "tblDifferences");
    const QString last = QString::number(other.size() - 8, 16).toUpper().rightJustified(6, '0');
    EXPECT_EQ(ShownRows(table), QStringList({"items,3,Silver Blade,Value,4321,40",
                                             "other bytes,0x" + last + "-0x" + last + ",1,,,"}));
    auto* count = Control<QLabel>(compare, "lblCount");
    EXPECT_EQ(count->text(), "2 of 2 differences shown");

    QTest::keyClicks(Control<QLineEdit>(compare, "txtFilter"), "SILVER");
    EXPECT_EQ(ShownRows(table), QStringList({"items,3,Silver Blade,Value,4321,40"}));
    EXPECT_EQ(count->text(), "1 of 2 differences shown");

    const QRect cell = table->visualRect(table->model()->index(0, 2));
    ASSERT_TRUE(table->viewport()->rect().contains(cell));
    // A double-click is a click, then the second press that the system reports as a double-click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    auto* shown = window.findChild<Item*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(CodeAt(Control<QComboBox>(shown, "cboName"),
                     Control<QComboBox>(shown, "cboName")->currentIndex()),
              3);
    EXPECT_EQ(Control<QLineEdit>(shown, "txtValue")->text(), "4321");
}

} // namespace
} // namespace halvard
