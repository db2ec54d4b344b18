#pragma once

#include <QString>
#include <functional>

class QLabel;
class QProgressBar;

namespace mirelle {

// The progress bar and caption along the bottom of the window while a list is filled. The
// window processes its pending events once per entry, so it stays responsive (menus work)
// during a fill.
class LoadingDisplay {
public:
    LoadingDisplay(QProgressBar* bar, QLabel* label) : bar(bar), label(label) {}

    // Shows the bar and `caption`, then for k = 0 .. count - 1: processes pending events, sets
    // the bar's maximum, runs addEntry(k) and sets the bar's position to k. Hides both at the
    // end.
    void Fill(const QString& caption, int maximum, int count,
              const std::function<void(int)>& addEntry);

private:
    QProgressBar* bar;
    QLabel* label;
};

} // namespace mirelle
