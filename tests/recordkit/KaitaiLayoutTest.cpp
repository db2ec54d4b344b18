#include "RecordFixture.h"

#include <KaitaiLayout.h>

#include <gtest/gtest.h>

namespace recordkit_test {
namespace {

TEST(KaitaiLayout, IdentifiersAreKaitaisSnakeCase) {
    const struct {
        const char* text;
        const char* id;
    } cases[] = {
        {"Attribute 1 amount", "attribute_1_amount"},
        {"HP max", "hp_max"},
        {"Items && Class", "items_class"},
        {"  Ölm's Épée ", "olm_s_epee"},               // accents dropped, not the letters
        {"1 / 32 (150% Damage)", "n_1_32_150_damage"}, // an id starts with a letter
        {"items-weapons", "items_weapons"},
        {"", "fallback"},
        {"-- ? --", "fallback"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnakeCase(QString::fromUtf8(c.text), QStringLiteral("fallback")), c.id) << c.text;
    EXPECT_EQ(LayoutFileName(QStringLiteral("/roms/My Game (v1.1).sfc")), "my_game_v1_1.ksy");
}

// A record's entries: its own bytes and one per table apart; an entry a record has none of is
// left out for that record only, and a record that does not lie inside has no row.
TEST(KaitaiLayout, AFieldTableGivesEachRowWhereItsEntriesStart) {
    FieldTableDeclaration table = Monsters();
    Field gold = NumberField(QStringLiteral("Gold"), 1);
    gold.apart = [](const Context&, int number) -> std::optional<qint64> {
        return number == 1 ? std::nullopt : std::optional<qint64>(number);
    };
    table.fields.push_back(gold);
    GameContext context(QByteArray(10, '\0')); // records 0 and 1 only
    const FieldTable fields(table, context);
    Layout layout;
    AddFieldTable(layout, fields, context);

    ASSERT_EQ(layout.tables.size(), 1u);
    const LayoutTable& out = layout.tables[0];
    EXPECT_EQ(out.id, "monsters");
    EXPECT_EQ(out.file, "monsters.csv");
    EXPECT_EQ(out.rowPrefix, "monster");
    ASSERT_EQ(out.entries.size(), 2u);
    EXPECT_EQ(out.entries[0].id + ": " + out.entries[0].doc, "record: the record");
    EXPECT_EQ(out.entries[1].id + ": " + out.entries[1].doc, "gold: the entry of Gold");
    ASSERT_EQ(out.rows.size(), 2u);
    EXPECT_EQ(out.rows[0].number, 0);
    EXPECT_EQ(out.rows[0].row.name, "Monster 0");
    EXPECT_EQ(out.rows[0].row.entries, (std::vector<std::optional<qint64>>{2, 0}));
    EXPECT_EQ(out.rows[1].row.entries, (std::vector<std::optional<qint64>>{6, std::nullopt}));

    QStringList columns;
    for (const LayoutValue& value : out.values)
        columns.append(value.id + ": " + value.column + " @" + QString::number(value.entry));
    EXPECT_EQ(columns, QStringList({"level: Level @0", "colour: Colour (raw) @0",
                                    "seen: Seen (raw) @0", "gold: Gold @1"}));
    EXPECT_EQ(out.values[1].enumName, "colours");
    ASSERT_TRUE(layout.enums.contains("colours"));
    EXPECT_EQ(layout.enums.at("colours").size(), 4u);
}

} // namespace
} // namespace recordkit_test
