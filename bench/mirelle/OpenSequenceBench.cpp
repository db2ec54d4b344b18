// How long opening a ROM takes: the plain read of the 4 MiB file as the yardstick, the open
// sequence of the window, and the sequence with the item and enemy lists filled through the
// loading display at their full sizes (241 and 251 names read and decoded from the file).
#include "SfcRomBuilder.h"
#include "core/OpenRom.h"
#include "core/RomFile.h"
#include "core/RomLayout.h"
#include "core/TextTable.h"
#include "forms/LoadingDisplay.h"
#include "forms/Seams.h"
#include "ui/Form1.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTemporaryDir>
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

constexpr int kEntries = layout::kItemCount + layout::kEnemyCount;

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

// The window's open sequence as it stands: header check, open, title, loaders, tabs.
void BM_Form1OpenSequence(benchmark::State& state) {
    const QString path = DemoImagePath();
    Form1 form;
    for (auto _ : state)
        form.OpenRomAt(path);
}
BENCHMARK(BM_Form1OpenSequence)->Unit(benchmark::kMicrosecond);

// The open with both list fills at full size through the loading display, each entry read
// from the file and decoded, the window processing its events once per entry.
void BM_OpenWithFullListFills(benchmark::State& state) {
    const QString path = DemoImagePath();
    QWidget window;
    auto* bar = new QProgressBar(&window);
    auto* label = new QLabel(&window);
    auto* items = new QListWidget(&window);
    auto* enemies = new QListWidget(&window);
    LoadingDisplay loading(bar, label);
    RomFile rom;
    for (auto _ : state) {
        OpenRomFile(rom, path);
        benchmark::DoNotOptimize(ReadInternalName(rom));
        items->clear();
        loading.Fill(QStringLiteral(" Loading Items..."), 240, layout::kItemCount, [&](int k) {
            items->addItem(ReadText(rom, layout::kItemNameTable + layout::kNameLength * k,
                                    layout::kNameLength));
        });
        enemies->clear();
        loading.Fill(QStringLiteral(" Loading Enemies..."), 251, layout::kEnemyCount, [&](int k) {
            enemies->addItem(ReadText(rom, layout::kEnemyNameTable + layout::kNameLength * k,
                                      layout::kNameLength));
        });
    }
    SetEntryCounter(state, kEntries);
}
BENCHMARK(BM_OpenWithFullListFills)->Unit(benchmark::kMicrosecond);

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
