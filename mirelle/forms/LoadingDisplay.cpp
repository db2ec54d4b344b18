#include "LoadingDisplay.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace mirelle {

void LoadingDisplay::Fill(const QString& caption, int maximum, int count,
                          const std::function<void(int)>& addEntry) {
    bar->show();
    label->setText(caption);
    label->show();
    for (int k = 0; k < count; ++k) {
        QCoreApplication::processEvents();
        bar->setMaximum(maximum);
        addEntry(k);
        bar->setValue(k);
    }
    label->hide();
    bar->hide();
}

} // namespace mirelle
