// --merge on image files: two hacks of the fixture image that change disjoint fields, names and
// bytes merge into the image that making both hacks' edits one after the other gives; fields
// both changed differently are listed and nothing is written, unless --prefer settles them.
#include "core/RomMerge.h"

#include "core/OpenSave.h"
#include "core/PatchFiles.h"
#include "core/TableExport.h"

#include "FixtureImage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

namespace halvard {
namespace {

// A cell of the export to type, by its row below the columns: what a hack does to its tables.
struct CellEdit {
    const char* table;
    int row;
    const char* column;
    const char* text;
};

// A stat block added behind the block of row `after` (of the same character), as a
// stat-blocks.csv that lists every block adds it: a copy of that row with its HP base.
struct AddedBlock {
    int after;
    const char* hpBase;
};

// A slot added to a store's end with `item` in it, taken from the reserve store (the last row)
// as the Shops window takes it.
struct AddedSlot {
    int store;
    const char* item;
};

struct Hack {
    std::vector<CellEdit> cells;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> bytes; // outside every table
    std::vector<AddedBlock> blocks = {};
    std::vector<AddedSlot> storeSlots = {};
};

void AddBlock(ExportTable& blocks, const AddedBlock& added) {
    std::vector<QStringList>& rows = blocks.rows;
    const QStringList& columns = rows[0];
    QStringList row = rows[static_cast<std::size_t>(added.after) + 1];
    QString& name = row[1];
    name =
        name.left(name.lastIndexOf(u' ') + 1) + QString::number(name.section(u' ', -1).toInt() + 1);
    row[columns.indexOf(QStringLiteral("HP base"))] = QLatin1String(added.hpBase);
    rows.insert(rows.begin() + added.after + 2, row);
    for (std::size_t r = 1; r < rows.size(); ++r)
        rows[r][0] = QString::number(r - 1);
}

// Makes the hack's edits on the open image: its cells through the table import, then its bytes.
void AddSlot(ExportTable& shops, const AddedSlot& added) {
    const QStringList& columns = shops.rows[0];
    const auto count = columns.indexOf(QStringLiteral("Slots"));
    const auto items = columns.indexOf(QStringLiteral("Items"));
    QStringList& store = shops.rows[static_cast<std::size_t>(added.store) + 1];
    store[count] = QString::number(store[count].toInt() + 1);
    store[items] += QStringLiteral("; ") + QLatin1String(added.item);
    QStringList& reserve = shops.rows.back();
    reserve[count] = QString::number(reserve[count].toInt() - 1);
    reserve[items] = reserve[items].section(QStringLiteral("; "), 0, -2);
}

void Make(EditorState& state, const Hack& hack) {
    std::vector<ExportTable> tables = ExportTables(state);
    for (const CellEdit& edit : hack.cells) {
        const auto table =
            std::find_if(tables.begin(), tables.end(), [&edit](const ExportTable& t) {
                return t.fileName == QLatin1String(edit.table) + QStringLiteral(".csv");
            });
        ASSERT_NE(table, tables.end()) << edit.table;
        const qsizetype column = table->rows[0].indexOf(QLatin1String(edit.column));
        ASSERT_GE(column, 0) << edit.column;
        table->rows[static_cast<std::size_t>(edit.row) + 1][column] = QString::fromUtf8(edit.text);
    }
    for (ExportTable& table : tables) {
        for (const AddedBlock& block : hack.blocks) {
            if (table.fileName == kStatBlocksFileName)
                AddBlock(table, block);
        }
        for (const AddedSlot& slot : hack.storeSlots) {
            if (table.fileName == kShopsFileName)
                AddSlot(table, slot);
        }
    }
    const ImportOutcome imported = ImportTables(state, tablefiles::TableFileSource(tables));
    ASSERT_TRUE(imported.ok) << imported.message.toStdString();
    for (const auto& [offset, value] : hack.bytes)
        WriteImage(state.image, offset, std::vector<std::uint8_t>{value});
}

class MergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(fixture::WriteImageFile(fixture::BuildImage(), path("base.bin")));
        ASSERT_TRUE(OpenRom(base, path("base.bin")));
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // The base image with the hacks' edits made one after the other, as "Save Rom" writes it.
    RomImage Edited(std::initializer_list<const Hack*> hacks) {
        EditorState state = base;
        for (const Hack* hack : hacks)
            Make(state, *hack);
        return ImageToSave(state);
    }
    void WriteHacks(const Hack& mine, const Hack& theirs) {
        ASSERT_TRUE(fixture::WriteImageFile(Edited({&mine}), path("mine.bin")));
        ASSERT_TRUE(fixture::WriteImageFile(Edited({&theirs}), path("theirs.bin")));
    }
    MergeOutcome MergeInto(const char* out, const QString& prefer = {}) {
        return MergeRomFiles(fixture::MakeState(),
                             {path("base.bin"), path("mine.bin"), path("theirs.bin"), path(out)},
                             prefer);
    }
    void ExpectFile(const char* name, const RomImage& expected) {
        const QByteArray bytes = fixture::ReadFile(path(name));
        const RomImage written(bytes.begin(), bytes.end());
        EXPECT_TRUE(written == expected) << fixture::Differing(written, expected);
    }

