/*
 * Tests turning an SMD dump into a raw image, from the byte order up to the state of the editor
 * and the files on disk. DeinterleaveSmd rearranges bytes in memory, ReadSmdDump fetches at most
 * one dump's length from a file, and ConvertSmdDump takes those bytes, writes the target and makes
 * it the open image. The path runs from OpenRom, which marks the state as an unconverted dump,
 * through the read to the conversion, after which romPath names the new file and later saves go
 * there. When a conversion fails, the state and the files have to be as before.
 */
#include "core/SmdConversion.h"
#include "core/OpenSave.h"

#include "FileSizeLimit.h"
#include "FixtureImage.h"
#include "SmdDump.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <unistd.h>

namespace halvard {
namespace {

using fixture::Bytes;
using fixture::ReadFile;

// After a header of 512 bytes the dump comes in blocks of 16384 bytes: the first 8192 go to the
// odd addresses of the block, the other 8192 to the even ones. Input 512 + 8193 is byte 1 of the
// even half and lands at 2, and 512 + 16384 is byte 0 of the second block's odd half and lands at
// 16384 + 1 = 16385.
TEST(DeinterleaveSmd, PutsEachInputByteAtItsImageOffset) {
    const std::pair<std::size_t, std::size_t> cases[] = {
        {512, 1},
        {513, 3},
        {512 + 8191, 16383},
        {512 + 8192, 0},
        {512 + 8193, 2},
        {512 + 16384, 16385},
        {512 + 16384 + 8192, 16384},
        {0x2001FF, 0x1FFFFE},
        {0x2001FF - 8192, 0x1FFFFF},
    };
    for (const auto& [input, output] : cases) {
        RomImage dump(smd::kDumpSize, 0);
        // A single marked byte in an otherwise zero dump shows both that it arrives and that it
        // arrives nowhere else.
        dump[input] = 0xA5;
        RomImage expected(smd::kImageSize, 0);
        expected[output] = 0xA5;
        EXPECT_TRUE(DeinterleaveSmd(dump) == expected) << input;
    }
    // The header is not part of the image.
    RomImage dump(smd::kDumpSize, 0);
    std::fill(dump.begin(), dump.begin() + 512, std::uint8_t{0xEE});
    EXPECT_TRUE(DeinterleaveSmd(dump) == RomImage(smd::kImageSize, 0));
}

// A dump made from the demo image converts back to it; a shorter input reads as zeros beyond
// its end and a longer one is read only up to 0x200200 bytes. The input vectors are exactly as
// long as the dump, so that a read beyond them shows under AddressSanitizer.
TEST(DeinterleaveSmd, ReadsOnlyTheDumpsOwnBytes) {
    const RomImage image = fixture::BuildImage();
    const RomImage dump = fixture::MakeSmdDump(image);
    EXPECT_TRUE(DeinterleaveSmd(dump) == image);

    RomImage longer = dump;
    longer.resize(0x300000, 0x77);
    EXPECT_TRUE(DeinterleaveSmd(longer) == image);

    // A dump of 0x200000 bytes lacks the last 512 even-addressed bytes.
    RomImage expected = image;
    // The missing bytes end the even half of the last block, which starts at 0x1FC000: its bytes
    // 7680 to 8191 are the addresses 0x1FC000 + 2 * 7680 = 0x1FFC00 to 0x1FFFFE.
    for (std::size_t address = 0x1FFC00; address < smd::kImageSize; address += 2)
        expected[address] = 0;
    EXPECT_TRUE(DeinterleaveSmd(RomImage(dump.begin(), dump.begin() + 0x200000)) == expected);

    expected.assign(smd::kImageSize, 0);
    expected[1] = image[1];
    EXPECT_TRUE(DeinterleaveSmd(RomImage(dump.begin(), dump.begin() + 513)) == expected);
    EXPECT_TRUE(DeinterleaveSmd(RomImage()) == RomImage(smd::kImageSize, 0));
}

// The last four characters are cut whatever they are, so romsmd without a dot loses msmd and
// becomes ro.bin. A path has to be longer than four characters: a.smd changes, while .smd and abc
// come back as they are.
TEST(ConvertedImagePath, ReplacesTheLastFourCharactersWithBin) {
    const std::pair<QString, QString> cases[] = {
        {"C:/roms/game.smd", "C:/roms/game.bin"},
        {"C:\\roms\\game.smd", "C:\\roms\\game.bin"},
        {"/roms/GAME.SMD", "/roms/GAME.bin"},
        {"/roms/romsmd", "/roms/ro.bin"},
        {"a.smd", "a.bin"},
        {".smd", ".smd"},
        {"abc", "abc"},
        {"", ""},
    };
    for (const auto& [romPath, target] : cases)
        EXPECT_EQ(ConvertedImagePath(romPath), target) << romPath.toStdString();
}

// Starts each test with game.smd in a temporary folder of its own and a state that has the lists
// but has opened nothing yet.
class SmdConversion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        state.lists = fixture::ShippedLists();
        state.itemOffsets = state.lists.itemRecordOffsets;
        smdPath = Write("game.smd", dump);
    }
    QString Write(const QString& name, const RomImage& bytes) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(fixture::WriteImageFile(bytes, path));
        return path;
    }
    // Opens the dump and reads it as the converter does.
    std::vector<std::uint8_t> OpenDump() {
        EXPECT_TRUE(OpenRom(state, smdPath));
        EXPECT_TRUE(state.unconvertedSmd);
        QString error;
        const auto read = ReadSmdDump(state.romPath, &error);
        EXPECT_TRUE(read) << error.toStdString();
        return read.value_or(std::vector<std::uint8_t>());
    }

    QTemporaryDir dir;
    EditorState state;
    // Members are initialised in the order they are declared, so image has to stay before dump,
    // which is made from it.
    const RomImage image = fixture::BuildImage();
    const RomImage dump = fixture::MakeSmdDump(image);
    QString smdPath;
};

