// "--compare A B" run as a script runs it, over the fixture image and copies of it: one edited
// and saved through the Items window, one with bytes changed outside every field, one that is
// the same, and files the editors cannot open.
#include "core/FieldTables.h"
#include "core/OpenSave.h"
#include "core/RomCompare.h"
#include "editors/Item.h"
#include "ui/MainWindow.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"
#include "RunProgram.h"
#include "UserPicks.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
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

} // namespace
} // namespace halvard
