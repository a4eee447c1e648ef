// Start-up: from nothing to a shown main window (program home ready, settings read).
#include "bench/support/BenchMain.h"
#include "app/Startup.h"
#include "composer/MainForm.h"
#include "platform/ProgramHome.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_StartToShownMainWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    ProgramHome::SetPath(dir.path());
    for (auto _ : state) {
        TStartedWindows w = StartBrevin();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.Main->isVisible());
    }
    ProgramHome::SetPath(QString());
}
BENCHMARK(BM_StartToShownMainWindow)->Unit(benchmark::kMillisecond);

BREVIN_BENCHMARK_MAIN()