TEST_F(SmdConversion, TheConvertedDumpBecomesTheOpenImageAsIfOpenedRaw) {
    const std::vector<std::uint8_t> read = OpenDump();
    EXPECT_TRUE(read == dump);
    // Names the open left as the Data files give them; the conversion refreshes them.
    state.lists.itemNames[0] = "Stale item";
    state.lists.heroNames[0] = "Stale hero";

    const QString target = ConvertedImagePath(state.romPath);
    EXPECT_EQ(target, dir.filePath("game.bin"));
    const ConversionResult result = ConvertSmdDump(state, read, target);
    ASSERT_EQ(result.outcome, ConversionOutcome::Converted) << result.error.toStdString();

    EXPECT_TRUE(state.image == image);
    EXPECT_EQ(ReadFile(target), Bytes(image));
    EXPECT_EQ(ReadFile(smdPath), Bytes(dump));
    EXPECT_EQ(state.romPath, target);
    EXPECT_FALSE(state.unconvertedSmd);

    // The reference is the same image opened from a raw file, so the offsets, counts and names
    // after the conversion are compared with what a plain open finds.
    EditorState raw;
    raw.lists = fixture::ShippedLists();
    raw.itemOffsets = raw.lists.itemRecordOffsets;
    ASSERT_TRUE(OpenRom(raw, Write("reference.bin", image)));
    EXPECT_EQ(state.itemTableOffset, raw.itemTableOffset);
    EXPECT_EQ(state.itemOffsets, raw.itemOffsets);
    EXPECT_EQ(state.spellTableOffset, raw.spellTableOffset);
    EXPECT_EQ(state.classTableOffset, raw.classTableOffset);
    EXPECT_EQ(state.monsterTableOffset, raw.monsterTableOffset);
    EXPECT_EQ(state.startDataOffset, raw.startDataOffset);
    EXPECT_EQ(state.statBlockPointers, raw.statBlockPointers);
    EXPECT_EQ(state.statBlockCount, fixture::kBlockCount);
    EXPECT_EQ(state.characterFirstBlocks, raw.characterFirstBlocks);
    EXPECT_EQ(state.stores.offsets, raw.stores.offsets);
    EXPECT_EQ(state.stores.slotCounts, raw.stores.slotCounts);
    EXPECT_EQ(state.itemClassNames.names, raw.itemClassNames.names);
    EXPECT_EQ(state.spellHeroMonsterNames.names, raw.spellHeroMonsterNames.names);
    EXPECT_EQ(state.lists.itemNames, raw.lists.itemNames);
    EXPECT_EQ(state.lists.heroNames, raw.lists.heroNames);
    EXPECT_EQ(state.lists.classNames, raw.lists.classNames);
    EXPECT_EQ(state.lists.monsterNames, raw.lists.monsterNames);
}

TEST_F(SmdConversion, ALaterSaveWritesTheRawImageToTheNewFile) {
    const std::vector<std::uint8_t> read = OpenDump();
    const QString target = dir.filePath("converted.bin");
    ASSERT_EQ(ConvertSmdDump(state, read, target).outcome, ConversionOutcome::Converted);
    // A changed byte makes the saved file differ from what the conversion wrote, so the comparison
    // proves that SaveRom followed romPath to the target.
    WriteImageByte(state.image, fixture::kItemTable + 6, 0x12);
    ASSERT_EQ(SaveRom(state).outcome, SaveOutcome::Saved);
    EXPECT_EQ(ReadFile(target), Bytes(state.image));
    EXPECT_EQ(ReadFile(smdPath), Bytes(dump));
}

TEST_F(SmdConversion, AnExistingTargetIsReplacedWhole) {
    const std::vector<std::uint8_t> read = OpenDump();
    // The old file is 0x100000 bytes longer than the image, so any tail left of it would show.
    const QString target = Write("old.bin", RomImage(0x300000, 0x5A));
    ASSERT_EQ(ConvertSmdDump(state, read, target).outcome, ConversionOutcome::Converted);
    EXPECT_EQ(ReadFile(target), Bytes(image));
}

