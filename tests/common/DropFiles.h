#pragma once
// Drops addresses on a window as a file manager's drag ends over it: the drag enters, then the
// drop. The window opens a dropped file once the drop is over, so the caller lets queued events
// run before it looks.

#include <QCoreApplication>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

struct DropOutcome {
    bool entered; // the window took the drag as it came in
    bool dropped; // and the drop
};

inline DropOutcome DropUrls(QWidget* window, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    return {enter.isAccepted(), drop.isAccepted()};
}

inline DropOutcome DropFile(QWidget* window, const QString& path) {
    return DropUrls(window, {QUrl::fromLocalFile(path)});
}
