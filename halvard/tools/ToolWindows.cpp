/*
 * Fixes a window's size through its layout, and clears the maximise flag of its parent when that
 * is an MDI frame.
 */
#include "ToolWindows.h"

#include <QLayout>
#include <QMdiSubWindow>
#include <QWidget>

namespace halvard {

void KeepFixedSize(QWidget* window) {
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void DropMaximizeButton(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->setWindowFlags(frame->windowFlags() & ~Qt::WindowMaximizeButtonHint);
}

} // namespace halvard
