// The typed-number rule: which texts are numbers, what they say, how a fraction rounds and what
// the range takes, whatever the system's locale.
#include <NumberText.h>

#include "TypedNumbers.h"

#include <gtest/gtest.h>

#include <optional>

namespace recordkit {
namespace {

TEST(TypedNumberRule, TextsThatAreNumbersAndTextsThatAreNot) {
    const struct Case {
        const char* text;
        std::optional<double> number; // nothing: not a number
    } cases[] = {
        {"7", 7},
        {" 7 ", 7},
        {"\t12\n", 12},
        {"+3", 3},
        {"-0", 0},
        {"-42", -42},
        {"2.5", 2.5},
        {"2.", 2},
        {".5", 0.5},
        {"007", 7},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {".", std::nullopt},
        {"+", std::nullopt},
        {"2,5", std::nullopt},   // no decimal comma
        {"1,000", std::nullopt}, // no grouping
        {"1 000", std::nullopt}, // nor with a space
        {"1.000.000", std::nullopt},
        {"1e2", std::nullopt},  // no exponent
        {"0x1F", std::nullopt}, // no hexadecimal
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1-", std::nullopt},
        {"12a", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"\u0663", std::nullopt}, // a digit of another script
    };
    for (const QLocale& locale : testing_common::LocalesToTry()) {
        const testing_common::DefaultLocale shown(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(locale.name().toStdString() + " \"" + c.text + "\"");
            EXPECT_EQ(ParseDecimal(QString::fromUtf8(c.text)), c.number);
        }
    }
}

TEST(TypedNumberRule, WholeNumbersRoundHalvesToEvenAndKeepToTheRange) {
    const struct Case {
        const char* text;
        qint64 minimum;
        qint64 maximum;
        std::optional<qint64> value;
    } cases[] = {
        {"2.5", 0, 255, 2},
        {"3.5", 0, 255, 4},
        {".5", 0, 255, 0},
        {"2.4999", 0, 255, 2},
        {"2.51", 0, 255, 3},
        {"-0", 0, 255, 0},
        {"-0.4", 0, 255, 0}, // rounds to 0 first, then is in the range
        {"-0.6", 0, 255, std::nullopt},
        {"255.4", 0, 255, 255},
        {"255.5", 0, 255, std::nullopt}, // 256
        {"254.5", 0, 255, 254},
        {"-32768", -32768, 32767, -32768},
        {"-32768.5", -32768, 32767, -32768},
        {"-32769", -32768, 32767, std::nullopt},
        // Far outside any range: refused, not wrapped into it.
        {"18446744073709551616", 0, 255, std::nullopt},
        {"1e2", 0, 255, std::nullopt},
        {"2,5", 0, 255, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.minimum) + " to " +
                     std::to_string(c.maximum));
        EXPECT_EQ(WholeNumberIn(QString::fromLatin1(c.text), c.minimum, c.maximum), c.value);
    }
}

} // namespace
} // namespace recordkit
