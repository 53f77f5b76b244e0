// My Programs: from a click on a place to its program running. The place's program is the
// start_stamp helper, which writes the moment its main began. The time counted runs from the
// mouse button's release over the place (the click is complete; the program starts on it) to that
// moment: the click handler, the click sound when one is chosen, the new process and its exec.
// Every click is one sample; the median of all of a kind's clicks is printed at the end. After
// each click the same helper is started by a bare posix_spawn, so that the two are compared at the
// same moments of a machine whose load comes and goes; that median and the ratio follow.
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

// My Programs on the category, with the click sound of the options loaded as a first click loads
// it, so that the clicks measured do not share the machine with the plugin's loading.
Form3& shownWindow()
{
    Module1::ClickSoundIndex = Options::Sound.wholeNumber().value_or(0);
    Form3& form = platform::Forms::get<Form3>();
    form.ProgramName = MakeCategoryKey(kCategory);
    form.show();
    if (QTest::qWaitForWindowExposed(&form) && clickSoundChosen()) {
        PlayClickSound();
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
    std::vector<double> bareSpawnsMs;  // the bare posix_spawn after each click
};

Kind silent{"sounds off", "-1", {}, {}};
Kind withSound{"click sound on", "0", {}, {}};

// The helper started by posix_spawn alone, with our environment, reaped: the least a start takes.
std::optional<double> bareSpawnMs(const QString& stampFile)
{
    QFile::remove(stampFile);
    char program[] = START_STAMP_PATH;
    char* const arguments[] = {program, nullptr};
    pid_t child = 0;
    const long long spawned = nowNs();
    if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0) {
        return std::nullopt;
    }
    const std::optional<long long> started = waitForStamp(stampFile);
    waitpid(child, nullptr, 0);
    if (!started) return std::nullopt;
    return double(*started - spawned) / 1e6;
}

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
        const std::optional<double> bareMs = bareSpawnMs(store.stampFile);
        if (!bareMs) {
            state.SkipWithError("the helper did not start by a bare posix_spawn");
            break;
        }
        kind.bareSpawnsMs.push_back(*bareMs);
    }
    platform::Forms::destroyAll();
}

void BM_ClickToStartSilent(benchmark::State& state)
{
    clickToStart(state, silent);
}

void BM_ClickToStartWithSound(benchmark::State& state)
{
    clickToStart(state, withSound);
}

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
    if (kind.bareSpawnsMs.empty()) return;
    const double bareMedian = percentile(kind.bareSpawnsMs, 0.5);
    std::printf(
        "bare posix_spawn to program start, beside those clicks: %.2f ms median, %.2f ms at "
        "90%% of %zu spawns\n",
        bareMedian, percentile(kind.bareSpawnsMs, 0.9), kind.bareSpawnsMs.size());
    const double ratio = median / bareMedian;
    std::printf("click to program start, %s, against a bare posix_spawn: %.2fx (goal %.1fx: %s)\n",
                kind.name, ratio, kGoalRatio, ratio <= kGoalRatio ? "met" : "missed");
}

}  // namespace

int main(int argc, char** argv)
{
    const int exitCode = bench::runQtBenchmarks(argc, argv);
    std::fflush(stdout);
    printSummary(silent);
    printSummary(withSound);
    return exitCode;
}
