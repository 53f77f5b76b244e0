// Program Properties: from choosing a place in its list to the window drawn with that place's
// title, description and path. The places hold values of the given size without a single blank
// (the worst case for wrapping the description), and each iteration switches between two of them
// so that every field changes.
#include "bench_support.h"
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "platform/deferred_task.h"
#include "platform/form.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "windows/my_programs/form3.h"
#include "windows/program_properties/aopt.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

namespace {

const QString kCategory = QStringLiteral("Huge");

// A store of its own whose first two places hold `size` characters in each value.
struct HugePlacesStore {
    bench::TempStore store;
    explicit HugePlacesStore(qsizetype size)
    {
        SaveSetting(kAppName, kCategoriesSection, categoryNameKey(1), kCategory);
        for (int n = 1; n <= 2; ++n) {
            const QChar letter(QLatin1Char(char('a' + n)));
            writePlace(MakeCategoryKey(kCategory), n,
                       {QStringLiteral("/opt/") + QString(size, letter), QString(size, letter),
                        QString(size, letter.toUpper())});
        }
    }
};

bool busy(const AOPT& properties)
{
    for (const platform::DeferredTask* task :
         {properties.Timer7, properties.Timer4, properties.Timer2, properties.Timer6}) {
        if (task->armed()) return true;
    }
    return platform::Forms::get<Form3>().RefreshTimer->armed();
}

// Program Properties opened from My Programs' panel on the category, its start-up done.
AOPT& openProperties()
{
    Form3& programs = platform::Forms::get<Form3>();
    programs.ProgramName = MakeCategoryKey(kCategory);
    programs.Label1 = QStringLiteral("0");
    programs.show();
    Module1::OpenFromPanel = true;
    AOPT& properties = platform::Forms::get<AOPT>();
    properties.show();
    QElapsedTimer waited;
    waited.start();
    while (busy(properties) && waited.elapsed() < 10000) QCoreApplication::processEvents();
    return properties;
}

void BM_ShowPlaceOfHugeValues(benchmark::State& state)
{
    HugePlacesStore store(state.range(0));
    AOPT& properties = openProperties();
    int place = 0;
    for (auto _ : state) {
        place = 1 - place;
        properties.Combo1->setListIndex(place);
        properties.repaint();
    }
    platform::Forms::destroyAll();
}

BENCHMARK(BM_ShowPlaceOfHugeValues)
    ->Arg(2503)
    ->Arg(256 * 1024)
    ->Arg(1024 * 1024)
    ->Arg(16 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runQtBenchmarks(argc, argv);
}
