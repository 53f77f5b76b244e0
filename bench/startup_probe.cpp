// Start-up probe: the time from starting the process to its first main window being exposed, and
// the peak resident memory 300 ms later, for the program and for an empty Qt window (the
// empty_window program beside this one, which links nothing but Qt Widgets), and for that window
// showing a label and a button.
//   startup_probe [runs]        runs all three, prints medians and the program's ratios to the
//                               empty window
//   startup_probe child         the program's start (used by the above)
#include "core/options.h"
#include "core/splash.h"
#include "expose_reporter.h"
#include "platform/application.h"
#include "platform/settings_store.h"
#include "windows/main_menu/form1.h"

#include <spawn.h>
#include <sys/wait.h>
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

// Start-up to the main menu within 1.25 times the empty window's, peak memory within 1.3 times.
constexpr double kStartGoal = 1.25;
constexpr double kMemoryGoal = 1.3;

int runChild()
{
    static int argc = 1;
    static char name[] = "startup_probe";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    probe::ExposeReporter reporter([] {
        Form1* menu = platform::Forms::find<Form1>();
        return menu ? menu->windowHandle() : nullptr;
    });
    app.installEventFilter(&reporter);
    platform::initApplication(app);
    platform::Forms::get<Splash>();
    return app.exec();
}

struct Sample {
    double ms;
    long rssKb;
};

bool spawnOnce(const std::string& program, const char* argument, Sample& sample)
{
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string t0 = std::to_string(probe::nowNs());
    setenv("VANTOR_PROBE_T0", t0.c_str(), 1);
    char* args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr};
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char buffer[128] = {};
    const ssize_t got = spawned ? read(out[0], buffer, sizeof buffer - 1) : -1;
    close(out[0]);
    if (spawned) waitpid(pid, nullptr, 0);
    return got > 0 && std::sscanf(buffer, "%lf %ld", &sample.ms, &sample.rssKb) == 2;
}

template <class T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Series {
    std::string program;
    const char* argument;
    std::vector<double> ms;
    std::vector<long> rssKb;
};

// One run of each in turn, so that a busy machine slows both alike.
bool measure(std::vector<Series>& all, int runs)
{
    for (int i = 0; i < runs; ++i) {
        for (Series& series : all) {
            Sample sample{};
            if (!spawnOnce(series.program, series.argument, sample)) {
                std::fprintf(stderr, "run of %s failed\n", series.program.c_str());
                return false;
            }
            series.ms.push_back(sample.ms);
            series.rssKb.push_back(sample.rssKb);
        }
    }
    return true;
}

int runAll(const std::string& self, int runs)
{
    QTemporaryDir config;  // a store of the probe's own, shared by its runs
    setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
    // A returning user: a first start opens the category editor, not the main menu.
    Options::FirstTime.save(QStringLiteral("False"));
    platform::SettingsStore::closeCurrent();
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    std::vector<Series> all{{folder + "empty_window", nullptr, {}, {}},
                            {folder + "empty_window", "text", {}, {}},
                            {self, "child", {}, {}}};
    if (!measure(all, runs)) return 1;
    std::printf(
        "%-14s %12s %14s   (%d runs, platform %s)\n", "window", "start ms", "peak RSS KiB", runs,
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "xcb" : qgetenv("QT_QPA_PLATFORM").constData());
    const double emptyMs = median(all[0].ms);
    const long emptyKb = median(all[0].rssKb);
    const double vantorMs = median(all[2].ms);
    const long vantorKb = median(all[2].rssKb);
    std::printf("%-14s %12.1f %14ld\n", "empty Qt", emptyMs, emptyKb);
    // Not a goal: what a window with one label and one button costs over the empty one.
    const double textMs = median(all[1].ms);
    std::printf("%-14s %12.1f %14ld   (%.2fx and %.2fx: text alone)\n", "Qt with text", textMs,
                median(all[1].rssKb), textMs / emptyMs,
                double(median(all[1].rssKb)) / double(emptyKb));
    std::printf("%-14s %12.1f %14ld\n", "Vantor III", vantorMs, vantorKb);
    const double startRatio = vantorMs / emptyMs;
    const double memoryRatio = double(vantorKb) / double(emptyKb);
    std::printf("%-14s %11.2fx %13.2fx   (goal %.2fx and %.2fx: %s)\n", "ratio", startRatio,
                memoryRatio, kStartGoal, kMemoryGoal,
                startRatio <= kStartGoal && memoryRatio <= kMemoryGoal ? "met" : "missed");
    std::printf("%-14s %11.2fx %13.2fx   (against the window with text)\n", "", vantorMs / textMs,
                double(vantorKb) / double(median(all[1].rssKb)));
    // A busy machine adds the same time to every start, which makes the start ratios look better.
    double load[1] = {};
    if (getloadavg(load, 1) == 1) {
        std::printf("load average %.2f%s\n", load[0],
                    load[0] > 1.0 ? ": start ratios are only comparable on an idle machine" : "");
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc >= 2 && std::string(argv[1]) == "child") return runChild();
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 11;
    char self[PATH_MAX] = {};
    if (!realpath("/proc/self/exe", self)) return 1;
    return runAll(self, runs);
}
