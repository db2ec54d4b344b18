#include "WindowKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace desktop {

namespace {

// Watches the key presses that reach `fields` unused: a text field passes Enter on to its
// parents once it has told its own listeners, and so do a closed drop-down and a button that is
// not the default.
class EnterFilter : public QObject {
public:
    EnterFilter(QPushButton* pressed, QWidget* watched) : QObject(watched), button(pressed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !IsEnter(static_cast<QKeyEvent*>(event)) ||
            !FromTextField())
            return QObject::eventFilter(watched, event);
        if (button->isEnabled() && button->isVisible())
            button->click();
        return true;
    }

private:
    static bool IsEnter(const QKeyEvent* key) {
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
               modifiers == Qt::NoModifier;
    }

    static bool FromTextField() {
        const auto* field = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
        return field && !qobject_cast<const QComboBox*>(field->parentWidget());
    }

    QPushButton* button;
};

// Closes the window on an Escape that reaches it unused: an open list, a cell's editor and the
// like take Escape for themselves and pass it no further.
class EscapeFilter : public QObject {
public:
    explicit EscapeFilter(QWidget* closed) : QObject(closed), window(closed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        window->close();
        return true;
    }

private:
    QWidget* window;
};

} // namespace

void CloseOnEscape(QWidget* window) {
    window->installEventFilter(new EscapeFilter(window));
}

void EnterPresses(QPushButton* button, QWidget* fields) {
    // The default button presses itself on Enter when it has the focus.
    button->setDefault(true);
    fields->installEventFilter(new EnterFilter(button, fields));
}

} // namespace desktop
