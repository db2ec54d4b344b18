#pragma once
// The commands of a menu bar as a user reads them, for the tests that check a help text names
// each one.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace testing_common {

// A caption as shown: the access key's "&" gone, "&&" read as "&".
inline QString ShownCaption(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

// Every menu's title and every item the user can see in it, as shown, the trailing "..."
// left out. The entries of a submenu filled at run time (the recent files) are not commands.
inline QStringList MenuCommands(const QMenuBar* bar) {
    QStringList commands;
    for (const QAction* menuAction : bar->actions()) {
        const QMenu* menu = menuAction->menu();
        if (!menu)
            continue;
        commands.append(ShownCaption(menu->title()));
        for (const QAction* item : menu->actions()) {
            if (item->isSeparator() || !item->isVisible())
                continue;
            QString caption = ShownCaption(item->text());
            if (caption.endsWith(QStringLiteral("...")))
                caption.chop(3);
            commands.append(caption);
        }
    }
    return commands;
}

} // namespace testing_common