    QTemporaryDir dir;
    EditorState base = fixture::MakeState();
};

// Fields of one record, a rename, a stat block's spells, a store's items, the same change on
// both sides and bytes outside every table.
TEST_F(MergeTest, DisjointHacksMergeIntoBothSetsOfEditsMadeOneAfterTheOther) {
    const Hack mine{{{"items", 0, "Value", "11"},
                     {"stat-blocks", 1, "HP base", "5"},
                     {"promotions", 0, "To", "Paladin"},
                     {"monsters", 0, "Gold", "7"}},
                    {{0x1F0000, 0x12}}};
    const Hack theirs{{{"items", 1, "Value", "25"},
                       {"items", 0, "Max range", "2"},
                       {"names", 2, "Name", "Oak Staff"},
                       {"stat-blocks", 2, "Spells", "3: Gust; 8: Mend"},
                       {"shops", 1, "Items",
                        "Moon Blade; Steel Spear; Glass Spear; Bronze Axe; Silver Axe; Iron Blade"},
                       {"monsters", 0, "Gold", "7"}},
                      {{0x1F0010, 0x34}}};
    WriteHacks(mine, theirs);

    const MergeOutcome merged = MergeInto("out.bin");
    ASSERT_TRUE(merged.ok) << merged.message.toStdString();
    EXPECT_TRUE(merged.conflicts.isEmpty());
    ExpectFile("out.bin", Edited({&mine, &theirs}));
    EXPECT_NE(Edited({&mine, &theirs}), Edited({&mine})) << "THEIRS changed something";
}

// Blocks are matched by their character and their place among its blocks: a block THEIRS added
// (with its spells) comes in behind its character's blocks, and THEIRS' edit of a block behind
// it, which the new block moved, lands on that block, beside MINE's edit of it. A slot THEIRS
// added to a store comes in too, taken from the reserve store.
TEST_F(MergeTest, BlocksAndSlotsTheirsAddedComeInAndTheBlocksBehindKeepTheirIdentity) {
    const Hack mine{{{"stat-blocks", 5, "HP base", "5"},
                     {"shops", 1, "Items",
                      "Iron Blade; Steel Spear; Glass Spear; Bronze Axe; Silver Axe; Storm Axe"}},
                    {}};
    const Hack theirs{{{"stat-blocks", 5, "ATK base", "77"}}, {}, {{1, "9"}}, {{0, "Iron Blade"}}};
    WriteHacks(mine, theirs);

    const MergeOutcome merged = MergeInto("out.bin");
    ASSERT_TRUE(merged.ok) << merged.message.toStdString();
    EXPECT_TRUE(merged.message.endsWith(QStringLiteral("5 cells and 1 row taken from THEIRS.")))
        << merged.message.toStdString();
    ExpectFile("out.bin", Edited({&mine, &theirs}));
}

TEST_F(MergeTest, FieldsBothChangedDifferentlyAreListedAndNothingIsWrittenUnlessPreferred) {
    const Hack mine{{{"items", 0, "Value", "11"},
                     {"names", 2, "Name", "Oak Staff"},
                     {"monsters", 0, "Gold", "7"}},
                    {{0x1F0000, 0x12}}};
    const Hack theirs{{{"items", 0, "Value", "12"},
                       {"names", 2, "Name", "Elm Staff"},
                       {"monsters", 0, "Gold", "7"},
                       {"items", 1, "Value", "25"}},
                      {{0x1F0000, 0x34}}};
    WriteHacks(mine, theirs);

    const MergeOutcome refused = MergeInto("out.bin");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.conflicts.toStdString(),
              "Table,Record,Name,Field,Base,Mine,Theirs\r\n"
              "items,0,Bronze Blade,Value,10,11,12\r\n"
              "names,2,Oak Staff,Name,Steel Blade,Oak Staff,Elm Staff\r\n"
              "other bytes,0x1F0000-0x1F0000,1,,00,12,34\r\n");
    EXPECT_EQ(refused.message,
              QStringLiteral("3 values both hacks changed, each in its own way (listed on "
                             "standard output). Nothing was written; settle them with --prefer "
                             "mine or --prefer theirs."));
    EXPECT_FALSE(QFile::exists(path("out.bin")));

