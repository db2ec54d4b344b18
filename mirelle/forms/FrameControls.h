#pragma once

// Building blocks of the editor frames: named controls as the frames' control tables list
// them, the typing limits of text boxes, and selecting entries the way the frames need.

#include <QLatin1String>
#include <QList>
#include <QStringList>

#include <initializer_list>

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace mirelle {

// The width of the record list along the left side of each editor frame.
inline constexpr int kRecordListWidth = 200;

// Gives `widget` its control name, by which tests and automation find it.
template <typename T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A text box, disabled until a record is shown; `typingLimit` characters can be typed into it
// (see LimitTyping), or any number.
QLineEdit* NewTextBox(const char* name, int typingLimit = -1);
// A text box that only shows a value: read-only, drawn grey.
QLineEdit* NewReadOnlyBox(const char* name);
// A drop-down list without typing, disabled, holding `entries` with none selected. Its open
// list is as wide as its widest entry, also where the closed box shows only the entry's start.
QComboBox* NewDropDown(const char* name, const QStringList& entries = {});
// A list box holding `entries` with none selected.
QListWidget* NewListBox(const char* name, const QStringList& entries = {});
// Sizes `list` to show every entry at once without scroll bars: as tall as its entries and as
// wide as the widest, measured from the entries as the list draws them.
void FitToEntries(QListWidget* list);

// Limits what the user types into `box` to `maxLength` characters. Text set by code is shown
// whole, however long: a byte of 255 in a 2-character box reads "255" and saves back as 255.
// Typing is the keys whose text the box would insert; editing keys and shortcuts (Ctrl+A, C,
// V, X, Z) always work. A pasted text is not typing.
void LimitTyping(QLineEdit* box, int maxLength);
// Lets only the digits 0 to 9 be typed into `box`; editing keys pass as with LimitTyping.
void AcceptOnlyDigits(QLineEdit* box);

// Fills a drop-down list without running its handlers; afterwards no entry is selected.
void FillEntries(QComboBox* list, const QStringList& entries);
// Selects entry `entry`, or none when the list has no such entry.
void ShowEntry(QComboBox* list, int entry);
void ShowEntry(QListWidget* list, int entry);
// The selected entry's name without the spaces that pad it to its fixed length, as questions
// and the status bar name it; empty when none is selected.
QString SelectedEntryName(const QListWidget* list);
// Selects entry 0 and runs the list's selection handler, also when entry 0 was selected
// already (a click on the selected entry loads it again).
void SelectFirstEntry(QListWidget* list);

void SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled);

// Tab moves from each of `widgets` to the next; disabled and hidden ones are passed over.
void SetTabOrder(const QList<QWidget*>& widgets);

} // namespace mirelle
