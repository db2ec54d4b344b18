// How long opening a ROM takes: the plain read of the 4 MiB file as the yardstick, and the
// window's open sequence (header check, open, title, the item list and the item-name lists,
// the enemy list, the header), whose two list fills read and decode 241 and 251 names from the
// file through the loading display. The enemy list fill is also timed on its own. Goals: the
// open sequence takes at most 10 ms CPU, the enemy list fill at most 3 ms.
#include "SfcRomBuilder.h"
#include "core/OpenRom.h"
#include "core/RomFile.h"
#include "core/RomLayout.h"
#include "editors/EnemyFrame.h"
#include "forms/LoadingDisplay.h"
#include "forms/Seams.h"
#include "ui/Form1.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace mirelle;

QString DemoImagePath() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("bench.sfc"));
        fixtures::WriteFile(file, fixtures::BuildSfcRom());
        return file;
    }();
    return path;
}

void SetEntryCounter(benchmark::State& state, int entriesPerIteration) {
    state.counters["time_per_entry"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * entriesPerIteration,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlainReadOfTheFile(benchmark::State& state) {
    const QString path = DemoImagePath();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}
BENCHMARK(BM_PlainReadOfTheFile)->Unit(benchmark::kMicrosecond);

// The window's open sequence as the menu runs it, on a shown window.
void BM_Form1OpenSequence(benchmark::State& state) {
    const QString path = DemoImagePath();
    Form1 form;
    form.show();
    for (auto _ : state)
        form.OpenRomAt(path);
    SetEntryCounter(state, layout::kItemCount + layout::kEnemyCount);
}
BENCHMARK(BM_Form1OpenSequence)->Unit(benchmark::kMillisecond);

// The enemy list fill alone: 251 names read, decoded and added through the loading display.
void BM_LoadEnemyNames(benchmark::State& state) {
    RomFile rom;
    if (!OpenRomFile(rom, DemoImagePath()).ok()) {
        state.SkipWithError("cannot open the demo image");
        return;
    }
    QWidget window;
    auto* frame = new EnemyFrame(rom, &window);
    auto* bar = new QProgressBar(&window);
    auto* label = new QLabel(&window);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(frame);
    column->addWidget(bar);
    column->addWidget(label);
    LoadingDisplay loading(bar, label);
    window.show();
    for (auto _ : state)
        frame->Load(loading);
    SetEntryCounter(state, layout::kEnemyCount);
}
BENCHMARK(BM_LoadEnemyNames)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A benchmark never waits for a dialog.
    SetMessageHandler([](QWidget*, QMessageBox::Icon, const QString&, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
