#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace halvard {

// Drop-down entries carry their code (or index, or offset) as Qt::UserRole data.
void AddCodeEntry(QComboBox* list, const QString& name, int code);
int CodeAt(const QComboBox* list, int index);

// Tries the entries from the first on, each becoming the selection as if the user had picked
// it, and keeps the first whose code matches; with no match the list ends with no selection.
void SelectByCode(QComboBox* list, int code);

// Whether the field holds a number in 0 to (255 or 65535) - reserve. When it does not and the
// check is not silent, shows "Invalid Input" and puts the focus back into the field.
bool CheckNumericField(QLineEdit* field, bool wordWidth, bool silent, int reserve);

// Enables or disables every control of the window whose name begins with "txt".
void EnableTextFields(QWidget* window, bool enabled);

// Shows a new editor window beside `from`: as a child window of the frame that holds `from`,
// or on its own when there is none. The window is deleted when it is closed.
void ShowEditorWindow(QWidget* from, QWidget* window);

} // namespace halvard
