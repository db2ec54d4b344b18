/*
 * Runs the built-in conversions both ways without a table around them: a typed text to a stored
 * value or a refusal, and a value back to its text. The typed cases go through Read(), which makes
 * a list field for the conversion and hands over the value the cell holds now. The second test
 * covers values without an entry and the range a number field accepts, which follows from its
 * width, mask and declared limits.
 */
#include "RecordFixture.h"

#include <Conversions.h>

#include <gtest/gtest.h>

namespace recordkit_test {
namespace {

struct TextCase {
    const char* conversion;
    const char* list;
    // The value the cell holds before the text is read. Flags that share a name depend on it:
    // "Odd" given once is taken when one of its two bits is set and refused when none is.
    qint64 stored;
    const char* text;
    qint64 value; // when accepted
    // Empty when the text is accepted. A refused case has 0 as its value, which is not compared.
    const char* refusal;
};

CellValue Read(const GameContext& context, const TextCase& c) {
    Field field = ListField(QStringLiteral("F"), 0, QString::fromLatin1(c.conversion),
                            QString::fromLatin1(c.list));
    // An unknown conversion name gives null and the result is used unchecked, so the cases may
    // name built-in conversions only.
    return BuiltInConversion(field.conversion)
        ->fromText(context, field, QString::fromUtf8(c.text), {0, c.stored});
}

TEST(BuiltInConversions, ReadTextsBackOrSayWhyNot) {
    const GameContext context({});
    // With 0x08 stored, "Odd; Tall" gives Odd once while one of its bits is set, so bit 3 stays
    // and Tall adds bit 1: 0x08 + 0x02 is 0x0A. In the colours a code and a position differ: Blue
    // is code 4 but position 2.
    const TextCase cases[] = {
        {"number", "", 0, "200", 200, ""},
        {"number", "", 0, "2.5", 2, ""},
        {"number", "", 0, "1,000", 0, "\"1,000\" is not a number from 0 to 255"},
        {"number", "", 0, "256", 0, "\"256\" is not a number from 0 to 255"},
        {"code", "colours", 0, "Blue", 4, ""},
        {"code", "colours", 0, "7", 7, ""},
        {"code", "colours", 0, "3", 0, "\"3\" is not a colour"},
        {"code", "colours", 0, "Green", 0,
         "\"Green\" names 2 entries of the list; give the number of the one meant"},
        {"code", "nolist", 0, "Blue", 0, "\"Blue\" is not an entry of its list"},
        {"position", "colours", 0, "Blue", 2, ""},
        {"position", "colours", 0, "3", 3, ""},
        {"position", "colours", 0, "4", 0, "\"4\" is not a colour"},
        {"option", "colours", 0, "Red", 1, ""},
        {"option", "colours", 0, "1", 0, "\"1\" is not a colour"},
        {"flags", "bits", 0, "Fast; Tall", 3, ""},
        {"flags", "bits", 0, "", 0, ""},
        {"flags", "bits", 0, "200", 200, ""},
        {"flags", "bits", 0, "300", 0, "\"300\" is not a number from 0 to 255"},
        {"flags", "bits", 0, "Fast; Slow", 0, "\"Slow\" is not one of the flags of the list"},
        // "Odd" is bits 2 and 3: given as often as they are set, they keep their state.
        {"flags", "bits", 0x08, "Odd; Tall", 0x0A, ""},
        {"flags", "bits", 0x0C, "Odd; Odd", 0x0C, ""},
        {"flags", "bits", 0x00, "Odd", 0,
         "\"Odd\" names 2 flags; give the whole byte as a number to change which of them are "
         "set"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.conversion) + " " + c.text);
        const CellValue read = Read(context, c);
        EXPECT_EQ(read.refusal, QString::fromUtf8(c.refusal));
        if (read.refusal.isEmpty()) {
            EXPECT_EQ(read.value, c.value);
        }
    }
}

TEST(BuiltInConversions, TextsAndWhatTheyAccept) {
    const GameContext context({});
    const Field colour =
        ListField(QStringLiteral("C"), 0, QStringLiteral("code"), QStringLiteral("colours"));
    const Field bits =
        ListField(QStringLiteral("B"), 0, QStringLiteral("flags"), QStringLiteral("bits"));
    const Field position =
        ListField(QStringLiteral("P"), 0, QStringLiteral("position"), QStringLiteral("colours"));
    const auto text = [&](const Field& field, qint64 value) {
        return BuiltInConversion(field.conversion)->text(context, field, value);
    };
    // The first entry with the code; nothing for a code without one.
    EXPECT_EQ(text(colour, 2), QStringLiteral("Green"));
    EXPECT_EQ(text(colour, 3), QString());
    EXPECT_EQ(text(position, 3), QStringLiteral("Green"));
    EXPECT_EQ(text(position, 9), QString());
    // A set bit without an entry shows as an empty name.
    EXPECT_EQ(text(bits, 0x13), QStringLiteral("Fast; Tall; "));

    Field level = NumberField(QStringLiteral("L"), 0, 2);
    level.place.isSigned = true;
    // The highest value is the second number less the third: 500 - 1 is 499.
    level.accepts = {-100, 500, 1};
    EXPECT_EQ(NumberAccepts(context, level), QStringLiteral("-100 to 499"));
    level.written = false;
    EXPECT_EQ(NumberAccepts(context, level), QStringLiteral("shown only"));
    Field wide = NumberField(QStringLiteral("W"), 0, 4);
    EXPECT_EQ(NumberAccepts(context, wide), QStringLiteral("0 to 4294967295"));
    // Eight bits are set in the mask, so the value, moved down to bit 0, ends at 255 whatever the
    // four bytes could hold.
    wide.place.mask = 0x0FF0;
    EXPECT_EQ(NumberAccepts(context, wide), QStringLiteral("0 to 255"));
    // A text place, however long, holds no number.
    Field title = NumberField(QStringLiteral("T"), 0, 21);
    title.place.isText = true;
    EXPECT_EQ(LowestValue(title), 0);
    EXPECT_EQ(HighestValue(title), 0);
    EXPECT_EQ(BuiltInConversion(QStringLiteral("nonesuch")), nullptr);
}

} // namespace
} // namespace recordkit_test
