/*
 * Expands to a main() that runs every registered Google Benchmark case inside a live QApplication.
 */
#pragma once
// main() for a benchmark program that needs a Qt application (event loop, widgets offscreen).
#include <QApplication>
#include <benchmark/benchmark.h>

// Offscreen is only a default, since a QT_QPA_PLATFORM that is already set wins. QApplication is
// built before benchmark::Initialize, so it reads argv first.
#define BREVIN_BENCHMARK_MAIN()                                  \
    int main(int argc, char** argv)                              \
    {                                                            \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))      \
            qputenv("QT_QPA_PLATFORM", "offscreen");             \
        QApplication app(argc, argv);                            \
        benchmark::Initialize(&argc, argv);                      \
        benchmark::RunSpecifiedBenchmarks();                     \
        benchmark::Shutdown();                                   \
        return 0;                                                \
    }
