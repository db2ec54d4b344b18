#pragma once
// The keys a desktop user expects of every editor and tool window: Escape closes it, and Enter
// typed into one of its text fields presses its default button.

class QPushButton;
class QWidget;

namespace desktop {

// Escape pressed anywhere inside `window` closes it, as its close button does, and as Escape
// closes a dialog. What takes Escape for itself keeps it: an open drop-down closes its list, a
// cell being edited goes back to its value.
void CloseOnEscape(QWidget* window);

// Enter or Return in a text field inside `fields`, or on `button` itself, presses `button`
// while it is enabled; the button is drawn as the window's default. A drop-down keeps Enter for
// its own list, and every other control does what it does without this.
void EnterPresses(QPushButton* button, QWidget* fields);

} // namespace desktop
