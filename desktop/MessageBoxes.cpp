#include "MessageBoxes.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>

namespace desktop {

namespace {

// What a title bar takes beside its title at most: the window's icon and three buttons, with
// their margins, as the common desktops draw them.
constexpr int kTitleBarControls = 160;

} // namespace

void ShowTitleWhole(QMessageBox& box) {
    // The box sizes itself from its layout each time it is shown, so the room is asked of its
    // text, which is always there; titles are often drawn in bold.
    auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!text)
        return;
    QFont bold = box.font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarControls;
    text->setMinimumWidth(needed);
}

} // namespace desktop
