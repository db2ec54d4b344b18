/*
 * Simulates a user's input to the main window and sets up the fixture that the tests run on. The
 * free functions send mouse and key events through QTest, while the fixture writes a ROM image to
 * a temporary folder, opens it by triggering the menu action, and reads it back from disk to see
 * what was saved. The member `path` ties these steps together: the open steps set it, and the file
 * readers follow it. A failed ASSERT ends only the helper it stands in, so the calling test
 * continues.
 */
#include "FormDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTest>

namespace mirelle::testing {

void ClickTab(Form1& form, const QString& key) {
    const int index = form.TabIndexOf(key);
    ASSERT_GE(index, 0) << key.toStdString();
    QTest::mouseClick(form.tabs, Qt::LeftButton, {}, form.tabs->tabRect(index).center());
}

void ClickEntry(QListWidget* list, int row) {
    ASSERT_GE(row, 0);
    ASSERT_LT(row, list->count());
    ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString();
    // The user scrolls with the scroll bar; a list made to show all its entries has none.
    if (list->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        list->scrollToItem(list->item(row));
    // Only an entry the user can see can be clicked: a list too small for its entries fails
    // here.
    const QRect entry = list->visualItemRect(list->item(row));
    // The whole entry must fit: with a viewport 100 pixels high and entries of 20, unscrolled row
    // 4 (80 to 99) passes and row 5 (100 to 119) fails.
    ASSERT_TRUE(list->viewport()->rect().contains(entry))
        << list->objectName().toStdString() << " entry " << row << " lies outside the list";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
}

void ChooseEntry(QComboBox* list, int entry) {
    // Home gives a known start whatever was selected before, so entry 3 takes three Downs and
    // entry 0 none.
    QTest::keyClick(list, Qt::Key_Home);
    for (int n = 0; n < entry; ++n)
        QTest::keyClick(list, Qt::Key_Down);
}

void TypeInto(QLineEdit* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Needed for an empty `text`: keyClicks then sends nothing, and the old text would stay.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void PasteInto(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void ClickBox(QAbstractButton* box) {
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
    // Aims at the middle of the indicator at the left edge: a width of 13 gives x = 7.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(indicator / 2 + 1, box->height() / 2));
}

void PressSpace(QAbstractButton* box) {
    QTest::keyClick(box, Qt::Key_Space);
}

void ToggleEntry(QListWidget* list, int entry) {
    ClickEntry(list, entry);
    QTest::keyClick(list, Qt::Key_Space);
}

void ClickApply(Form1& form) {
    QTest::mouseClick(form.ApplyCMD, Qt::LeftButton);
}

void ChooseMenuItem(Form1& form, QMenu* menu, QAction* item) {
    QMenuBar* bar = form.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    // The popup must be on screen before its item positions are read and clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << menu->objectName().toStdString();
    const QRect place = menu->actionGeometry(item);
    ASSERT_TRUE(item->isEnabled() && menu->rect().contains(place))
        << item->objectName().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
}

void Form1Fixture::SetUp() {
    folder.Write(QStringLiteral("mirelle.tbl"), QByteArray("A0=A\n"));
    settings.SetValue(QStringLiteral("Installed"), QStringLiteral("1/2/03"));
    settings.SetValue(QStringLiteral("Last Version Used"), QStringLiteral("0.9b"));
    StartWindow();
    // Built once and shared by later tests; `image` is a separate value, so a test may alter it
    // before Open without affecting the others.
    static const QByteArray built = fixtures::BuildSfcRom();
    image = built;
}

void Form1Fixture::StartWindow() {
    // Destroys the old window before the new one is constructed; widget pointers taken from it are
    // invalid afterwards.
    form.reset();
    form = std::make_unique<Form1>();
    ASSERT_TRUE(form->Start(folder.Root()));
    form->show();
}

void Form1Fixture::Open() {
    path = WriteRom(QStringLiteral("game.sfc"), image);
    OpenThroughMenu(path);
    ASSERT_TRUE(form->Rom().IsOpen());
}

void Form1Fixture::OpenSecondRomDiscardingEdits(const QByteArray& bytes) {
    const QString firstPath = path;
    // Read before `path` moves to the second ROM, because File() follows `path`.
    const QByteArray first = File();
    path = WriteRom(QStringLiteral("second.sfc"), bytes);
    // Set before the open, since the question comes up while the menu action runs.
    seams.nextChoice = QMessageBox::Discard;
    OpenThroughMenu(path);
    ASSERT_EQ(seams.choices.size(), 1);
    ASSERT_EQ(form->Rom().Path(), path);
    // The edits went nowhere: the first ROM is as it was.
    EXPECT_TRUE(fixtures::ReadFile(firstPath) == first);
}

QString Form1Fixture::WriteRom(const QString& name, const QByteArray& bytes) {
    return roms.Write(name, bytes);
}

void Form1Fixture::OpenThroughMenu(const QString& chosen) {
    seams.nextPath = chosen;
    form->mnuOpenROM->trigger();
}

QLineEdit* Form1Fixture::Text(const char* name) const {
    return Find<QLineEdit>(name);
}
QComboBox* Form1Fixture::Combo(const char* name) const {
    return Find<QComboBox>(name);
}
QListWidget* Form1Fixture::List(const char* name) const {
    return Find<QListWidget>(name);
}
QCheckBox* Form1Fixture::Box(const char* name) const {
    return Find<QCheckBox>(name);
}

std::set<qint64> Form1Fixture::ChangedSince(const QByteArray& before) const {
    const QByteArray now = File();
    std::set<qint64> changed;
    // Runs to the longer length, so added or lost bytes count as changes: 1,2,3 against 1,9,3,4
    // gives offsets 1 and 3. The length tests come first to keep the indexing in range.
    for (qint64 n = 0; n < qMax(now.size(), before.size()); ++n)
        if (n >= now.size() || n >= before.size() || now[n] != before[n])
            changed.insert(n);
    return changed;
}

quint8 Form1Fixture::FileByte(qint64 offset) const {
    // The cast keeps a byte such as 0xFF at 255 where char is signed; `offset` must lie inside the
    // file.
    return static_cast<quint8>(File().at(offset));
}

QString Form1Fixture::StatusText(const char* name) const {
    const QLabel* label = form->statusBar()->findChild<QLabel*>(QLatin1String(name));
    // EXPECT, because ASSERT cannot be used in a function that returns a value; a missing label
    // yields a null string.
    EXPECT_NE(label, nullptr) << name;
    return label ? label->text() : QString();
}

QStringList Form1Fixture::MessageTexts() const {
    QStringList texts;
    for (const auto& message : seams.messages)
        texts << message.text;
    return texts;
}

} // namespace mirelle::testing
