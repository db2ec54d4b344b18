// The grid's model over a small table in memory: what each cell shows, which cells are edited,
// how a column sorts, and that a store or a refresh shows the bytes as they are now.

#include "SampleTable.h"

#include <TableModel.h>

#include <QSignalSpy>
#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

namespace {

using namespace sample;
using recordkit::TableModel;

const std::vector<Record> kRecords = {
    {"Ash", 5, 0, 0}, {"bell", 40, 1, 1}, {"Cora", 9, 1, 2}, {"Dune", 12, 2, 7}, {"elm", 3, 2, 0},
};

struct ModelTest : ::testing::Test {
    recordkit::MemorySource bytes{SampleBytes(kRecords)};
    SampleTable table{QStringLiteral("items"), bytes, 5};
    SampleStore store;
    TableModel model{[this](recordkit::Table& t, int row, int column, const QString& text) {
        return store(t, row, column, text);
    }};

    void SetUp() override { model.setTable(&table); }

    QString Text(int row, int column) { return model.index(row, column).data().toString(); }
    QStringList Headings() {
        QStringList headings;
        for (int c = 0; c < model.columnCount(); ++c)
            headings.append(model.headerData(c, Qt::Horizontal).toString());
        return headings;
    }
};

TEST_F(ModelTest, CellsShowTheExportTextWithTheirFieldOffsetAndBytes) {
    // Without the raw columns, model column 4 is the table's marks.
    EXPECT_EQ(Headings(), (QStringList{"Number", "Name", "Level", "Kind", "Marks"}));
    ASSERT_EQ(model.rowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        QStringList shown;
        for (int c = 0; c < model.columnCount(); ++c)
            shown.append(Text(r, c));
        QStringList expected = table.row(r);
        expected.removeAt(KindRaw);
        EXPECT_EQ(shown, expected) << r;
    }
    EXPECT_EQ(Text(3, 4), "Fire; Ice; Wind");

    const struct {
        int row, column;
        const char* tip;
    } tips[] = {
        {0, 0, "Number"}, // no bytes of its own
        {2, 1, "Name: 0x000023, bytes 43 6F 72 61"},
        {2, 2, "Level: 0x000020, bytes 09"},
        {4, 3, "Kind: 0x000031, bytes 33"},
        {3, 4, "Marks: 0x00002A, bytes 07"},
    };
    for (const auto& tip : tips)
        EXPECT_EQ(model.index(tip.row, tip.column).data(Qt::ToolTipRole).toString(), tip.tip)
            << tip.row << "," << tip.column;

    model.setRawShown(true);
    EXPECT_EQ(Headings(), table.columns());
    EXPECT_EQ(Text(4, KindRaw), "51");
    EXPECT_EQ(model.index(4, KindRaw).data(Qt::ToolTipRole).toString(), "Kind: 0x000031, bytes 33");
}

// A "(raw)" column with no value column of its name is its field's only cell: it stays.
TEST_F(ModelTest, ARawColumnWithoutItsValueColumnIsShownWithoutTheRawBytes) {
    struct KindAsType : SampleTable {
        using SampleTable::SampleTable;
        QStringList columns() const override {
            QStringList columns = SampleTable::columns();
            columns[Kind] = QStringLiteral("Type");
            return columns;
        }
    } renamed(QStringLiteral("items"), bytes, 5);
    model.setTable(&renamed);
    EXPECT_EQ(Headings(), (QStringList{"Number", "Name", "Level", "Type", "Kind (raw)", "Marks"}));
    EXPECT_EQ(Text(4, KindRaw), "51");
}

TEST_F(ModelTest, OnlyCellsTheTableReadsOnlyAreNotEditable) {
    model.setRawShown(true);
    for (int c = 0; c < model.columnCount(); ++c) {
        const bool editable = model.flags(model.index(1, c)).testFlag(Qt::ItemIsEditable);
        EXPECT_EQ(editable, c != Number && c != KindRaw) << c;
    }
    EXPECT_EQ(model.index(1, Kind).data(TableModel::ChoicesRole).toStringList(), Kinds());
    EXPECT_EQ(model.index(1, MarksColumn).data(TableModel::EditorRole).toInt(),
              static_cast<int>(recordkit::CellEditor::Flags));
    // A cell shown only takes nothing, and the store is not asked.
    EXPECT_FALSE(model.setData(model.index(1, Number), "3"));
    EXPECT_EQ(store.stores, 0);
}

TEST_F(ModelTest, AColumnOfNumbersSortsAsNumbersAndAnyOtherAsText) {
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&model);
    sorted.setSortRole(TableModel::SortRole);
    sorted.setSortCaseSensitivity(Qt::CaseInsensitive);
    auto column = [&sorted](int c) {
        QStringList texts;
        for (int r = 0; r < sorted.rowCount(); ++r)
            texts.append(sorted.index(r, c).data().toString());
        return texts;
    };
    sorted.sort(Level);
    EXPECT_EQ(column(Level), (QStringList{"3", "5", "9", "12", "40"}));
    sorted.sort(Level, Qt::DescendingOrder);
    EXPECT_EQ(column(Level), (QStringList{"40", "12", "9", "5", "3"}));
    sorted.sort(Name);
    EXPECT_EQ(column(Name), (QStringList{"Ash", "bell", "Cora", "Dune", "elm"}));

    // One name that reads as a number does not make the names a column of numbers.
    ASSERT_TRUE(bytes.write(kFirstRecord + 3, "10  "));
    ASSERT_TRUE(bytes.write(kFirstRecord + kRecordSize + 3, "9   "));
    model.refresh();
    sorted.sort(Name);
    EXPECT_EQ(column(Name), (QStringList{"10", "9", "Cora", "Dune", "elm"}));
    // Every name a number: they sort as numbers.
    for (int r = 2; r < 5; ++r)
        ASSERT_TRUE(bytes.write(kFirstRecord + kRecordSize * r + 3,
                                QByteArray::number(r * 50).leftJustified(kNameLength)));
    model.refresh();
    EXPECT_EQ(column(Name), (QStringList{"9", "10", "100", "150", "200"}));
}

TEST_F(ModelTest, AStoreAndARefreshShowTheBytesAsTheyAreNow) {
    QSignalSpy stored(&model, &TableModel::stored);
    QSignalSpy refused(&model, &TableModel::refused);
    EXPECT_EQ(Text(2, Level), "9"); // the row is read, and kept

    ASSERT_TRUE(model.setData(model.index(2, Level), "11"));
    EXPECT_EQ(Text(2, Level), "11");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0], (QVariantList{2, static_cast<int>(Level)}));

    const QByteArray before = bytes.bytes();
    EXPECT_FALSE(model.setData(model.index(2, Level), "100"));
    EXPECT_EQ(bytes.bytes(), before);
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused[0][0].toString(), "\"100\" is not a number from 1 to 99");
    EXPECT_EQ(stored.size(), 1);

    // A write made elsewhere shows once the model is told.
    ASSERT_TRUE(bytes.write(kFirstRecord + 2 * kRecordSize, QByteArray(1, 77)));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.refresh();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(Text(2, Level), "77");

    // Records that came or went are counted again.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    table.setRowCount(3);
    model.refresh();
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model.rowCount(), 3);
}

} // namespace
