/*
 * Runs typed number texts through ByteFromText, UnsignedWordFromText and SignedWordFromText and
 * checks the stored value, or that the text is refused. Each test walks a table of pairs in which
 * std::nullopt stands for a refusal. The tables fix one order of steps for the three functions:
 * the number is rounded first, and the range is checked on the rounded result.
 */
#include "core/NumberText.h"

#include <gtest/gtest.h>

namespace mirelle {
namespace {

TEST(NumberText, ByteFieldsRoundHalvesToEvenAndStayInRange) {
    const struct {
        const char* text;
        // Rounding before the range check shows at the edges: 255.4 becomes 255 and is kept, 255.5
        // goes to the even 256 and is refused, and -0.4 becomes 0.
        std::optional<int> byte;
    } cases[] = {
        {"0", 0},
        {"255", 255},
        {"42", 42},
        {" 12 ", 12},
        {"+7", 7},
        {"2.5", 2},
        {"3.5", 4},
        {"0.5", 0},
        {".5", 0},
        {"254.5", 254},
        {"255.4", 255},
        {"255.5", std::nullopt},
        {"256", std::nullopt},
        {"-1", std::nullopt},
        {"-0.4", 0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1e2", std::nullopt},
        {"0x10", std::nullopt},
        {"1,5", std::nullopt},
        {"12a", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto byte = ByteFromText(QString::fromLatin1(c.text));
        // A refusal would pass for a real 0 through value_or(0) below, so the presence of a value
        // is settled first.
        ASSERT_EQ(byte.has_value(), c.byte.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(byte.value_or(0), c.byte.value_or(0)) << '"' << c.text << '"';
    }
}

TEST(NumberText, UnsignedWordsAboveTheSignedRangeAreStoredAsTwosComplement) {
    const struct {
        const char* text;
        // Accepted numbers run from -32768 to 98303, which is 65535 + 32768. The low 16 bits are
        // kept: 70000 - 65536 = 4464 = 0x1170.
        std::optional<quint16> word;
    } cases[] = {
        {"0", 0},
        {"100", 100},
        {"32767", 0x7FFF},
        {"32768", 0x8000},
        {"65535", 0xFFFF},
        {"70000", 0x1170},
        {"98303", 0x7FFF},
        {"98304", std::nullopt},
        {"-1", 0xFFFF},
        {"-32768", 0x8000},
        {"-32769", std::nullopt},
        {"2.5", 2},
        {"32767.4", 0x7FFF},
        {"32767.5", 0x8000},
        {"-32768.4", 0x8000},
        {"98303.5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto word = UnsignedWordFromText(QString::fromLatin1(c.text));
        ASSERT_EQ(word.has_value(), c.word.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(word.value_or(0), c.word.value_or(0)) << '"' << c.text << '"';
    }
}

TEST(NumberText, SignedWordsStayInTheirRange) {
    const struct {
        const char* text;
        // There is no wrap-around here, so 32768 is refused. -32768.5 rounds to the even -32768
        // and fits, while 32767.5 rounds to 32768 and does not.
        std::optional<quint16> word;
    } cases[] = {
        {"0", 0},
        {"-1", 0xFFFF},
        {"32767", 0x7FFF},
        {"-32768", 0x8000},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
        {"12.5", 12},
        {"13.5", 14},
        {"-32768.5", 0x8000},
        {"32767.5", std::nullopt},
        {"", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto word = SignedWordFromText(QString::fromLatin1(c.text));
        ASSERT_EQ(word.has_value(), c.word.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(word.value_or(0), c.word.value_or(0)) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace mirelle
