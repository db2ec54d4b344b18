/*
 * Checks opening and saving a ROM image against real files in a temporary folder. A test writes a
 * file, calls OpenRom on the shared EditorState, and compares the path, the image and the resolved
 * offsets with what the fixture image is known to hold. A refused open must leave that state as it
 * was, so several tests compare it before and after. The save tests edit state.image directly,
 * call SaveRom and read the file back. ChangedOnDisk is tested against what the last open read or
 * the last save wrote, not against the edited image.
 */
#include "core/OpenSave.h"
#include "core/StoreLayout.h"

#include "FileSizeLimit.h"
#include "FixtureImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace halvard {
namespace {

using fixture::Bytes;
using fixture::ReadFile;
using testing_common::WithFileSizeLimit;

// GoogleTest builds a new fixture object for each test, so a test starts with an empty folder and
// a state with nothing open. QTemporaryDir removes the folder with its files when the fixture is
// destroyed.
class OpenSave : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to write
        // without a folder.
        ASSERT_TRUE(dir.isValid());
        state.lists = fixture::ShippedLists();
        // The state holds the record offsets apart from the lists as well, so both have to be
        // filled before an open.
        state.itemOffsets = state.lists.itemRecordOffsets;
    }
    // Writing to a name already used replaces that file, which is how
    // ChangedOnDiskComparesTheFileWithWhatWasOpenedOrSaved plays the other program. The check is
    // an EXPECT because a fatal assertion cannot be used in a function that returns a value.
    QString Write(const QString& name, const RomImage& image) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(fixture::WriteImageFile(image, path));
        return path;
    }
    QTemporaryDir dir;
    EditorState state;
};

// No dot is needed, so "romsmd" counts, while "rom.smd.bin" ends in "bin" and does not. "md" is
// shorter than the three letters compared and has to give false.
TEST(IsSmdFileName, OnlyTheLastThreeLettersCountInAnyCase) {
    EXPECT_TRUE(IsSmdFileName("ROM.SMD"));
    EXPECT_TRUE(IsSmdFileName("rom.smd"));
    EXPECT_TRUE(IsSmdFileName("romsmd"));
    EXPECT_TRUE(IsSmdFileName("game.SmD"));
    EXPECT_FALSE(IsSmdFileName("rom.bin"));
    EXPECT_FALSE(IsSmdFileName("rom.smd.bin"));
    EXPECT_FALSE(IsSmdFileName("md"));
}

TEST_F(OpenSave, OpeningARawImageResolvesItAndReadsTheStoreLayout) {
    const RomImage image = fixture::BuildImage();
    const QString path = Write("game.bin", image);
    ASSERT_TRUE(OpenRom(state, path));
    EXPECT_EQ(state.romPath, path);
    EXPECT_FALSE(state.unconvertedSmd);
    EXPECT_TRUE(state.image == image);
    EXPECT_EQ(state.itemTableOffset, fixture::kItemTable);
    EXPECT_EQ(state.statBlockCount, fixture::kBlockCount);

    ASSERT_EQ(state.stores.offsets.size(), 31u);
    EXPECT_EQ(state.stores.offsets[0], 0x1E000u);
    // A store takes one byte more than it has slots: a store at 0x1E000 with 5 slots would put the
    // next one at 0x1E006. The last store has no successor to check it by, so its slot count is
    // compared on its own below.
    for (std::size_t k = 0; k + 1 < 31; ++k)
        EXPECT_EQ(state.stores.offsets[k + 1],
                  state.stores.offsets[k] + state.stores.slotCounts[k] + 1);
    EXPECT_EQ(state.stores.slotCounts[30], 5);
}

