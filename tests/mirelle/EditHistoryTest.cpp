// The steps of the open file: what a step keeps, how steps nest, and an undo that cannot be
// written back whole.
#include "core/EditHistory.h"
#include "TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using testing::TempFolder;

class EditHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        original = QByteArray(64, '\x11');
        path = folder.Write(QStringLiteral("rom.sfc"), original);
        ASSERT_TRUE(rom.Open(path));
    }
    QByteArray File() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Writes `bytes` at each offset in one step.
    void Step(std::initializer_list<qint64> offsets, const QByteArray& bytes) {
        const RomStep step(rom);
        for (qint64 offset : offsets)
            ASSERT_TRUE(rom.WriteBytes(offset, bytes));
        ASSERT_TRUE(rom.Flush());
    }

    TempFolder folder;
    QString path;
    QByteArray original;
    RomFile rom;
    int changes = 0;
    EditHistory history{rom,
                        [] {
                            return EditHistory::Place{QStringLiteral("tab"), 7};
                        },
                        [this] { ++changes; }};
};

// Later writes of a step over earlier ones, a step inside another, and writes outside any step.
TEST_F(EditHistoryTest, AStepComesBackWholeAndNestedStepsJoinTheOuterOne) {
    {
        const RomStep outer(rom);
        ASSERT_TRUE(rom.WriteBytes(2, "ab"));
        {
            const RomStep inner(rom);
            ASSERT_TRUE(rom.WriteBytes(3, "XY"));
        }
        EXPECT_FALSE(history.CanUndo());
    }
    ASSERT_TRUE(history.CanUndo());
    const QByteArray stepped = File();
    ASSERT_TRUE(rom.WriteBytes(40, "zz")); // not a step: stays through undo and redo
    QByteArray outside = original;
    outside.replace(40, 2, "zz");

    const std::optional<EditHistory::Place> place = history.Undo();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->tab, QStringLiteral("tab"));
    EXPECT_EQ(place->record, 7);
    EXPECT_TRUE(File() == outside);
    EXPECT_FALSE(history.CanUndo());
    ASSERT_TRUE(history.Redo());
    QByteArray redone = stepped;
    redone.replace(40, 2, "zz");
    EXPECT_TRUE(File() == redone);
    EXPECT_EQ(changes, 3);
}

// The file shortened in place since: the step is refused before any byte is written, so the
// file is left as it was (no gap of zeros grows back) and the step stays.
TEST_F(EditHistoryTest, AStepThatCannotBeWrittenBackWholeLeavesTheFileAsItWas) {
    Step({60, 0}, "ab");
    QFile shorten(path);
    ASSERT_TRUE(shorten.resize(32));
    const QByteArray shortened = File();

    EXPECT_FALSE(history.Undo());
    EXPECT_TRUE(history.ErrorString().contains(QStringLiteral("length changed")))
        << history.ErrorString().toStdString();
    EXPECT_TRUE(File() == shortened);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(EditHistoryTest, ANewStepDropsWhatWasUndoneAndClearForgetsAll) {
    Step({0}, "a");
    Step({1}, "b");
    ASSERT_TRUE(history.Undo());
    Step({2}, "c");
    EXPECT_FALSE(history.CanRedo());
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(File() == original);
    Step({0}, "d");
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Undo());
}

} // namespace
} // namespace mirelle
