/*
 * Checks the text table entry by entry for all 256 byte values, then through DecodeText on whole
 * byte strings and ReadText on a file opened as a ROM. Bytes without an entry decode to nothing,
 * so a text can be shorter than its bytes.
 */
#include "core/TextTable.h"
#include "TestFiles.h"
#include "core/RomFile.h"

#include <gtest/gtest.h>

namespace mirelle {
namespace {

// Takes ints so that codes above 0x7F need no cast at each use.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values)
        bytes.append(static_cast<char>(v));
    return bytes;
}

TEST(TextTable, EveryByteValueHasItsEntry) {
    const TextTable& table = BuildTextTable();
    for (int byte = 0; byte < 256; ++byte) {
        // Stays empty for bytes outside the cases below. Both letter ranges hold 26 codes: 0xA0 +
        // 25 is 0xB9 for Z, 0xBA + 25 is 0xD3 for z.
        QString expected;
        if (byte >= 0xA0 && byte <= 0xB9)
            expected = QChar(u'A' + (byte - 0xA0));
        else if (byte >= 0xBA && byte <= 0xD3)
            expected = QChar(u'a' + (byte - 0xBA));
        else if (byte == 0xE2)
            expected = QStringLiteral("'");
        else if (byte == 0xEF)
            expected = QStringLiteral(" ");
        EXPECT_EQ(table[byte], expected) << "byte " << byte;
    }
}

TEST(TextTable, DecodesNamesByteByByteWithoutTrimming) {
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // In the first case 0xC8 - 0xBA is 14, which gives o.
    const Case cases[] = {
        {Bytes({0xA0, 0xC8, 0xC9}), QStringLiteral("Aop")},
        {Bytes({0xB2, 0xBD, 0xE2, 0xEF, 0xB3}), QStringLiteral("Sd' T")},
        // An icon code in front adds nothing.
        {Bytes({0x20, 0xA1, 0xCB, 0xC8, 0xC7, 0xD3, 0xBE, 0xEF, 0xAF, 0xC2, 0xBC}),
         QStringLiteral("Bronze Pic")},
        {QByteArray(11, '\xEF'), QString(11, u' ')},
        {QByteArray(11, '\xFF'), QString()},
        // Digits and punctuation of other codes have no entry.
        {Bytes({0xEF, 0x30, 0xA0, 0xD4, 0xE1, 0xE3, 0xEE, 0xF0, 0x9F, 0xEF}),
         QStringLiteral(" A ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeText(c.bytes), c.text) << c.bytes.toHex().constData();
}

TEST(TextTable, ReadTextDecodesTheBytesAtTheOffset) {
    testing::TempFolder folder;
    QByteArray content(32, '\x00');
    content.replace(20, 5, Bytes({0xB2, 0xBD, 0xE2, 0xEF, 0xB3}));
    RomFile rom;
    ASSERT_TRUE(rom.Open(folder.Write(QStringLiteral("names.sfc"), content)));
    EXPECT_EQ(ReadText(rom, 20, 5), QStringLiteral("Sd' T"));
    // Offset 19 holds a zero byte, which has no entry, so three bytes give two letters.
    EXPECT_EQ(ReadText(rom, 19, 3), QStringLiteral("Sd"));
}

} // namespace
} // namespace mirelle
