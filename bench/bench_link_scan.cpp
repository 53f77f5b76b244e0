// Scan for Broken Links: Start to "Done." over ten categories of twenty places, with My Programs
// reloading each category as the scan's loader. A third of the programs are missing, a third
// carry arguments, the rest are plain paths. The reloads are chained 1 ms deferred tasks, so the
// figure is mostly the event loop's turns and My Programs' reload of each category.
#include "bench_support.h"
#include "core/category_keys.h"
#include "core/options.h"
#include "platform/deferred_task.h"
#include "platform/form.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "windows/link_scanner/links.h"
#include "windows/my_programs/form3.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLabel>

namespace {

// A store of its own with ten full categories.
struct BenchStore {
    bench::TempStore store;
    BenchStore()
    {
        const QStringList programs =
            QDir(QStringLiteral("/usr/bin")).entryList(QDir::Files, QDir::Name);
        for (int c = 0; c < kCategoryCount; ++c) {
            const QString name = QStringLiteral("Bench Category %1").arg(c + 1);
            SaveSetting(kAppName, kCategoriesSection, categoryNameKey(c + 1), name);
            const QString stem = MakeCategoryKey(name);
            for (int i = 0; i < kPlaceCount; ++i) {
                QString path = QStringLiteral("/usr/bin/") + programs.value(c * kPlaceCount + i);
                if (i % 3 == 1) path = QStringLiteral("/nowhere/program %1").arg(i);
                if (i % 3 == 2) path += QStringLiteral(" --help");
                writePlace(stem, i + 1, {path, QStringLiteral("Program %1").arg(i + 1), {}});
            }
        }
    }
};

void runUntil(const std::function<bool()>& done)
{
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_FullScan(benchmark::State& state)
{
    BenchStore store;
    Form3& myPrograms = platform::Forms::get<Form3>();
    myPrograms.ProgramName = MakeCategoryKey(QStringLiteral("Bench Category 1"));
    myPrograms.Form_Activate();
    Links& links = platform::Forms::get<Links>();
    links.show();
    runUntil([&] { return !links.Timer4->armed(); });
    for (auto _ : state) {
        links.Command1_Click();
        runUntil([&] { return links.Label2->text() == QLatin1String("Done."); });
        state.PauseTiming();
        runUntil([&] { return !myPrograms.RefreshTimer->armed(); });
        state.ResumeTiming();
    }
    state.counters["broken"] = links.List1->count();
    platform::Forms::destroyAll();
}

BENCHMARK(BM_FullScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runQtBenchmarks(argc, argv);
}
