// My Programs: from a click on a category label to its twenty places drawn with their icons.
// Each iteration switches between two categories of twenty real programs, so every title, path
// and icon changes; "drawn" means after the click handler and a synchronous repaint of the window.
// Cold clears the shell icon cache (and Qt's pixmap cache) before each click; warm keeps it.
#include "bench_support.h"
#include "core/category_keys.h"
#include "core/options.h"
#include "platform/form.h"
#include "platform/settings_store.h"
#include "platform/shell_icons.h"
#include "windows/my_programs/form3.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmapCache>

namespace {

constexpr int kCategoriesUsed = 2;

// Forty programs: well-known ones first, topped up from /usr/bin.
QStringList programs()
{
    QStringList found;
    for (const char* name : {"python3", "vim", "git", "bash", "cmake", "xdotool", "convert",
                             "sqlite3", "ls", "gzip", "perl", "curl", "make", "gcc", "tar"}) {
        const QString path = QStringLiteral("/usr/bin/") + QLatin1String(name);
        if (QFileInfo(path).isExecutable()) found << path;
    }
    const QStringList more = QDir(QStringLiteral("/usr/bin")).entryList(QDir::Files, QDir::Name);
    for (qsizetype at = 0; found.size() < kPlaceCount * kCategoriesUsed && at < more.size(); ++at) {
        const QString path = QStringLiteral("/usr/bin/") + more[at];
        if (!found.contains(path)) found << path;
    }
    return found;
}

// A store of its own with two full categories.
struct BenchStore {
    bench::TempStore store;
    BenchStore()
    {
        const QStringList paths = programs();
        for (int c = 0; c < kCategoriesUsed; ++c) {
            const QString name = QStringLiteral("Bench Category %1").arg(c + 1);
            SaveSetting(kAppName, kCategoriesSection, categoryNameKey(c + 1), name);
            const QString stem = MakeCategoryKey(name);
            for (int i = 0; i < kPlaceCount; ++i) {
                const QString path = paths.value(c * kPlaceCount + i);
                writePlace(stem, i + 1,
                           {path, QFileInfo(path).fileName(), QStringLiteral("Starts ") + path});
            }
        }
    }
};

Form3& shownWindow()
{
    Form3& form = platform::Forms::get<Form3>();
    form.ProgramName = MakeCategoryKey(QStringLiteral("Bench Category 1"));
    form.show();
    QCoreApplication::processEvents();
    return form;
}

void chooseAndDraw(Form3& form, int category)
{
    form.Choose_Click(category);
    form.repaint();
}

void BM_ChooseCategoryCold(benchmark::State& state)
{
    BenchStore store;
    Form3& form = shownWindow();
    int category = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::ShellIcons::clearCache();
        QPixmapCache::clear();
        category = 1 - category;
        state.ResumeTiming();
        chooseAndDraw(form, category);
    }
    platform::Forms::destroyAll();
}

void BM_ChooseCategoryWarm(benchmark::State& state)
{
    BenchStore store;
    Form3& form = shownWindow();
    chooseAndDraw(form, 0);
    chooseAndDraw(form, 1);
    int category = 1;
    for (auto _ : state) {
        category = 1 - category;
        chooseAndDraw(form, category);
    }
    platform::Forms::destroyAll();
}

// Twenty places whose titles and descriptions hold 1 MB each: the labels show their first few
// thousand characters, so opening the category and hovering a place cost what they cost with
// short texts.
struct HugeValuesStore {
    bench::TempStore store;
    HugeValuesStore()
    {
        const qsizetype megabyte = 1024 * 1024;
        for (int c = 0; c < kCategoriesUsed; ++c) {
            const QString name = QStringLiteral("Huge %1").arg(c + 1);
            SaveSetting(kAppName, kCategoriesSection, categoryNameKey(c + 1), name);
            for (int i = 0; i < kPlaceCount; ++i) {
                writePlace(MakeCategoryKey(name), i + 1,
                           {QString(), QString(megabyte, QLatin1Char('a' + i)),
                            QString(megabyte, QLatin1Char('A' + i))});
            }
        }
    }
};

void BM_ChooseCategoryOfHugeValues(benchmark::State& state)
{
    HugeValuesStore store;
    Form3& form = shownWindow();
    int category = 0;
    for (auto _ : state) {
        category = 1 - category;
        chooseAndDraw(form, category);
    }
    platform::Forms::destroyAll();
}

void BM_HoverPlaceOfHugeValues(benchmark::State& state)
{
    HugeValuesStore store;
    Form3& form = shownWindow();
    chooseAndDraw(form, 0);
    int place = 0;
    for (auto _ : state) {
        place = (place + 1) % kPlaceCount;
        form.Button_MouseMove(place);
        form.repaint();
    }
    platform::Forms::destroyAll();
}

BENCHMARK(BM_ChooseCategoryCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseCategoryWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseCategoryOfHugeValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverPlaceOfHugeValues)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::runQtBenchmarks(argc, argv);
}
