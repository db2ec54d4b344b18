#pragma once
// What the tool windows share: a fixed size without a maximise button, inside the main
// window's frame or on their own.

class QWidget;

namespace halvard {

// Keeps `window` at the size its layout asks for; called once its layout is built.
void KeepFixedSize(QWidget* window);

// Takes the maximise button off the child-window frame that holds `window`, if there is one.
// Called when the window is put into a frame.
void DropMaximizeButton(QWidget* window);

} // namespace halvard
