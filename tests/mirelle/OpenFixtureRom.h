#pragma once
// The record readers' and writers' tests share this: the fixture image in a temporary file,
// open as the ROM, and the bytes a write changed in it.

#include "SfcRomBuilder.h"
#include "TestFiles.h"
#include "core/RomFile.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

namespace mirelle::testing {

class OpenFixtureRom : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }

    // A fresh copy of the image, so that each case starts from the image as built.
    void Reset() {
        rom.Close();
        static const QByteArray image = fixtures::BuildSfcRom();
        original = image;
        path = folder.Write(QStringLiteral("rom.sfc"), original);
        ASSERT_TRUE(rom.Open(path));
    }

    // Offsets whose bytes differ from the image as built, over the whole file.
    std::set<qint64> ChangedOffsets() {
        EXPECT_TRUE(rom.Flush());
        const QByteArray now = fixtures::ReadFile(path);
        std::set<qint64> changed;
        for (qint64 n = 0; n < now.size(); ++n)
            if (now[n] != original[n])
                changed.insert(n);
        return changed;
    }

    void Poke(qint64 offset, const QByteArray& bytes) {
        ASSERT_TRUE(rom.WriteBytes(offset, bytes));
        ASSERT_TRUE(rom.Flush());
    }

    TempFolder folder;
    QByteArray original;
    QString path;
    RomFile rom;
};

// The offsets `base` + each of `offsets`.
inline std::set<qint64> Span(qint64 base, std::initializer_list<int> offsets) {
    std::set<qint64> all;
    for (int offset : offsets)
        all.insert(base + offset);
    return all;
}

} // namespace mirelle::testing