TEST_F(OpenSave, AnSmdDumpIsReadAsItsFirst2MiBAndLeftUnresolved) {
    // A raw image is opened first so that the state holds real offsets, which the dump must then
    // leave alone.
    ASSERT_TRUE(OpenRom(state, Write("game.bin", fixture::BuildImage())));
    const std::uint32_t itemTable = state.itemTableOffset;

    // 0x200200 bytes are 2 MiB plus the 512 bytes of a header, and the second term of the fill
    // makes a shift by that header visible. Without it the pattern repeats every 256 bytes, and
    // 512 * 7 is 14 * 256, so bytes taken from 0x200 on would look the same as bytes taken from 0.
    RomImage dump(0x200200);
    for (std::size_t i = 0; i < dump.size(); ++i)
        dump[i] = static_cast<std::uint8_t>(i * 7 + i / 4096);
    const QString path = Write("Game.SMD", dump);
    ASSERT_TRUE(OpenRom(state, path));
    EXPECT_TRUE(state.unconvertedSmd);
    EXPECT_EQ(state.romPath, path);
    // The image starts at the file's first byte, header included, so it is the last 0x200 bytes of
    // this dump that are left out.
    ASSERT_EQ(state.image.size(), 0x200000u);
    EXPECT_TRUE(std::equal(state.image.begin(), state.image.end(), dump.begin()));
    EXPECT_EQ(state.itemTableOffset, itemTable); // offsets keep their previous values
    EXPECT_EQ(state.stores.offsets.size(), 31u);

    // A state that never held an image shows the other half of the rule: opening a dump resolves
    // nothing, so the offsets stay zero and the pointer list stays empty.
    EditorState fresh;
    fresh.lists = state.lists;
    ASSERT_TRUE(OpenRom(fresh, path));
    EXPECT_EQ(fresh.itemTableOffset, 0u);
    EXPECT_TRUE(fresh.statBlockPointers.empty());
}

TEST_F(OpenSave, SmdDumpsOfAnySizeFromTwoMiBOnGiveA2MiBImage) {
    // Up to the largest: a 4 MiB image behind its 512-byte header.
    for (const qsizetype size : {0x200000, 0x200001, 0x2001FF, 0x200200, 0x300001, 0x400200}) {
        // Marks at offsets 0 and 0x1FFFFF stand out from the 0x21 filler, so the checks on front
        // and back fix both ends of the part that is read. In the 0x200000 case the second mark is
        // also the last byte of the file.
        RomImage dump(static_cast<std::size_t>(size), 0x21);
        dump.front() = 0x42;
        dump[0x1FFFFF] = 0x43;
        ASSERT_TRUE(OpenRom(state, Write("odd.smd", dump))) << size;
        ASSERT_EQ(state.image.size(), 0x200000u) << size;
        EXPECT_EQ(state.image.front(), 0x42);
        EXPECT_EQ(state.image.back(), 0x43);
    }
}

// A hack's first step expands the image to 4 MiB, the most the cartridge holds; that opens.
TEST_F(OpenSave, AnImageExpandedToTheLargestSizeOpens) {
    // The size is exactly the limit, and unlike a dump the image is kept whole. One byte more is
    // refused in the next test.
    RomImage expanded = fixture::BuildImage();
    expanded.resize(rom::kLargestImageSize, 0xFF);
    ASSERT_TRUE(OpenRom(state, Write("expanded.bin", expanded)));
    EXPECT_TRUE(state.image == expanded);
}

