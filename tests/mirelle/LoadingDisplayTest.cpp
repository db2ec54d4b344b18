#include "forms/LoadingDisplay.h"
#include "forms/Seams.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace mirelle {
namespace {

// What the window looked like each time it got to process its events during a fill.
struct Glimpse {
    int entries;
    bool barShown;
    bool captionShown;
    QString caption;
};

TEST(LoadingDisplay, ProcessesPendingEventsOncePerEntryWhileShowingTheCaption) {
    QWidget window;
    auto* bar = new QProgressBar(&window);
    auto* label = new QLabel(QStringLiteral("Loading..."), &window);
    auto* list = new QListWidget(&window);
    bar->hide();
    label->hide();
    LoadingDisplay loading(bar, label);

    // An event chain that posts itself again each time it runs: it runs once per processing.
    QList<Glimpse> glimpses;
    bool filling = true;
    std::function<void()> look = [&] {
        if (!filling)
            return;
        glimpses.append({static_cast<int>(list->count()), bar->isVisibleTo(&window),
                         label->isVisibleTo(&window), label->text()});
        QTimer::singleShot(0, list, look);
    };
    QTimer::singleShot(0, list, look);

    QList<int> maximumsSeen;
    loading.Fill(QStringLiteral(" Loading Enemies..."), 251, 251, [&](int k) {
        maximumsSeen << bar->maximum();
        list->addItem(QString::number(k));
    });
    filling = false;

    ASSERT_EQ(glimpses.size(), 251);
    for (int k = 0; k < 251; ++k) {
        EXPECT_EQ(glimpses[k].entries, k); // before entry k is added
        EXPECT_TRUE(glimpses[k].barShown && glimpses[k].captionShown);
        EXPECT_EQ(glimpses[k].caption, QStringLiteral(" Loading Enemies..."));
    }
    EXPECT_EQ(maximumsSeen, QList<int>(251, 251));
    EXPECT_EQ(bar->value(), 250);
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
