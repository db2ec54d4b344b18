#pragma once
// Pictures of windows for a person to look at: a test that shows a window saves it as it left
// it, when ROMEDIT_GRAB_DIR names a folder (under Wine, a folder in its own spelling, such as
// Z:/tmp/shots). Nothing checks the pictures; they are for the eye.

#include <QByteArray>
#include <QString>
#include <QWidget>

namespace testing_common {

// Saves `window` as `name`.png in the ROMEDIT_GRAB_DIR folder, if one is named.
inline void SaveForLook(QWidget& window, const QString& name) {
    const QByteArray folder = qgetenv("ROMEDIT_GRAB_DIR");
    if (!folder.isEmpty())
        window.grab().save(QString::fromLocal8Bit(folder) + u'/' + name + QStringLiteral(".png"));
}

} // namespace testing_common