TEST_F(OpenSave, BadFilesAreRefusedAndThePreviousStateStaysWhole) {
    const RomImage good = fixture::BuildImage();
    // Works on its own copy of the good image, so one case's damage does not reach another. The
    // parameter is a plain function pointer, so the lambdas passed to it may not capture anything.
    auto spoiled = [&good](void (*spoil)(RomImage&)) {
        RomImage image = good;
        spoil(image);
        return image;
    };
    // The cases hold functions, not paths: a file is made only when the loop reaches its case,
    // after the good image has been opened.
    const std::vector<std::pair<const char*, std::function<QString()>>> cases = {
        {"empty file", [&] { return Write("empty.bin", {}); }},
        {"one byte", [&] { return Write("one.bin", {0x42}); }},
        {"shorter than the fixed pointers",
         [&] { return Write("short.bin", RomImage(good.begin(), good.begin() + 0x1EE2F3)); }},
        {"pointer outside the image",
         [&] {
             // 0x7FFFFF lies beyond even the largest image of 4 MiB (0x400000), so no accepted
             // size could make this pointer valid.
             return Write("pointer.bin", spoiled([](RomImage& i) {
                              WriteRomPointer(i, rom::kItemTablePointer, 0x7FFFFF);
                          }));
         }},
        {"stat-block area without an end byte",
         [&] {
             return Write("noend.bin", spoiled([](RomImage& i) {
                              std::fill(i.begin() + rom::kFirstStatBlock, i.end(),
                                        std::uint8_t{0x20});
                          }));
         }},
        {"random bytes",
         [&] {
             // The seed is fixed and the standard defines the sequence of mt19937, so the noise is
             // the same on every run. Its size is within the limit, which leaves the contents as
             // the reason to refuse it.
             std::mt19937 random(1234);
             RomImage noise(0x200000);
             for (auto& byte : noise)
                 byte = static_cast<std::uint8_t>(random());
             return Write("noise.bin", noise);
         }},
        {"a folder",
         [&] {
             QDir(dir.path()).mkdir("folder.bin");
             return dir.filePath("folder.bin");
         }},
        {"a missing file", [&] { return dir.filePath("missing.bin"); }},
        {"an empty path", [] { return QString(); }},
        {"an SMD dump shorter than 2 MiB",
         [&] { return Write("short.smd", RomImage(0x1FFFFF, 0x11)); }},
        {"an empty SMD dump", [&] { return Write("empty.smd", {}); }},
        {"a good image grown past the largest image, 4 MiB",
         [&] {
             // Growing the file with resize avoids building the large image in memory. The size is
             // one byte past what AnImageExpandedToTheLargestSizeOpens accepts.
             const QString path = Write("huge.bin", good);
             QFile(path).resize(rom::kLargestImageSize + 1);
             return path;
         }},
        {"an SMD dump of more than 4 MiB behind its header",
         [&] {
             // This makes 0x400201 bytes, one more than the 0x400200 that
             // SmdDumpsOfAnySizeFromTwoMiBOnGiveA2MiBImage opens.
             const QString path = Write("huge.smd", good);
             QFile(path).resize(rom::kLargestImageSize + rom::kSmdHeaderSize + 1);
             return path;
         }},
    };

    const QString goodPath = Write("good.bin", good);
    ASSERT_TRUE(OpenRom(state, goodPath));
    state.image[0x100] = 0x99; // an edit that must survive the failed opens
    // The copy is taken after the edit, so an open that read good.bin again would show up as a
    // lost 0x99.
    const EditorState before = state;

    // The state is not reset between cases, so the refusals run one after another on the same open
    // image.
    for (const auto& [name, make] : cases) {
        EXPECT_FALSE(OpenRom(state, make())) << name;
        EXPECT_EQ(state.romPath, before.romPath) << name;
        EXPECT_TRUE(state.image == before.image) << name;
        EXPECT_EQ(state.itemTableOffset, before.itemTableOffset) << name;
        EXPECT_EQ(state.statBlockPointers, before.statBlockPointers) << name;
        EXPECT_EQ(state.stores.offsets, before.stores.offsets) << name;
        EXPECT_EQ(state.lists.itemNames, before.lists.itemNames) << name;
        EXPECT_FALSE(state.unconvertedSmd) << name;
    }
}

TEST_F(OpenSave, StoresRunningPastTheImageAreRefused) {
    // In a 2 MiB image this offset leaves 16 bytes before the end, fewer than the stores need.
    state.lists.storeTableOffset = 0x1FFFF0; // 31 stores need at least 31 bytes
    EXPECT_FALSE(OpenRom(state, Write("game.bin", fixture::BuildImage())));
    EXPECT_TRUE(state.romPath.isEmpty());
    EXPECT_TRUE(state.image.empty());
}

