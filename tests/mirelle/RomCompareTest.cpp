// Two ROMs compared field by field: which rows a change gives, how values read, the other bytes
// as runs, and that the files are only read.
#include "core/RomCompare.h"
#include "SfcRomBuilder.h"
#include "TestFiles.h"
#include "core/CharacterRecord.h"
#include "core/ItemEntryTexts.h"

#include <Offsets.h>

#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;

// DifferenceRows puts these names first, and Rows checks them and takes them off, so the cases
// below list data rows alone. A row for other bytes has fewer cells: the range, its length and,
// for a moved block, where it came from.
const QStringList kColumns = {"Table", "Record", "Name", "Field", "Value in A", "Value in B"};

QByteArray DemoRom() {
    // Built once and shared by the tests. A caller that edits its QByteArray detaches from this
    // one, so the cached ROM keeps its bytes.
    static const QByteArray built = BuildSfcRom();
    return built;
}

// Turns `count` bytes from `offset` on into other values.
void Flip(QByteArray& rom, qint64 offset, int count) {
    // The complement of a byte never equals the byte, so each one in the range differs whatever it
    // held, and the run found has exactly `count` bytes.
    for (qint64 n = offset; n < offset + count; ++n)
        rom[n] = static_cast<char>(~rom[n]);
}

// The rows after the column names.
std::vector<QStringList> Rows(const QByteArray& a, const QByteArray& b) {
    std::vector<QStringList> rows = DifferenceRows(CompareRoms(a, b));
    EXPECT_EQ(rows.front(), kColumns);
    rows.erase(rows.begin());
    return rows;
}

