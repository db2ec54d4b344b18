#pragma once
// What every message box of both programs needs before it is shown.

class QMessageBox;

namespace desktop {

// Makes `box` wide enough for its title to show whole in the title bar the desktop draws
// around it. A message box is only as wide as its text, and a short text ("Saved") left the
// title cut to its first and last letters beside the title bar's icon and buttons.
void ShowTitleWhole(QMessageBox& box);

} // namespace desktop
