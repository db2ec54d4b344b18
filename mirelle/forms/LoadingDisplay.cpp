#include "LoadingDisplay.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace mirelle {

void EventPacer::Run() {
    QCoreApplication::processEvents();
    sinceEvents.start();
}

void LoadingDisplay::Fill(const QString& caption, int maximum, int count,
                          const std::function<void(int)>& addEntry) {
    bar->show();
    label->setText(caption);
    label->show();
    // The bar repaints itself at once on every step it can show; it is drawn when the events
    // run instead.
    bar->setUpdatesEnabled(false);
    EventPacer events;
    for (int k = 0; k < count; ++k) {
        if (events.Due()) {
            bar->setUpdatesEnabled(true);
            events.Run();
            bar->setUpdatesEnabled(false);
        }
        bar->setMaximum(maximum);
        addEntry(k);
        bar->setValue(k);
    }
    bar->setUpdatesEnabled(true);
    label->hide();
    bar->hide();
}

} // namespace mirelle
