#include "WindowKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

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

} // namespace

void CloseOnEscape(QWidget* window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

void EnterPresses(QPushButton* button, QWidget* fields) {
    // The default button presses itself on Enter when it has the focus.
    button->setDefault(true);
    fields->installEventFilter(new EnterFilter(button, fields));
}

} // namespace desktop