// Names that cannot be read as an image: a link to nothing and a FIFO (whose plain open would
// wait for a writer and freeze the program); and, unless the tests run as root (who reads any
// file whatever its permissions), a file its owner may not read.
TEST_F(OpenSave, UnreadableFilesAreRefusedWithoutWaiting) {
    const QString dangling = dir.filePath("dangling.bin");
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere.bin"), dangling));
    EXPECT_FALSE(OpenRom(state, dangling));

    const QString fifo = dir.filePath("pipe.bin");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The open runs on a thread of its own so that a blocked open becomes a failed test and not a
    // hung one. The async policy is needed for that: a deferred task would run only at get(), on
    // this thread.
    std::future<bool> opened =
        std::async(std::launch::async, [this, &fifo] { return OpenRom(state, fifo); });
    if (opened.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        // Opening the pipe for writing releases a reader that is blocked on it. Without that,
        // get() below would wait forever.
        ADD_FAILURE() << "opening a FIFO waits for a writer";
        ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY)); // lets the open go on
    }
    // get() also waits for the thread to finish, so the state is not touched from two threads when
    // it is used again below.
    EXPECT_FALSE(opened.get());

    if (geteuid() != 0) {
        const QString locked = Write("locked.bin", fixture::BuildImage());
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        EXPECT_FALSE(OpenRom(state, locked));
    }
    EXPECT_TRUE(state.romPath.isEmpty());
    EXPECT_TRUE(state.image.empty());
}

TEST_F(OpenSave, SaveWritesTheImageByteForByte) {
    const QString path = Write("game.bin", fixture::BuildImage());
    ASSERT_TRUE(OpenRom(state, path));
    // One edit lies in the item table and one is the very last byte, so a save that stopped early
    // would not match either.
    state.image[fixture::kItemTable + 6] = 0x12;
    state.image.back() = 0x34;
    const SaveResult result = SaveRom(state);
    EXPECT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(ReadFile(path), Bytes(state.image));
    EXPECT_EQ(state.romPath, path);
}

