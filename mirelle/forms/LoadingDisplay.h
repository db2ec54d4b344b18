#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;

namespace mirelle {

// Lets the window process its pending events during a long fill, but not more often than once
// every kIntervalMs (about one frame of the screen): looking for events after every entry
// would cost more than the entries.
class EventPacer {
public:
    static constexpr qint64 kIntervalMs = 16;

    // True on the first call and then once kIntervalMs have passed since events last ran.
    bool Due() const { return !sinceEvents.isValid() || sinceEvents.elapsed() >= kIntervalMs; }
    // Processes the pending events now.
    void Run();
    // Processes the pending events when they are due.
    void RunWhenDue() {
        if (Due())
            Run();
    }

private:
    QElapsedTimer sinceEvents;
};

// The progress bar and caption along the bottom of the window while a list is filled. The
// window processes its pending events before the first entry and then paced by an EventPacer,
// so it stays responsive (menus work, the bar moves) during a fill.
class LoadingDisplay {
public:
    LoadingDisplay(QProgressBar* bar, QLabel* label) : bar(bar), label(label) {}

    // Shows the bar and `caption`, then for k = 0 .. count - 1: processes pending events when
    // they are due, sets the bar's maximum, runs addEntry(k) and sets the bar's position to k.
    // Hides both at the end.
    void Fill(const QString& caption, int maximum, int count,
              const std::function<void(int)>& addEntry);

private:
    QProgressBar* bar;
    QLabel* label;
};

} // namespace mirelle
