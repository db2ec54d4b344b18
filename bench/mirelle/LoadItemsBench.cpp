// The item frame's load on the demo image: the item list through the loading display that lets
// pending window events run about once a frame, the generated stat boost and status entries, and
// the six item-name lists of the character and enemy frames filled from the names read. Goal: at
// most 5 ms CPU, with the item tab hidden and shown.
#include "SfcRomBuilder.h"
#include "core/RomFile.h"
#include "editors/CharacterFrame.h"
#include "editors/EnemyFrame.h"
#include "editors/ItemFrame.h"
#include "forms/LoadingDisplay.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_LoadItems(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.sfc"));
    if (!mirelle::fixtures::WriteFile(path, mirelle::fixtures::BuildSfcRom())) {
        state.SkipWithError("cannot write the demo image");
        return;
    }
    mirelle::RomFile rom;
    if (!rom.Open(path)) {
        state.SkipWithError("cannot open the demo image");
        return;
    }
    // Laid out as in the main window: the item frame above the loading strip, the character
    // and enemy frames hidden.
    QWidget window;
    auto* frame = new mirelle::ItemFrame(rom, &window);
    auto* characters = new mirelle::CharacterFrame(rom, &window);
    auto* enemies = new mirelle::EnemyFrame(rom, &window);
    characters->hide();
    enemies->hide();
    auto* bar = new QProgressBar(&window);
    auto* label = new QLabel(&window);
    auto* strip = new QHBoxLayout;
    strip->addWidget(bar);
    strip->addWidget(label);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(frame);
    column->addWidget(characters);
    column->addWidget(enemies);
    column->addLayout(strip);
    mirelle::LoadingDisplay loading(bar, label);
    window.show();
    // Argument 0: the item tab is not shown (the first open); 1: it is (a later open).
    frame->setVisible(state.range(0) == 1);
    // The names go to the other frames' lists as the main window hands them on.
    for (mirelle::RecordFrame* to : {static_cast<mirelle::RecordFrame*>(characters),
                                     static_cast<mirelle::RecordFrame*>(enemies)})
        QObject::connect(frame, &mirelle::RecordFrame::ItemNamesLoaded, to,
                         &mirelle::RecordFrame::SetItemNames);

    for (auto _ : state)
        frame->Load(loading);

    const int items = frame->findChild<QListWidget*>(QStringLiteral("ItemLST"))->count();
    state.counters["items"] = items;
    // Per entry of the seven item lists (241 entries each).
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(items),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadItems)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
