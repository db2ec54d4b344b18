#include "Typing.h"

#include <QKeyEvent>

namespace desktop {

bool IsTyping(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    // Formatting characters come before the Ctrl test: Ctrl+Shift types some of them.
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers held = key.modifiers();
    if (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

} // namespace desktop