// An empty or unwritable target, or a disk too full for it, changes nothing: not the state, not
// romPath, no file.
TEST_F(SmdConversion, ATargetThatCannotBeWrittenChangesNothing) {
    const std::vector<std::uint8_t> read = OpenDump();
    const RomImage old(0x1000, 0x5A);
    const QString oldPath = Write("old.bin", old);
    QDir(dir.path()).mkdir("folder.bin");
    QDir(dir.path()).mkdir("locked");
    // Without write permission no file can be created in the folder, while listing it for the
    // check below still works.
    QFile::setPermissions(dir.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    struct Case {
        QString target;
        QString named; // what the message must name
        rlim_t limit = 0;
    };
    // The limit of 0x100000 bytes is half the image, so that target cannot be written in full, and
    // the old file must still be whole afterwards.
    std::vector<Case> cases = {
        {"", "No file name was given."},
        {dir.filePath("missing/game.bin"), dir.filePath("missing/game.bin")},
        {dir.filePath("folder.bin"), dir.filePath("folder.bin")},
        {oldPath, oldPath + ": File too large", 0x100000},
    };
    if (geteuid() != 0) // root writes into a folder whatever its permissions
        cases.push_back({dir.filePath("locked/game.bin"), dir.filePath("locked/game.bin")});

    const EditorState before = state;
    // The listing is taken once the folders and the old file exist, so a temporary file left by a
    // failed case shows as an extra entry.
    const QStringList files = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    for (const Case& c : cases) {
        ConversionResult result;
        const auto convert = [&] { result = ConvertSmdDump(state, read, c.target); };
        if (c.limit > 0)
            testing_common::WithFileSizeLimit(c.limit, convert);
        else
            convert();
        EXPECT_EQ(result.outcome, ConversionOutcome::WriteFailed) << c.target.toStdString();
        EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(c.named)))
            << result.error.toStdString();
        EXPECT_EQ(state.romPath, before.romPath);
        EXPECT_TRUE(state.unconvertedSmd);
        EXPECT_TRUE(state.image == before.image);
        EXPECT_EQ(state.itemTableOffset, before.itemTableOffset);
        EXPECT_EQ(state.lists.itemNames, before.lists.itemNames);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), files);
        // The listing above does not look into subfolders, so the two that serve as targets are
        // checked by themselves.
        EXPECT_TRUE(QDir(dir.filePath("locked")).isEmpty());
        EXPECT_TRUE(QDir(dir.filePath("folder.bin")).isEmpty());
    }
    EXPECT_EQ(ReadFile(smdPath), Bytes(dump));
    EXPECT_EQ(ReadFile(oldPath), Bytes(old));
    QFile::setPermissions(dir.filePath("locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(SmdConversion, ADumpWhoseTablesCannotBeResolvedWritesNothing) {
    // Called for what it does to state; the noise below takes the place of the bytes it read.
    OpenDump();
    std::mt19937 random(99);
    RomImage noise(smd::kDumpSize);
    for (auto& byte : noise)
        byte = static_cast<std::uint8_t>(random());
    const EditorState before = state;
    const QString target = dir.filePath("game.bin");
    EXPECT_EQ(ConvertSmdDump(state, noise, target).outcome, ConversionOutcome::Incompatible);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(state.romPath, before.romPath);
    EXPECT_TRUE(state.unconvertedSmd);
    EXPECT_TRUE(state.image == before.image);
}

// With a raw image of another length open, the converted bytes cover the image as far as both
// reach: a shorter image takes what fits, a longer one keeps its tail.
TEST_F(SmdConversion, AnOpenImageOfAnotherLengthIsCoveredAsFarAsBothReach) {
    // The image is 0x200000 bytes long, so the first length is 0x10000 short of it and the second
    // 0x10000 beyond.
    for (const std::size_t length : {std::size_t{0x1F0000}, std::size_t{0x210000}}) {
        RomImage open = image;
        open.resize(length, 0x77);
        open[0x100] = 0x99; // differs from the dump's image, so the copy shows
        ASSERT_TRUE(OpenRom(state, Write("other.bin", open))) << length;

        RomImage expected = image;
        expected.resize(length, 0x77);
        const QString target = dir.filePath("converted.bin");
        ASSERT_EQ(ConvertSmdDump(state, dump, target).outcome, ConversionOutcome::Converted)
            << length;
        EXPECT_TRUE(state.image == expected) << length;
        EXPECT_EQ(ReadFile(target), Bytes(expected)) << length;
    }
}

TEST_F(SmdConversion, TheDumpIsReadUpTo0x200200BytesOfAReadableFile) {
    QString error;
    const RomImage longer(0x300000, 0x33);
    EXPECT_EQ(ReadSmdDump(Write("long.smd", longer), &error)->size(), smd::kDumpSize);
    const RomImage shorter(0x1000, 0x44);
    EXPECT_TRUE(ReadSmdDump(Write("short.smd", shorter), &error) == shorter);

    // A folder exists but cannot be read as a file, so it fails like a missing path, and the
    // message names the path in both cases.
    for (const QString& path : {dir.filePath("missing.smd"), dir.path()}) {
        error.clear();
        EXPECT_FALSE(ReadSmdDump(path, &error)) << path.toStdString();
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    }
}

} // namespace
} // namespace halvard