    const Hack theirsUnsettled{{{"items", 1, "Value", "25"}}, {}};
    const struct Case {
        const char* prefer;
        RomImage expected;
    } cases[] = {{"theirs", Edited({&mine, &theirs})}, {"mine", Edited({&mine, &theirsUnsettled})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefer);
        const MergeOutcome settled = MergeInto("out.bin", QLatin1String(c.prefer));
        ASSERT_TRUE(settled.ok) << settled.message.toStdString();
        ExpectFile("out.bin", c.expected);
    }
}

TEST_F(MergeTest, RefusedMergesWriteNothing) {
    WriteHacks({{{"items", 0, "Value", "11"}}, {}}, {{{"items", 1, "Value", "25"}}, {}});
    const struct Case {
        const char* what;
        QStringList files;
        QString prefer;
        QString message;
    } cases[] = {
        {"OUT is MINE",
         {path("base.bin"), path("mine.bin"), path("theirs.bin"), path("mine.bin")},
         {},
         QStringLiteral("The merged image may not replace MINE \"%1\": choose another file.\n"
                        "Nothing was written.")
             .arg(QDir::toNativeSeparators(path("mine.bin")))},
        {"an unknown preference",
         {path("base.bin"), path("mine.bin"), path("theirs.bin"), path("out.bin")},
         QStringLiteral("both"),
         QStringLiteral("--prefer takes \"mine\" or \"theirs\", not \"both\".\nNothing was "
                        "written.")},
        {"BASE missing",
         {path("none.bin"), path("mine.bin"), path("theirs.bin"), path("out.bin")},
         {},
         {}},
    };
    const QByteArray mineBytes = fixture::ReadFile(path("mine.bin"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MergeOutcome outcome = MergeRomFiles(fixture::MakeState(), c.files, c.prefer);
        EXPECT_FALSE(outcome.ok);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(outcome.message, c.message);
        }
        EXPECT_TRUE(outcome.message.endsWith(QStringLiteral("Nothing was written.")))
            << outcome.message.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.bin")));
        EXPECT_EQ(fixture::ReadFile(path("mine.bin")), mineBytes);
    }
}

} // namespace
} // namespace halvard
