// The character, enemy and header records: where they lie, what the readers show and which
// bytes the writers own.
#include "OpenFixtureRom.h"
#include "core/CharacterRecord.h"
#include "core/EnemyRecord.h"
#include "core/FieldTables.h"
#include "core/RomFile.h"
#include "core/RomHeader.h"
#include "core/RomLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace mirelle {
namespace {

using FrameRecords = testing::OpenFixtureRom;
using testing::Span;

TEST_F(FrameRecords, TheLastRecordsEndWhereTheTablesEnd) {
    EXPECT_EQ(CharacterRecordOffset(6), 0x0C01E0);
    EXPECT_EQ(EnemyStatOffset(250), 0x0C5D76);
    EXPECT_EQ(EnemyRewardOffset(250), 0x0C64D6);
    EXPECT_EQ(EnemyNameOffset(250), 0x0C6FBE);
    EXPECT_EQ(EnemyUnknown3Offset(0), 0x0C5E70);
    // The last enemy's "Unknown 3" is the last word any frame reads.
    EXPECT_EQ(EnemyUnknown3Offset(250) + 2, layout::kMinimumRomSize);
    EXPECT_EQ(layout::kMinimumRomSize, 0x0C74E8);
}

// Writers, given values unlike any the image holds, change exactly the bytes they own: never
// the unknown fields, the bytes between the fields, the names or the checksum pair.
TEST_F(FrameRecords, WritersChangeExactlyTheBytesTheyOwn) {
    // Every character field, the unknown ones too: a byte takes the low byte, the long
    // 5A5AA5A5.
    const RecordValues character(CharacterTable().fields.size(), 0x5A5AA5A5);
    // Every enemy field, the unknown one too: a byte takes the low byte.
    const RecordValues enemy(EnemyTable().fields.size(), 0xA5A5);

    HeaderFields header{"AB", 0xA5, 0xA5, 0xA5, 0xA5A5, 0xA5A5};

    std::set<qint64> characterBytes =
        Span(0x0C01E0,
             {0x00, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
              0x10, 0x11, 0x12, 0x13, 0x14, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E});
    std::set<qint64> enemyBytes =
        Span(0x0C5D76, {0x00, 0x01, 0x02, 0x09, 0x0A, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14});
    enemyBytes.merge(Span(0x0C64D6, {0, 1, 2, 3, 4, 5, 6}));
    // The name: "AB" then 19 spaces over "MIRELLE DEMO CART    ", whose spaces stay as they
    // were; then the three codes.
    std::set<qint64> headerBytes =
        Span(0xFFC0, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 0x18, 0x19, 0x1B});
    const struct {
        const char* what;
        std::function<void()> write;
        std::set<qint64> owned;
    } cases[] = {
        {"character 6", [&] { WriteRecord(rom, CharacterTable(), 6, character); }, characterBytes},
        {"enemy 250", [&] { WriteRecord(rom, EnemyTable(), 250, enemy); }, enemyBytes},
        {"header", [&] { WriteHeader(rom, header); }, headerBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        c.write();
        EXPECT_EQ(ChangedOffsets(), c.owned);
    }
}

TEST_F(FrameRecords, ReadersShowTheStoredValues) {
    // Character 2: HP 0x8000 (-32768 when shown signed), experience 0x9C40 (40000), the long
    // 01 02 03 04 and its third byte.
    const qint64 character = CharacterRecordOffset(2);
    Poke(character + 0x03, QByteArray::fromHex("0080"));
    Poke(character + 0x13, QByteArray::fromHex("409C"));
    Poke(character + 0x2D, QByteArray::fromHex("3412"));
    Poke(character + 0x33, QByteArray::fromHex("01020304"));
    const auto c = [&](const char* field) {
        return ReadField(rom, FieldNamed(CharacterTable(), field), 2);
    };
    EXPECT_EQ(c("HP"), -32768);
    EXPECT_EQ(c("Experience"), 40000);
    EXPECT_EQ(c("Tech to next level"), 0x1234);
    EXPECT_EQ(c("Unknown 5"), 67305985);
    EXPECT_EQ(c("Unknown 6"), 3);
    EXPECT_EQ(c("Portrait"), 2);
    EXPECT_EQ(c("Weapon"), 14);

    Poke(EnemyStatOffset(250), QByteArray::fromHex("409C07"));
    Poke(EnemyRewardOffset(250), QByteArray::fromHex("FFFF3412F0BD09"));
    Poke(EnemyUnknown3Offset(250), QByteArray::fromHex("FEFF"));
    const auto e = [&](const char* field) {
        return ReadField(rom, FieldNamed(EnemyTable(), field), 250);
    };
    EXPECT_EQ(e("HP"), 40000);
    EXPECT_EQ(e("Level"), 7);
    EXPECT_EQ(e("Experience"), 65535);
    EXPECT_EQ(e("Gil"), 0x1234);
    EXPECT_EQ(e("Item dropped"), 240);
    EXPECT_EQ(e("Item charmed"), 189);
    EXPECT_EQ(e("Tech"), 9);
    EXPECT_EQ(e("Unknown 3"), 0xFFFE);
    EXPECT_EQ(ReadEnemyName(rom, 250), fixtures::EnemyName(250));

    Poke(0xFFD8, QByteArray::fromHex("0502AA03000FFFF0"));
    const HeaderFields h = ReadHeader(rom);
    EXPECT_EQ(h.name, fixtures::kInternalName.toLatin1());
    EXPECT_EQ(h.sramSize, 5);
    EXPECT_EQ(h.region, 2);
    EXPECT_EQ(h.version, 3);
    EXPECT_EQ(ChecksumText(h.checksumComplement, h.checksum), QStringLiteral("F00 F0FF"));
}

TEST(RomHeader, TheChecksumBoxShowsCapitalHexWithoutLeadingZeros) {
    EXPECT_EQ(ChecksumText(0x0F00, 0xF0FF), QStringLiteral("F00 F0FF"));
    EXPECT_EQ(ChecksumText(0, 0xFFFF), QStringLiteral("0 FFFF"));
    EXPECT_EQ(ChecksumText(0x000A, 0x1000), QStringLiteral("A 1000"));
}

// The box adds its verdict: both words must match, the complement being the checksum XOR FFFF.
TEST(RomHeader, TheChecksumBoxSaysWhetherThePairIsCorrect) {
    const struct {
        quint16 complement;
        quint16 checksum;
        std::optional<quint16> expected;
        const char* text;
    } cases[] = {
        {0xEDCB, 0x1234, 0x1234, "EDCB 1234 (correct)"},
        {0xFFFF, 0x1234, 0x1234, "FFFF 1234 (should be 1234)"},
        {0xEDCB, 0x1234, 0x0A0B, "EDCB 1234 (should be 0A0B)"},
        {0xFFFF, 0x0000, 0x0000, "FFFF 0 (correct)"},
        {0xEDCB, 0x1234, std::nullopt, "EDCB 1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChecksumStatusText(c.complement, c.checksum, c.expected), QLatin1String(c.text));
}

// Other sizes mirror parts of the file, which the plain sum misses: nothing is written.
TEST(RomHeader, NoChecksumIsWrittenForASizeThatIsNotAPowerOfTwo) {
    testing::TempFolder folder;
    const QByteArray bytes = fixtures::BuildSfcRom().left(0x300000);
    const QString path = folder.Write(QStringLiteral("odd.sfc"), bytes);
    RomFile rom;
    ASSERT_TRUE(rom.Open(path));
    EXPECT_FALSE(ExpectedChecksum(rom).has_value());
    EXPECT_FALSE(WriteChecksum(rom).has_value());
    EXPECT_TRUE(rom.Flush());
    EXPECT_EQ(fixtures::ReadFile(path), bytes);
}

} // namespace
} // namespace mirelle
