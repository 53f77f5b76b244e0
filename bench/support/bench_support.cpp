/*
 * Gives each benchmark a settings store of its own in a temporary folder, used while a TempStore
 * lives. runQtBenchmarks builds the program's QApplication before Google Benchmark reads its
 * arguments and runs the benchmarks.
 */
#include "bench_support.h"

#include "platform/application.h"
#include "platform/settings_store.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace bench {

TempStore::TempStore()
{
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    platform::SettingsStore::useFile(filePath(QStringLiteral("settings.sqlite3")));
}

TempStore::~TempStore()
{
    // The store closes in the destructor body, before dir_ is destroyed and deletes its file.
    platform::SettingsStore::closeCurrent();
}

int runQtBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::initApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
