#pragma once

#include "SfcRomBuilder.h"
#include "TestFiles.h"
#include "UiSeams.h"
#include "forms/RecordFrame.h"
#include "ui/Form1.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <set>

class QAbstractButton;
class QAction;
class QMenu;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

// Drives Mirelle's windows as a user does: mouse clicks on tabs, list entries, boxes and
// buttons, keys typed into text boxes, Space on check boxes and bit-list entries.
namespace mirelle::testing {

void ClickTab(Form1& form, const QString& key);
// Scrolls entry `row` into view as the list's scroll bar does, asserts that the list is shown
// and the whole entry lies in it, and clicks the entry's text.
void ClickEntry(QListWidget* list, int row);
// Moves to entry `entry` with Home and Down, as the keyboard does in a closed drop-down.
void ChooseEntry(QComboBox* list, int entry);
// Selects the box's whole text (Ctrl+A) and types `text` over it.
void TypeInto(QLineEdit* box, const QString& text);
// Selects the box's whole text and pastes `text` over it (Ctrl+V), as a typing limit allows.
void PasteInto(QLineEdit* box, const QString& text);
// Clicks the check box's indicator.
void ClickBox(QAbstractButton* box);
void PressSpace(QAbstractButton* box);
// Makes entry `entry` of a bit list current with a click on its text, then ticks or unticks it
// with Space.
void ToggleEntry(QListWidget* list, int entry);
void ClickApply(Form1& form);
// Opens `menu` with a click on its title in the menu bar and clicks `item` in it.
void ChooseMenuItem(Form1& form, QMenu* menu, QAction* item);

// A started, shown Form1 (table file present, settings in a sandbox, not the first run) and
// recorders in place of message boxes, the open dialog and the browser. `image` is what Open
// writes to a file and opens.
class Form1Fixture : public ::testing::Test {
protected:
    void SetUp() override;

    // A new started and shown window in place of `form`, as at the program's next start.
    void StartWindow();
    // Writes `image` to a file and opens it through the menu.
    void Open();
    QString WriteRom(const QString& name, const QByteArray& bytes);
    void OpenThroughMenu(const QString& path);
    // Writes `bytes` as second.sfc and opens it through the menu while the shown tab holds
    // typing not applied yet: the question asked before the open is answered Discard.
    void OpenSecondRomDiscardingEdits(const QByteArray& bytes);

    template <typename T> T* Find(const char* name) const {
        T* widget = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    RecordFrame* Frame(const char* name) const { return Find<RecordFrame>(name); }
    QLineEdit* Text(const char* name) const;
    QComboBox* Combo(const char* name) const;
    QListWidget* List(const char* name) const;
    QCheckBox* Box(const char* name) const;

    QByteArray File() const { return fixtures::ReadFile(path); }
    // Offsets at which the open file differs from `before`, over the whole file.
    std::set<qint64> ChangedSince(const QByteArray& before) const;
    quint8 FileByte(qint64 offset) const;
    QByteArray FileBytes(qint64 offset, int length) const { return File().mid(offset, length); }
    QStringList MessageTexts() const;
    // The text of the status bar's label `name`: lblRomPath or lblResult.
    QString StatusText(const char* name) const;

    SettingsSandbox settings;
    TempFolder folder; // the program's folder
    TempFolder roms;
    SeamRecorder seams;
    std::unique_ptr<Form1> form;
    QByteArray image;
    QString path;
};

} // namespace mirelle::testing
