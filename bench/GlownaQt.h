#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

// The main of a benchmark program that needs a Qt application (views,
// timers): on the offscreen platform unless another one is asked for.
#define TANDORN_BENCHMARK_QT_MAIN()                                                                \
    int main(int argc, char** argv) {                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                                      \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        }                                                                                          \
        QApplication app(argc, argv);                                                              \
        benchmark::Initialize(&argc, argv);                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
