#pragma once
// The one way a control is made: with its object name, the name the window's control table
// gives it and by which tests and automation find it.

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

namespace halvard {

// A new control of `parent` named `name`; `args` go to the control's constructor before the
// parent (a button's or a box's caption).
template <typename Control, typename... Args>
Control* Named(QWidget* parent, const QString& name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    return control;
}

// A control array: `count` controls named name_0, name_1, ...
template <typename Control>
QList<Control*> NamedArray(QWidget* parent, const QString& name, int count) {
    QList<Control*> controls;
    for (int i = 0; i < count; ++i)
        controls.append(Named<Control>(parent, QStringLiteral("%1_%2").arg(name).arg(i)));
    return controls;
}

} // namespace halvard
