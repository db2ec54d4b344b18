/*
 * Checks the conversion of form texts and list choices into the values a ROM stores. One converter
 * takes several fields in a row and remembers the first failure, so a caller can convert a whole
 * form, then ask once whether it may save and which message to show.
 */
#include "forms/FieldConversion.h"

#include <gtest/gtest.h>

#include <functional>

namespace mirelle {
namespace {

TEST(FieldConversion, TheFirstFieldThatFailsIsReportedAndTheRestIsKept) {
    FieldConversion convert;
    EXPECT_EQ(convert.Byte(QStringLiteral("3.5"), QStringLiteral("Attack")), 4);
    // Values past 65535 wrap: 70000 - 65536 is 4464, or 0x1170.
    EXPECT_EQ(convert.UnsignedWord(QStringLiteral("70000"), QStringLiteral("Price")), 0x1170);
    EXPECT_EQ(convert.SignedWord(QStringLiteral("-32768"), QStringLiteral("HP")), 0x8000);
    // The list index is added to the given base: 10 + 31 is 41. Index 10 is the last of the 11
    // weapon entries.
    EXPECT_EQ(convert.Icon(10, 31, ItemKind::Weapon, QStringLiteral("Item Icon")), 41);
    EXPECT_EQ(convert.Selection(255, QStringLiteral("Status Inflicted")), 255);
    // With nothing selected (-1) the second argument comes back, so a stored value without an
    // entry survives; a real choice, as in the next line, replaces it.
    EXPECT_EQ(convert.Choice(-1, 250, QStringLiteral("Weapon")), 250);
    EXPECT_EQ(convert.Choice(3, 250, QStringLiteral("Weapon")), 3);
    EXPECT_EQ(convert.FixedText(QStringLiteral("ABC \u00E9"), 21, QStringLiteral("Name")),
              QByteArray("ABC \xE9"));
    EXPECT_FALSE(convert.Failed());

    // Both calls fail, and the message must name the earlier one.
    convert.Selection(256, QStringLiteral("Status Inflicted"));
    convert.Byte(QStringLiteral("abc"), QStringLiteral("Attack"));
    ASSERT_TRUE(convert.Failed());
    EXPECT_EQ(convert.Message(), QStringLiteral("\"Status Inflicted\" accepts one of the entries 0 "
                                                "to 255. Nothing was saved."));

    const struct {
        std::function<void(FieldConversion&)> convert;
        const char* message;
    } failures[] = {
        {[](FieldConversion& c) { c.Byte(QStringLiteral("256"), QStringLiteral("Defense")); },
         "\"Defense\" accepts a number from 0 to 255. Nothing was saved."},
        {[](FieldConversion& c) { c.UnsignedWord(QStringLiteral("98304"), QStringLiteral("Gil")); },
         "\"Gil\" accepts a number from -32768 to 98303. Nothing was saved."},
        {[](FieldConversion& c) { c.SignedWord(QStringLiteral("32768"), QStringLiteral("HP")); },
         "\"HP\" accepts a number from -32768 to 32767. Nothing was saved."},
        {[](FieldConversion& c) { c.Icon(-1, 31, ItemKind::Weapon, QStringLiteral("Item Icon")); },
         "\"Item Icon\" accepts one of its 11 entries. Nothing was saved."},
        {[](FieldConversion& c) { c.FixedText(QString(22, u'A'), 21, QStringLiteral("Name")); },
         "\"Name\" accepts at most 21 characters of the Latin-1 set. Nothing was saved."},
        {[](FieldConversion& c) {
             // U+0100 is the first character past Latin-1, so a single one fails despite the short
             // length.
             c.FixedText(QStringLiteral("\u0100"), 21, QStringLiteral("Name"));
         },
         "\"Name\" accepts at most 21 characters of the Latin-1 set. Nothing was saved."},
    };
    // A fresh converter for every case, since the first failure would otherwise hide the later
    // ones.
    for (const auto& f : failures) {
        FieldConversion c;
        f.convert(c);
        EXPECT_EQ(c.Message(), QString::fromLatin1(f.message));
    }
}

} // namespace
} // namespace mirelle