// Whether another program changed the file is told by comparing it byte for byte with what the
// open read, or the last save wrote, whatever the editors have written to the image since.
TEST_F(OpenSave, ChangedOnDiskComparesTheFileWithWhatWasOpenedOrSaved) {
    // The XOR makes the byte at this offset differ from the fixture's whatever its value is.
    const std::size_t at = fixture::kItemTable + 6;
    RomImage edited = fixture::BuildImage();
    edited[at] ^= 0xFF;
    RomImage shorter = fixture::BuildImage();
    shorter.pop_back();
    // The fourth case tells the two possible baselines apart: file and image agree there, yet the
    // file counts as changed because it no longer holds what was opened.
    const struct {
        const char* name;
        bool edit;
        const RomImage* file; // what another program writes, if anything
        bool changed;
    } cases[] = {
        {"nothing done", false, nullptr, false},
        {"the image edited", true, nullptr, false},
        {"one byte of the file changed", false, &edited, true},
        {"the file changed to what the image now holds", true, &edited, true},
        {"the file shorter by its last byte", true, &shorter, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fresh file and the new open reset the baseline, so what an earlier case wrote does
        // not carry over.
        const QString path = Write("game.bin", fixture::BuildImage());
        ASSERT_TRUE(OpenRom(state, path));
        if (c.edit)
            WriteImageByte(state.image, at, edited[at]);
        if (c.file)
            Write("game.bin", *c.file);
        EXPECT_EQ(ChangedOnDisk(state), c.changed);
    }

    // What a save wrote is what the next save compares with, through the edits after it.
    ASSERT_EQ(SaveRom(state).outcome, SaveOutcome::Saved);
    // The last case left a shortened file on disk, and SaveRom still wrote over it: the comparison
    // is made by ChangedOnDisk, not by the save.
    EXPECT_FALSE(ChangedOnDisk(state));
    // This relies on the byte just saved not being 0 already; otherwise the file written below
    // would equal the saved one and count as unchanged.
    WriteImageByte(state.image, at, 0);
    EXPECT_FALSE(ChangedOnDisk(state));
    Write("game.bin", state.image);
    EXPECT_TRUE(ChangedOnDisk(state));
}

TEST_F(OpenSave, SaveWithNothingOpenDoesNothing) {
    EXPECT_EQ(SaveRom(state).outcome, SaveOutcome::NothingOpen);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(OpenSave, SaveRefusesAnUnconvertedDumpAndWritesNothing) {
    const RomImage dump(0x200200, 0x5A);
    const QString path = Write("game.smd", dump);
    ASSERT_TRUE(OpenRom(state, path));
    // The image now differs from the dump and is 0x200 bytes shorter than it, so a save that went
    // through could not leave the file equal to the dump.
    state.image[0] = 0;
    EXPECT_EQ(SaveRom(state).outcome, SaveOutcome::UnconvertedSmd);
    EXPECT_EQ(ReadFile(path), Bytes(dump));
}

// Each case makes the save of an edited image fail at the path it targets; the message names
// that path, and what lies there is left as it was.
TEST_F(OpenSave, AFailedSaveNamesTheFileAndLeavesItAsItWas) {
    const QString path = Write("game.bin", fixture::BuildImage());
    const QByteArray onDisk = ReadFile(path);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bin"));
    struct Case {
        const char* name;
        QString target;
        // The case receives the save as a callback, so a condition such as the size limit can hold
        // for the save alone and not for the checks after it.
        std::function<void(const std::function<void()>&)> around; // runs the save
        std::function<bool()> leftAsItWas;
        QString reason = {}; // the cause the message gives, when the case fixes it
    };
    const auto plainly = [](const std::function<void()>& save) { save(); };
    const Case cases[] = {
        {"the file's folder has gone", dir.filePath("gone/game.bin"), plainly,
         [&] { return !QFileInfo::exists(dir.filePath("gone")); }},
        {"the path names a folder", dir.filePath("folder.bin"), plainly,
         [&] {
             return QFileInfo(dir.filePath("folder.bin")).isDir() &&
                    QDir(dir.filePath("folder.bin")).isEmpty();
         }},
        {"the disk takes no more than 1 MiB", path,
         [](const std::function<void()>& save) { WithFileSizeLimit(0x100000, save); },
         [&] { return ReadFile(path) == onDisk; },
         // The first write ends short; the next one gives the system's reason.
         "File too large"},
    };
    for (const Case& c : cases) {
        // Opening the real file again drops the previous round's edits. It works only because the
        // earlier failed saves left game.bin whole.
        ASSERT_TRUE(OpenRom(state, path)) << c.name;
        state.image[fixture::kItemTable + 6] = 0x12;
        state.image.back() = 0x34;
        // The path is changed after the open, so the image is a good one and the target is what
        // makes the save fail.
        state.romPath = c.target;
        SaveResult result;
        c.around([&] { result = SaveRom(state); });
        EXPECT_EQ(result.outcome, SaveOutcome::WriteFailed) << c.name;
        EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(c.target)))
            << c.name << ": " << result.error.toStdString();
        // A case without a reason has an empty string here, and every text ends with that, so only
        // the size limit case is really held to a cause.
        EXPECT_TRUE(result.error.endsWith(c.reason))
            << c.name << ": " << result.error.toStdString();
        EXPECT_TRUE(c.leftAsItWas()) << c.name;
    }
    // Hidden files are listed too, so a temporary file left behind by a failed save would be
    // found. The folder made above is not a file and does not appear.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"game.bin"});
}

} // namespace
} // namespace halvard
