#include "forms/LoadingDisplay.h"
#include "forms/Seams.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

// What the window looked like each time it got to process its events during a fill.
struct Glimpse {
    int entries;
    int barValue;
    bool barShown;
    bool captionShown;
    QString caption;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A fill whose entries take a while (2 ms each) lets the window process its events before the
// first entry and then about once a frame: timers fire and the bar is drawn as it moves, but the
// events do not run after every entry.
TEST(LoadingDisplay, LetsEventsRunAboutOnceAFrameWhileShowingTheCaption) {
    QWidget window;
    auto* bar = new QProgressBar(&window);
    auto* label = new QLabel(QStringLiteral("Loading..."), &window);
    auto* list = new QListWidget(&window);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(list);
    column->addWidget(bar);
    column->addWidget(label);
    bar->hide();
    label->hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    LoadingDisplay loading(bar, label);
    PaintCounter barPaints;
    bar->installEventFilter(&barPaints);

    // An event chain that posts itself again each time it runs: it runs once per processing.
    QList<Glimpse> glimpses;
    bool filling = true;
    std::function<void()> look = [&] {
        if (!filling)
            return;
        glimpses.append({static_cast<int>(list->count()), bar->value(), bar->isVisibleTo(&window),
                         label->isVisibleTo(&window), label->text()});
        QTimer::singleShot(0, list, look);
    };
    QTimer::singleShot(0, list, look);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(25);

    constexpr int kCount = 60;
    QList<int> maximumsSeen;
    QElapsedTimer clock;
    clock.start();
    loading.Fill(QStringLiteral(" Loading Enemies..."), kCount - 1, kCount, [&](int k) {
        maximumsSeen << bar->maximum();
        list->addItem(QString::number(k));
        QThread::msleep(2);
    });
    const qint64 elapsed = clock.elapsed();
    filling = false;

    EXPECT_GE(ticks, 2);
    EXPECT_GE(barPaints.paints, 2);
    ASSERT_GE(glimpses.size(), 2);
    EXPECT_LE(glimpses.size(), elapsed / EventPacer::kIntervalMs + 1);
    EXPECT_EQ(glimpses[0].entries, 0);
    for (const Glimpse& g : glimpses) {
        EXPECT_LT(g.entries, kCount);
        if (g.entries > 0) {
            EXPECT_EQ(g.barValue, g.entries - 1); // the bar shows the last entry added
        }
        EXPECT_TRUE(g.barShown && g.captionShown);
        EXPECT_EQ(g.caption, QStringLiteral(" Loading Enemies..."));
    }
    EXPECT_EQ(maximumsSeen, QList<int>(kCount, kCount - 1));
    EXPECT_EQ(bar->value(), kCount - 1);
    EXPECT_FALSE(bar->isVisibleTo(&window));
    EXPECT_FALSE(label->isVisibleTo(&window));
}

TEST(DialogNameFilters, EachPairBecomesOneFilter) {
    EXPECT_EQ(
        DialogNameFilters(QStringLiteral(
            "All Files (*.*)|*.*|All SNES ROM Files (*.swc, *.smc, *.fig)|*.smc;*.swc;*.fig")),
        QStringList({QStringLiteral("All Files (*.*) (*)"),
                     QStringLiteral("All SNES ROM Files (*.swc, *.smc, *.fig) (*.smc *.swc "
                                    "*.fig)")}));
    EXPECT_TRUE(DialogNameFilters(QString()).isEmpty());
}

} // namespace
} // namespace mirelle