// What one edit of the second ROM gives, each case on the demo ROM.
TEST(RomCompare, EachChangeGivesItsRows) {
    // Looked up instead of spelled out, so the expected rows follow whatever names these calls
    // give.
    const QString weapon3 = ItemName(3);
    const QString enemy5 = EnemyName(5);
    const QString character1 = CharacterNames().at(1);
    const QString flag0 = SecondaryFlagEntries().at(0);
    // An empty function stands for no step. The loop tests for it first, because calling an empty
    // std::function throws.
    const struct Case {
        const char* what;
        std::function<void(QByteArray&)> before; // on both ROMs
        // A row shows the whole field even if one byte of it changed: 300 is 0x012C, and adding
        // 0x100 gives 0x022C, so the HP row reads 556.
        std::function<void(QByteArray&)> edit;   // on the second only
        // One edited byte can give two rows. With 0x33 to 0x36 zeroed, a 1 at 0x35 is the third
        // byte of Unknown 5, 1 << 16 = 65536, and the lowest byte of Unknown 6, which reads 1.
        std::vector<QStringList> rows;
    } cases[] = {
        {"nothing", {}, {}, {}},
        {"a weapon's attack",
         [](QByteArray& rom) { PokeByte(rom, WeaponOffset(3), 12); },
         [](QByteArray& rom) { PokeByte(rom, WeaponOffset(3), 200); },
         {{"items-weapons", "3", weapon3, "Attack", "12", "200"}}},
        {"an enemy's HP word, high byte only",
         [](QByteArray& rom) { PokeWord(rom, EnemyStatOffset(5), 300); },
         [](QByteArray& rom) { PokeWord(rom, EnemyStatOffset(5), 300 + 0x100); },
         {{"enemies", "5", enemy5, "HP", "300", "556"}}},
        {"two codes the tab shows alike",
         [](QByteArray& rom) { PokeByte(rom, WeaponOffset(3) + 3, 3); },
         [](QByteArray& rom) { PokeByte(rom, WeaponOffset(3) + 3, 4); },
         {{"items-weapons", "3", weapon3, "Status", "Unknown (3)", "Unknown (4)"}}},
        {"flags, none set in A",
         [](QByteArray& rom) { PokeByte(rom, SecondaryOffset(3), 0); },
         [](QByteArray& rom) { PokeByte(rom, SecondaryOffset(3), 0x01); },
         {{"items-weapons", "3", weapon3, "Flags", "(0)", flag0 + " (1)"}}},
        {"a byte that two fields share",
         [](QByteArray& rom) { PokeBytes(rom, CharacterOffset(1) + 0x33, QByteArray(4, '\0')); },
         [](QByteArray& rom) { PokeByte(rom, CharacterOffset(1) + 0x35, 1); },
         {{"characters", "1", character1, "Unknown 5", "0", "65536"},
          {"characters", "1", character1, "Unknown 6", "0", "1"}}},
        {"the header's version",
         [](QByteArray& rom) { PokeByte(rom, 0xFFDB, 0); },
         [](QByteArray& rom) { PokeByte(rom, 0xFFDB, 2); },
         {{"header", "0", "", "ROM version", "1.0", "1.2"}}},
        {"bytes outside every field, a run and the last byte",
         {},
         [](QByteArray& rom) {
             // The printed range includes its last byte: 0x1234 + 13 - 1 = 0x1240. The byte
             // flipped next is the last of the 0x400000 in the ROM, so a run that reaches the end
             // must be closed too.
             Flip(rom, 0x1234, 13);
             Flip(rom, 0x3FFFFF, 1);
         },
         {{"other bytes", "0x001234-0x001240", "13"}, {"other bytes", "0x3FFFFF-0x3FFFFF", "1"}}},
        {"a table copied to a free place",
         {},
         [](QByteArray& rom) { PokeBytes(rom, 0x3F0000, rom.mid(WeaponOffset(0), 96)); },
         {{"other bytes", "0x3F0000-0x3F005F", "96",
           "moved from " + recordkit::HexOffset(WeaponOffset(0))}}},
        {"an item's name past its icon",
         {},
         [](QByteArray& rom) { Flip(rom, ItemNameOffset(3) + 1, 1); },
         {{"other bytes", "0x0C0B80-0x0C0B80", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray a = DemoRom();
        if (c.before)
            c.before(a);
        // Copied after `before` has run, so both ROMs share the starting values and `edit` is the
        // sole difference between them.
        QByteArray b = a;
        if (c.edit)
            c.edit(b);
        EXPECT_EQ(Rows(a, b), c.rows);
    }
}

// Where one ROM is longer, its bytes past the other's end differ; fields read the same.
TEST(RomCompare, BytesPastTheShorterRomDiffer) {
    const QByteArray a = DemoRom();
    // The added bytes are zeros, which is also what RomFile reads past an end, so a comparison by
    // such reads alone would find nothing here. The length has to count.
    const QByteArray b = a + QByteArray(0x10, '\0');
    const std::vector<QStringList> expected = {{"other bytes", "0x400000-0x40000F", "16"}};
    EXPECT_EQ(Rows(a, b), expected);
}

// Compares by path instead of by bytes in memory. Each test gets its own fixture object, and so
// its own folder.
class RomCompareFiles : public ::testing::Test {
protected:
    // The CSV of comparing the files, which must be left as they were.
    QByteArray Compare(const QString& pathA, const QString& pathB) {
        const QByteArray before = ReadFile(pathA) + ReadFile(pathB);
        QByteArray csv;
        QString error;
        // An EXPECT, since the ASSERT macros need a function that returns void.
        EXPECT_TRUE(CompareRomFiles(pathA, pathB, &csv, &error)) << error.toStdString();
        EXPECT_EQ(ReadFile(pathA) + ReadFile(pathB), before);
        return csv;
    }
    testing::TempFolder folder;
};

// A copier header on either file is skipped, as the open skips it.
TEST_F(RomCompareFiles, ACopierHeaderIsSkipped) {
    QByteArray edited = DemoRom();
    // Flipped before the copier header is added, because WeaponOffset counts from the start of the
    // ROM itself.
    Flip(edited, WeaponOffset(3), 1);
    const QString plain = folder.Write("plain.sfc", DemoRom());
    const QString headered = folder.Write("headered.smc", AddCopierHeader(edited));
    const QByteArray csv = Compare(plain, headered);
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 3) << csv.toStdString(); // the last line end ends the file
    // The split is at '\n' alone, so the '\r' of each CRLF stays on its line.
    EXPECT_EQ(lines[0], "Table,Record,Name,Field,Value in A,Value in B\r");
    EXPECT_TRUE(lines[1].startsWith("items-weapons,3,")) << lines[1].toStdString();
    // With a header on both files the CSV must be the same to the byte as with a header on one.
    EXPECT_EQ(Compare(folder.Write("headered-too.smc", AddCopierHeader(DemoRom())), headered), csv);
}

TEST_F(RomCompareFiles, RefusesAFileItCannotReadOrThatIsTooShort) {
    const QString good = folder.Write("good.sfc", DemoRom());
    // Cut to 4096 bytes, so the file opens and reads but is too short for a ROM.
    const QString tiny = folder.Write("tiny.sfc", DemoRom().left(0x1000));
    const QString missing = folder.Path("missing.sfc");
    const struct {
        QString a;
        QString b;
        // The part of the path that the error must contain, so the user can tell which of the two
        // files was refused. The bad file is A in one case and B in the others.
        QString named;
        const char* reason;
    } cases[] = {{good, missing, "missing.sfc", "no such file"},
                 {tiny, good, "tiny.sfc", "too short"},
                 {good, folder.Root(), QFileInfo(folder.Root()).fileName(), "is a folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        QByteArray csv;
        QString error;
        EXPECT_FALSE(CompareRomFiles(c.a, c.b, &csv, &error));
        EXPECT_TRUE(error.contains(c.named)) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        // A refusal leaves the output empty, with no column names either.
        EXPECT_TRUE(csv.isEmpty());
    }
}

} // namespace
} // namespace mirelle
