#pragma once
// Walks every menu of a menu bar, submenus too, as Alt and the access keys reach them: each
// menu and item needs a key, and no two menus of the bar nor two items of one menu share one.

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace testing_common {

// The letter after the single & of a caption, lower case; none for a caption without one ("&&"
// shows an & and is no key).
inline QChar AccessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.at(i + 1).toLower();
        ++i;
    }
    return {};
}

// One line for each caption without a key and each key two captions share, naming the menu.
inline QStringList AccessKeyFaults(const QString& where, const QList<QAction*>& actions) {
    QStringList faults;
    QMap<QChar, QString> taken;
    for (const QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QString caption = action->text();
        const QChar key = AccessKey(caption);
        if (key.isNull()) {
            faults << QStringLiteral("%1: \"%2\" has no access key").arg(where, caption);
        } else if (taken.contains(key)) {
            faults << QStringLiteral("%1: \"%2\" and \"%3\" share the key %4")
                          .arg(where, taken.value(key), caption, key);
        } else {
            taken.insert(key, caption);
        }
        if (const QMenu* submenu = action->menu())
            faults += AccessKeyFaults(where + QStringLiteral(" > ") + caption, submenu->actions());
    }
    return faults;
}

inline QStringList AccessKeyFaults(const QMenuBar* bar) {
    return AccessKeyFaults(QStringLiteral("menu bar"), bar->actions());
}

} // namespace testing_common
