#pragma once
// What every editor window uses: code lists, the numeric check, enabling the text fields, and
// opening another editor window.

#include "core/DataFiles.h"
#include "core/EditorState.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QWidget;

namespace halvard {

// A list as tall as `rows` one-line entries in its font: its height never comes from its
// entries, which are often added only after the window is laid out.
void ShowRows(QAbstractItemView* list, int rows);

// A list at least as wide as the widest of `texts` as an entry, so that no entry it may hold is
// cut off or scrolled sideways, whatever the system's font.
void ShowWidestEntry(QAbstractItemView* list, const QStringList& texts);

// Drop-down entries carry their code (or index, or offset) as Qt::UserRole data.
void AddCodeEntry(QComboBox* list, const QString& name, int code);
int CodeAt(const QComboBox* list, int index);

// Fills a list with the entries of a code list, each carrying its code, with nothing selected
// and no handler run (a QComboBox would select its first entry by itself). Its popup opens
// wide enough for the widest entry, however narrow the box.
void FillCodeList(QComboBox* list, const CodeList& codes);
// The same for names whose codes are their positions in `names`, added in the order
// `positions` gives (every name in turn when it is empty).
void FillCodeList(QComboBox* list, const QStringList& names,
                  const std::vector<int>& positions = {});

// Tries the entries from the first on, each becoming the selection as if the user had picked
// it, and keeps the first whose code matches; with no match the list ends with no selection.
void SelectByCode(QComboBox* list, int code);

// The field's number when it lies in 0 to (255 or 65535) - reserve; nothing otherwise. When it
// does not and the check is not silent, shows "Invalid Input" and puts the focus back into the
// field. The value need not be whole: callers round it.
std::optional<double> CheckNumericField(QLineEdit* field, bool wordWidth, bool silent, int reserve);

// Enables or disables every control of the window whose name begins with "txt".
void EnableTextFields(QWidget* window, bool enabled);

// The width a child window's title bar needs to show the window's title whole beside its
// buttons.
int TitleBarWidth(const QWidget* window);

// True when the window's layout holds it at the size its controls ask for.
bool KeepsFixedSize(const QWidget* window);

// Shows a new editor window beside `from`: as a child window of the frame that holds `from`,
// or on its own when there is none. The window is deleted when it is closed. A child window of
// fixed size has no maximise button.
void ShowEditorWindow(QWidget* from, QWidget* window);

// Closes a window shown by ShowEditorWindow: the child window that holds it in the main
// window's frame, or the window itself when it stands on its own. Never the main window.
void CloseEditorWindow(QWidget* window);

// Shows `window` and makes it the active one, the active child window when it lies in the main
// window's frame, so that it has the keyboard focus again.
void BringForward(QWidget* window);

// The one way an editor window is opened, by a menu command or another window's button: a new
// window over the state, shown beside `from`.
template <typename Window> Window* OpenEditorWindow(QWidget* from, EditorState& state) {
    auto* window = new Window(state);
    ShowEditorWindow(from, window);
    return window;
}

} // namespace halvard
