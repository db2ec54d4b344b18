// A number typed into a tab's field and one in a table file's cell are read by the one rule,
// whatever the system's locale: the same texts store the same values and meet the same refusals.
#include "TypedNumbers.h"
#include "CsvCells.h"
#include "FormDriver.h"
#include "core/TableExport.h"
#include "core/TableImport.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

using namespace mirelle::fixtures;
using namespace mirelle::testing;
using testing_common::kTypedNumbers;

constexpr int kWeapon = 3;
constexpr quint8 kBefore = 99; // what the field holds before each text

class TypedNumbersTest : public Form1Fixture {};

TEST_F(TypedNumbersTest, TabFieldsAndImportedCellsReadEachTextAlikeInEveryLocale) {
    const qint64 at = WeaponOffset(kWeapon); // the weapon's attack
    PokeByte(image, at, kBefore);
    Open();
    ClickTab(*form, QStringLiteral("item"));
    ClickEntry(List("ItemLST"), kWeapon);
    QLineEdit* field = Text("ItemWeaponAttackTXT");
    const auto typeLeaveAndApply = [this, field](const QString& text) {
        TypeInto(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
        ClickApply(*form);
    };

    // The import reads a table file exported from the same ROM into a file of its own.
    const QString romPath = roms.Write(QStringLiteral("imported.sfc"), image);
    const QString folder = roms.Path(QStringLiteral("tables"));
    QString error;
    ASSERT_GT(ExportRomFileTables(romPath, folder, &error), 0) << error.toStdString();
    const QString weapons = QDir(folder).filePath(QStringLiteral("items-weapons.csv"));

    for (const QLocale& locale : testing_common::LocalesToTry()) {
        const testing_common::DefaultLocale shown(locale);
        for (const auto& c : kTypedNumbers) {
            SCOPED_TRACE(locale.name().toStdString() + " \"" + c.text + "\"");
            QByteArray expected = image;
            if (c.value)
                PokeByte(expected, at, static_cast<quint8>(*c.value));

            seams.messages.clear();
            typeLeaveAndApply(QLatin1String(c.text));
            EXPECT_TRUE(File() == expected);
            if (c.value) {
                EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(u'\n').toStdString();
                EXPECT_EQ(field->text(), QString::number(*c.value));
            } else {
                EXPECT_EQ(MessageTexts(),
                          QStringList{"\"Attack\" accepts a number from 0 to 255. Nothing was "
                                      "saved."});
            }
            typeLeaveAndApply(QString::number(kBefore));
            ASSERT_TRUE(File() == image);

            ASSERT_TRUE(WriteFile(romPath, image));
            testing_common::SetCsvCell(weapons, QString::number(kWeapon), "Attack",
                                       QLatin1String(c.text));
            const ImportOutcome outcome = ImportRomFileTables(folder, romPath);
            EXPECT_EQ(outcome.ok, c.value.has_value()) << outcome.message.toStdString();
            EXPECT_TRUE(ReadFile(romPath) == expected);
        }
    }
}

} // namespace
} // namespace mirelle
