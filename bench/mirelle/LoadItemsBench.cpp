// LoadItems on the demo image: the item list, the six item-name lists of the other frames and
// the generated stat boost and status entries, each through the loading display that lets
// pending window events run once per entry.
#include "SfcRomBuilder.h"
#include "core/RomFile.h"
#include "editors/ItemFrame.h"
#include "ui/LoadingDisplay.h"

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
    // Laid out as in the main window: the item frame above the loading strip, the item-name
    // lists of the character and enemy frames in a hidden frame.
    QWidget window;
    auto* frame = new mirelle::ItemFrame(rom, &window);
    auto* otherFrame = new QWidget(&window);
    QList<QComboBox*> nameLists;
    for (int n = 0; n < 6; ++n)
        nameLists << new QComboBox(otherFrame);
    otherFrame->hide();
    auto* bar = new QProgressBar(&window);
    auto* label = new QLabel(&window);
    auto* strip = new QHBoxLayout;
    strip->addWidget(bar);
    strip->addWidget(label);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(frame);
    column->addWidget(otherFrame);
    column->addLayout(strip);
    mirelle::LoadingDisplay loading(bar, label);
    window.show();
    // Argument 0: the item tab is not shown (the first open); 1: it is (a later open).
    frame->setVisible(state.range(0) == 1);

    for (auto _ : state)
        frame->LoadItems(loading, nameLists);

    const int items = frame->ItemLST->count();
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
