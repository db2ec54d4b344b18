// A number typed into a window's field and one in a table file's cell are read by the one rule,
// whatever the system's locale: the same texts store the same values and meet the same refusals.
#include "core/ItemRecord.h"
#include "core/TableExport.h"
#include "core/TableImport.h"
#include "editors/Item.h"

#include "CsvCells.h"
#include "EditorTestSupport.h"
#include "MessageRecorder.h"
#include "TypedNumbers.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

namespace halvard {
namespace {

using namespace testing_support;
using testing_common::kTypedNumbers;

constexpr int kItem = 2;
constexpr std::uint8_t kBefore = 99; // what the field holds before each text

TEST(TypedNumbers, WindowFieldsAndImportedCellsReadEachTextAlikeInEveryLocale) {
    EditorState state = OpenedFixtureState();
    const std::uint32_t at = state.itemOffsets[kItem] + item::kAttribute1.offset;
    state.image[at] = kBefore;
    Item window(state);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Control<QComboBox>(&window, "cboName")->setCurrentIndex(kItem);
    auto* field = Control<QLineEdit>(&window, "txtAttribute1");
    const auto typeAndLeave = [field](const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    };

    // The import reads a table file exported from the same image into a file of its own.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString romPath = dir.filePath("game.bin");
    const QString folder = dir.filePath("tables");
    const RomImage image = state.image;
    ASSERT_TRUE(fixture::WriteImageFile(image, romPath));
    EditorState exporter = fixture::MakeState();
    QString error;
    ASSERT_GT(ExportRomFileTables(exporter, romPath, folder, &error), 0) << error.toStdString();
    const QString items = QDir(folder).filePath("items.csv");

    for (const QLocale& locale : testing_common::LocalesToTry()) {
        const testing_common::DefaultLocale shown(locale);
        for (const auto& c : kTypedNumbers) {
            SCOPED_TRACE(locale.name().toStdString() + " \"" + c.text + "\"");
            RomImage expected = image;
            if (c.value)
                expected[at] = static_cast<std::uint8_t>(*c.value);

            MessageRecorder messages;
            typeAndLeave(QLatin1String(c.text));
            EXPECT_TRUE(state.image == expected);
            EXPECT_EQ(field->text(), QString::number(expected[at]));
            EXPECT_EQ(messages.texts, c.value ? QStringList() : QStringList{"Invalid Input"});
            typeAndLeave(QString::number(kBefore));
            ASSERT_TRUE(state.image == image);

            ASSERT_TRUE(fixture::WriteImageFile(image, romPath));
            testing_common::SetCsvCell(items, QString::number(kItem), "Attribute 1 amount",
                                       QLatin1String(c.text));
            EditorState importer = fixture::MakeState();
            const ImportOutcome outcome = ImportRomFileTables(importer, folder, romPath);
            EXPECT_EQ(outcome.ok, c.value.has_value()) << outcome.message.toStdString();
            const QByteArray file = fixture::ReadFile(romPath);
            EXPECT_TRUE(RomImage(file.begin(), file.end()) == expected);
        }
    }
}

} // namespace
} // namespace halvard
