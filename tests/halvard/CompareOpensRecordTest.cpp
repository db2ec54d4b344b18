// A double-click on a row of File > Compare With... opens the editor window of the row's table,
// the same window its Edit menu item opens, showing the row's record.
#include "core/FieldTables.h"
#include "core/NameLists.h"
#include "core/OpenSave.h"
#include "core/RomCompare.h"
#include "forms/FormHelpers.h"

#include "MainWindowTestSupport.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

namespace halvard {
namespace {

using namespace testing_support;

class CompareOpensRecordTest : public OpenImageWindowTest {};

// One changed field in each field table, and a changed hero name, which the spell, hero and
// monster naming window shows: each row opens its own window, at its record where the window
// lists records.
TEST_F(CompareOpensRecordTest, EachTablesRowOpensItsWindowAtItsRecord) {
    const struct {
        const fields::RecordTable& table;
        const char* field;
        int record;
        const char* window;
        bool listsRecords;
    } cases[] = {
        {fields::Items(), "Value", 3, "Item", true},
        {fields::Spells(), "MP cost", 6, "Spells", true},
        {fields::Classes(), "Move", 2, "Class", true},
        {fields::Monsters(), "Level", 7, "Monsters", true},
        {fields::StartData(), "Level", 4, "CharacterData", true},
        {fields::LevelCaps(), "Max level", 0, "Levels", false},
        {fields::Specials(), "Breath chance", 0, "Special", false},
    };
    EditorState other = fixture::MakeState();
    ASSERT_TRUE(OpenEditableRom(other, gamePath).isEmpty());
    for (const auto& c : cases) {
        const fields::Field& field = fields::FieldNamed(c.table, c.field);
        const auto value = fields::ReadValue(other, c.table, field, c.record);
        ASSERT_TRUE(value) << c.field;
        ASSERT_TRUE(fields::WriteValue(other, c.table, field, c.record, *value ^ 1)) << c.field;
    }
    const int hero = 50; // a hero name: the 44 spell names come first
    other.spellHeroMonsterNames.names[hero] = QStringLiteral("Zed");
    ASSERT_TRUE(EncodeNameTables(other).isEmpty());
    const QString otherPath = dir.filePath("other.bin");
    ASSERT_TRUE(fixture::WriteImageFile(other.image, otherPath));

    window->resize(1366, 768);
    files.answers = {otherPath};
    Trigger("mnuCompare");
    auto* table = window->findChild<QTableView*>(QStringLiteral("tblDifferences"));
    ASSERT_NE(table, nullptr);
    QAbstractItemModel* rows = table->model();
    const auto doubleClick = [table, rows](const QString& tableName) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->index(row, 0).data().toString() != tableName)
                continue;
            const QRect cell = table->visualRect(rows->index(row, 2));
            ASSERT_TRUE(table->viewport()->rect().contains(cell)) << row;
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
        FAIL() << "no row of " << tableName.toStdString();
    };
    const auto shownRecord = [this](const char* windowName) {
        auto* opened = window->findChild<QWidget*>(QLatin1String(windowName));
        EXPECT_NE(opened, nullptr) << windowName;
        auto* records = opened ? Control<QComboBox>(opened, "cboName") : nullptr;
        return records ? CodeAt(records, records->currentIndex()) : -1;
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        doubleClick(ComparedTableName(c.table));
        if (c.listsRecords)
            EXPECT_EQ(shownRecord(c.window), c.record);
        else
            EXPECT_NE(window->findChild<QWidget*>(QLatin1String(c.window)), nullptr);
    }
    doubleClick(QStringLiteral("names"));
    EXPECT_EQ(shownRecord("NameSpellHeroMonster"), hero);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("NameItemClass")), nullptr);
}

} // namespace
} // namespace halvard
