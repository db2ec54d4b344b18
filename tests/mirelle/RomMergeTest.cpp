// --merge on ROM files: two hacks of the fixture ROM that change disjoint fields and bytes merge
// into the ROM that making both hacks' edits one after the other gives, written to a new file;
// fields both changed differently are listed and nothing is written, unless --prefer settles
// them.
#include "core/RomMerge.h"

#include "SfcRomBuilder.h"
#include "TestFiles.h"
#include "core/FieldTables.h"
#include "core/RomFile.h"
#include "core/TableExport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <initializer_list>

namespace mirelle {
namespace {

// A cell of the export to type, by its row below the columns: what a hack does to its tables.
struct CellEdit {
    // The export's file name without ".csv", which Make adds.
    const char* table;
    int row;
    const char* column;
    // Typed as in the CSV, so a field that shows a name takes the name, as "Item dropped" takes
    // "Moss Tonic".
    const char* text;
};

// Cells go through the import plan and bytes are poked directly, so a hack can change both the
// fields and the space outside them. Either list may be empty.
struct Hack {
    std::vector<CellEdit> cells;
    std::vector<std::pair<qint64, quint8>> bytes; // outside every table
};

// The hack's edits made on `rom`: its cells as the table import writes them, then its bytes.
void Make(QByteArray& rom, const Hack& hack) {
    RomFile file;
    // A RomFile opened on bytes refuses writes, so it serves to read the tables, and the changes
    // are put into `rom` further down.
    file.OpenBytes(rom);
    std::vector<tablefiles::ExportTable> tables = ExportTables(file);
    for (const CellEdit& edit : hack.cells) {
        const auto table = std::find_if(tables.begin(), tables.end(), [&edit](const auto& t) {
            return t.fileName == QLatin1String(edit.table) + QStringLiteral(".csv");
        });
        // A misspelled table or column fails here instead of leaving the edit out unnoticed.
        // ASSERT returns from Make alone, and the test is marked as failed.
        ASSERT_NE(table, tables.end()) << edit.table;
        const qsizetype column = table->rows[0].indexOf(QLatin1String(edit.column));
        ASSERT_GE(column, 0) << edit.column;
        // The + 1 steps over the column names in rows[0]: row 0 of an edit is rows[1].
        table->rows[static_cast<std::size_t>(edit.row) + 1][column] = QString::fromUtf8(edit.text);
    }
    const RomTables opened(file);
    // One plan is made after all cells are typed, so a refused cell stops the hack before any byte
    // of `rom` changes.
    const recordkit::ImportPlan plan =
        recordkit::PlanImport(tablefiles::TableFileSource(tables), opened.tableList());
    ASSERT_FALSE(plan.refused()) << plan.refusal().toStdString();
    // Each write replaces as many bytes as it brings, so the ROM keeps its length and the offsets
    // of later writes stay right.
    for (const recordkit::Write& write : plan.writes)
        rom.replace(write.offset, write.bytes.size(), write.bytes);
    for (const auto& [offset, value] : hack.bytes)
        fixtures::PokeByte(rom, offset, value);
}

class RomMergeTest : public ::testing::Test {
protected:
    // Hacks are made in the order given, each on the result of the one before. Where two set the
    // same cell or byte, the later one wins.
    QByteArray Edited(std::initializer_list<const Hack*> hacks) const {
        QByteArray rom = base;
        for (const Hack* hack : hacks)
            Make(rom, *hack);
        return rom;
    }
    // Both hacks start from the same base, so neither file holds any of the other's edits.
    void WriteHacks(const Hack& mine, const Hack& theirs) const {
        ASSERT_TRUE(fixtures::WriteFile(path("base.sfc"), base));
        ASSERT_TRUE(fixtures::WriteFile(path("mine.sfc"), Edited({&mine})));
        ASSERT_TRUE(fixtures::WriteFile(path("theirs.sfc"), Edited({&theirs})));
    }
    QString path(const char* name) const { return folder.Path(QLatin1String(name)); }
    // The paths go in the order base, mine, theirs, output. With `prefer` left empty, conflicts
    // are refused.
    MergeOutcome MergeInto(const char* out, const QString& prefer = {}) const {
        return MergeRomFiles({path("base.sfc"), path("mine.sfc"), path("theirs.sfc"), path(out)},
                             prefer);
    }

