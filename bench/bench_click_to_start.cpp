// My Programs: from a click on a place to its program running. The place's program is the
// start_stamp helper, which writes the moment its main began. The time counted runs from the
// mouse button's release over the place (the click is complete; the program starts on it) to that
// moment: the click handler, the click sound when one is chosen, the new process and its exec.
// Every click is one sample; the median of all of a kind's clicks is printed at the end, beside
// the same helper started by a bare posix_spawn and the ratio of the two.
#include "bench_support.h"
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "platform/form.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "windows/my_programs/form3.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr double kGoalMs = 5.0;
constexpr double kGoalRatio = 1.5;  // a click's start against a bare posix_spawn
constexpr int kClicksPerRun = 40;
const QString kCategory = QStringLiteral("Bench Category");

long long nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// A store of its own: one category whose first place is the helper, and the sound option.
struct BenchStore {
    bench::TempStore store;
    QString stampFile = store.filePath(QStringLiteral("started"));
    explicit BenchStore(const QString& sound)
    {
        qputenv("VANTOR_START_STAMP", stampFile.toUtf8());
        SaveSetting(kAppName, kCategoriesSection, categoryNameKey(1), kCategory);
        writePlace(MakeCategoryKey(kCategory), 1,
                   {QStringLiteral(START_STAMP_PATH), QStringLiteral("Start stamp"),
                    QStringLiteral("Writes when it started")});
        Options::Sound.save(sound);
    }
};

bool clickSoundChosen()
{
    return Module1::ClickSoundIndex >= 0 && Module1::ClickSoundIndex <= 8;
}

// My Programs on the category, with the click sound of the options readied as a start readies it.
Form3& shownWindow()
{
    Module1::ClickSoundIndex = Options::Sound.wholeNumber().value_or(0);
    Form3& form = platform::Forms::get<Form3>();
    form.ProgramName = MakeCategoryKey(kCategory);
    form.show();
    if (QTest::qWaitForWindowExposed(&form) && clickSoundChosen()) {
        PreloadClickSound();
        (void)QTest::qWaitFor([] { return platform::SoundPlayer::backendLoaded(); });
    }
    return form;
}

// The helper's start time, once it has written it.
std::optional<long long> waitForStamp(const QString& file)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::ifstream in(file.toStdString());
        long long started = 0;
        if (in >> started) return started;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return std::nullopt;
}

struct Kind {
    const char* name;
    const char* sound;  // the stored "Sound": -1 is no sound
    std::vector<double> clicksMs;
};

Kind silent{"sounds off", "-1", {}};
Kind withSound{"click sound on", "0", {}};

void clickToStart(benchmark::State& state, Kind& kind)
{
    BenchStore store{QLatin1String(kind.sound)};
    Form3& form = shownWindow();
    QWindow* window = form.windowHandle();
    const QPoint place = form.Button[0]->mapTo(&form, form.Button[0]->rect().center());
    // A failed start would wait on a message box; make sure it cannot come to that.
    if (form.Path[0] != QLatin1String(START_STAMP_PATH)
        || !QFileInfo(form.Path[0]).isExecutable()) {
        state.SkipWithError("the place does not hold the start_stamp helper");
    }
    if (clickSoundChosen() && !platform::SoundPlayer::backendLoaded()) {
        state.SkipWithError("no sound plugin: the click sound would be silence");
    }
    QTest::mouseClick(window, Qt::LeftButton, {}, place);  // swallowed, as the first always is
    for (auto _ : state) {
        QFile::remove(store.stampFile);
        QTest::mousePress(window, Qt::LeftButton, {}, place);
        const long long released = nowNs();
        QTest::mouseRelease(window, Qt::LeftButton, {}, place);
        const std::optional<long long> started = waitForStamp(store.stampFile);
        if (!started) {
            state.SkipWithError("the place's program did not start");
            break;
        }
        const double ms = double(*started - released) / 1e6;
        state.SetIterationTime(ms / 1e3);
        kind.clicksMs.push_back(ms);
    }
    platform::Forms::destroyAll();
}

// The helper started by posix_spawn alone, with our environment: the least a start can take.
std::vector<double> bareSpawnsMs;

void BM_BarePosixSpawn(benchmark::State& state)
{
    bench::TempStore store;
    const QString stampFile = store.filePath(QStringLiteral("started"));
    qputenv("VANTOR_START_STAMP", stampFile.toUtf8());
    char program[] = START_STAMP_PATH;
    char* const arguments[] = {program, nullptr};
    for (auto _ : state) {
        QFile::remove(stampFile);
        pid_t child = 0;
        const long long spawned = nowNs();
        if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0) {
            state.SkipWithError("the helper could not be spawned");
            break;
        }
        const std::optional<long long> started = waitForStamp(stampFile);
        waitpid(child, nullptr, 0);
        if (!started) {
            state.SkipWithError("the helper did not start");
            break;
        }
        const double ms = double(*started - spawned) / 1e6;
        state.SetIterationTime(ms / 1e3);
        bareSpawnsMs.push_back(ms);
    }
}

void BM_ClickToStartSilent(benchmark::State& state)
{
    clickToStart(state, silent);
}

void BM_ClickToStartWithSound(benchmark::State& state)
{
    clickToStart(state, withSound);
}

BENCHMARK(BM_BarePosixSpawn)
    ->UseManualTime()
    ->Iterations(kClicksPerRun)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickToStartSilent)
    ->UseManualTime()
    ->Iterations(kClicksPerRun)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickToStartWithSound)
    ->UseManualTime()
    ->Iterations(kClicksPerRun)
    ->Unit(benchmark::kMillisecond);

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::size_t(fraction * double(values.size() - 1))];
}

void printSummary(const Kind& kind)
{
    if (kind.clicksMs.empty()) return;
    const double median = percentile(kind.clicksMs, 0.5);
    std::printf(
        "click to program start, %s: %.2f ms median, %.2f ms at 90%% of %zu clicks "
        "(goal %.0f ms: %s)\n",
        kind.name, median, percentile(kind.clicksMs, 0.9), kind.clicksMs.size(), kGoalMs,
        median < kGoalMs ? "met" : "missed");
    if (bareSpawnsMs.empty()) return;
    const double ratio = median / percentile(bareSpawnsMs, 0.5);
    std::printf("click to program start, %s, against a bare posix_spawn: %.2fx (goal %.1fx: %s)\n",
                kind.name, ratio, kGoalRatio, ratio <= kGoalRatio ? "met" : "missed");
}

void printBareSpawnSummary()
{
    if (bareSpawnsMs.empty()) return;
    std::printf(
        "bare posix_spawn to program start: %.2f ms median, %.2f ms at 90%% of %zu spawns\n",
        percentile(bareSpawnsMs, 0.5), percentile(bareSpawnsMs, 0.9), bareSpawnsMs.size());
}

}  // namespace

int main(int argc, char** argv)
{
    const int exitCode = bench::runQtBenchmarks(argc, argv);
    std::fflush(stdout);
    printBareSpawnSummary();
    printSummary(silent);
    printSummary(withSound);
    return exitCode;
}