    testing::TempFolder folder;
    const QByteArray base = fixtures::BuildSfcRom();
};

TEST_F(RomMergeTest, DisjointHacksMergeIntoANewFileWithBothSetsOfEdits) {
    // HP here and Level in the other hack belong to the same enemy, so merging has to work by
    // field and not by record. Both hacks set the weapon's Price to 55, which is agreement and no
    // conflict.
    const Hack mine{{{"enemies", 0, "HP", "31"},
                     {"characters", 0, "Power", "7"},
                     {"items-weapons", 0, "Price", "55"}},
                    {{0x100000, 0x12}}};
    const Hack theirs{{{"enemies", 0, "Level", "3"},
                       {"enemies", 1, "Item dropped", "Moss Tonic"},
                       {"items-weapons", 0, "Price", "55"},
                       {"items-normal", 0, "Price", "95"}},
                      {{0x100010, 0x34}}};
    WriteHacks(mine, theirs);
    const QByteArray mineBytes = fixtures::ReadFile(path("mine.sfc"));

    const MergeOutcome merged = MergeInto("out.sfc");
    ASSERT_TRUE(merged.ok) << merged.message.toStdString();
    EXPECT_EQ(fixtures::ReadFile(path("out.sfc")), Edited({&mine, &theirs}));
    // Without this, the check above could pass on a merge that ignored the second hack.
    EXPECT_NE(Edited({&mine, &theirs}), Edited({&mine})) << "THEIRS changed something";
    EXPECT_EQ(fixtures::ReadFile(path("mine.sfc")), mineBytes) << "MINE is only read";
}

TEST_F(RomMergeTest, FieldsBothChangedDifferentlyAreListedAndNothingIsWrittenUnlessPreferred) {
    const Hack mine{{{"enemies", 0, "HP", "31"}, {"characters", 0, "Power", "7"}},
                    {{0x100000, 0x12}}};
    // HP goes from 30 to 31 in one hack and to 32 in the other, and byte 0x100000 to 0x12 and
    // 0x34: two conflicts. The equal Power and the Price changed on one side must stay out of the
    // list.
    const Hack theirs{{{"enemies", 0, "HP", "32"},
                       {"characters", 0, "Power", "7"},
                       {"items-normal", 0, "Price", "95"}},
                      {{0x100000, 0x34}}};
    WriteHacks(mine, theirs);

    const MergeOutcome refused = MergeInto("out.sfc");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.conflicts.toStdString(),
              "Table,Record,Name,Field,Base,Mine,Theirs\r\n"
              "enemies,0,Mossling,HP,30,31,32\r\n"
              "other bytes,0x100000-0x100000,1,," +
                  QByteArray(1, base[0x100000]).toHex().toUpper().toStdString() + ",12,34\r\n");
    EXPECT_FALSE(QFile::exists(path("out.sfc")));

    // The second hack without its disputed edits. Preferring "mine" settles the conflicts alone,
    // so the Price of 95 must still arrive.
    const Hack theirsUnsettled{{{"items-normal", 0, "Price", "95"}}, {}};
    const struct Case {
        const char* prefer;
        // For "theirs" the second hack is made last, so its HP and byte replace the first one's,
        // just as the preference should settle them.
        QByteArray expected;
    } cases[] = {{"theirs", Edited({&mine, &theirs})}, {"mine", Edited({&mine, &theirsUnsettled})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefer);
        // Both cases write to out.sfc, so the second also shows that an output left by an earlier
        // merge is replaced.
        const MergeOutcome settled = MergeInto("out.sfc", QLatin1String(c.prefer));
        ASSERT_TRUE(settled.ok) << settled.message.toStdString();
        EXPECT_EQ(fixtures::ReadFile(path("out.sfc")), c.expected);
    }
}

TEST_F(RomMergeTest, AnOutputThatIsAnInputIsRefused) {
    // The hacks change different enemies and would merge without conflict, so the refusal can come
    // from the output path alone.
    WriteHacks({{{"enemies", 0, "HP", "31"}}, {}}, {{{"enemies", 1, "HP", "71"}}, {}});
    const QByteArray mineBytes = fixtures::ReadFile(path("mine.sfc"));
    for (const char* input : {"base.sfc", "mine.sfc", "theirs.sfc"}) {
        SCOPED_TRACE(input);
        const MergeOutcome outcome = MergeInto(input);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("The merged ROM may not replace")))
            << outcome.message.toStdString();
    }
    EXPECT_EQ(fixtures::ReadFile(path("mine.sfc")), mineBytes);
}

} // namespace
} // namespace mirelle
