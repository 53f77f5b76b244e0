// Start-up probe: the time from starting the process to its first main window being exposed, and
// the peak resident memory at that moment, for the program and for an empty Qt window.
//   startup_probe [runs]        runs both, prints medians
//   startup_probe child vantor|empty   (used by the above)
#include "core/options.h"
#include "core/splash.h"
#include "platform/application.h"
#include "platform/settings_store.h"
#include "windows/main_menu/form1.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Reports when the watched window is first exposed, then ends the process at once.
class ExposeWatcher : public QObject {
public:
    std::function<QWindow*()> target;
    long long startNs = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            QWindow* window = target();
            if (window && watched == window && window->isExposed()) {
                std::printf("%.2f %ld\n", double(nowNs() - startNs) / 1e6, peakRssKb());
                std::fflush(stdout);
                ::_exit(0);
            }
        }
        return false;
    }
};

int runChild(const std::string& mode)
{
    const long long startNs = std::stoll(qgetenv("VANTOR_PROBE_T0").toStdString());
    static int argc = 1;
    static char name[] = "startup_probe";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ExposeWatcher watcher;
    watcher.startNs = startNs;
    app.installEventFilter(&watcher);
    QWidget empty;
    if (mode == "empty") {
        watcher.target = [&empty] { return empty.windowHandle(); };
        empty.resize(449, 256);
        empty.show();
    } else {
        platform::initApplication(app);
        watcher.target = [] {
            Form1* menu = platform::Forms::find<Form1>();
            return menu ? menu->windowHandle() : nullptr;
        };
        platform::Forms::get<Splash>();
    }
    return app.exec();
}

struct Sample {
    double ms;
    long rssKb;
};

bool spawnOnce(const char* self, const char* mode, Sample& sample)
{
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string t0 = std::to_string(nowNs());
    setenv("VANTOR_PROBE_T0", t0.c_str(), 1);
    char* args[] = {const_cast<char*>(self), const_cast<char*>("child"), const_cast<char*>(mode),
                    nullptr};
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, self, &actions, nullptr, args, environ) == 0;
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

int runAll(const char* self, int runs)
{
    QTemporaryDir config;  // a store of the probe's own, shared by its runs
    setenv("XDG_CONFIG_HOME", config.path().toUtf8().constData(), 1);
    // A returning user: a first start opens the category editor, not the main menu.
    Options::FirstTime.save(QStringLiteral("False"));
    platform::SettingsStore::closeCurrent();
    std::printf(
        "%-14s %12s %14s   (%d runs, platform %s)\n", "window", "start ms", "peak RSS KiB", runs,
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "xcb" : qgetenv("QT_QPA_PLATFORM").constData());
    for (const char* mode : {"empty", "vantor"}) {
        std::vector<double> ms;
        std::vector<long> rss;
        for (int i = 0; i < runs; ++i) {
            Sample sample{};
            if (!spawnOnce(self, mode, sample)) {
                std::fprintf(stderr, "run of %s failed\n", mode);
                return 1;
            }
            ms.push_back(sample.ms);
            rss.push_back(sample.rssKb);
        }
        std::printf("%-14s %12.1f %14ld\n",
                    mode == std::string("empty") ? "empty Qt" : "Vantor III", median(ms),
                    median(rss));
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc >= 3 && std::string(argv[1]) == "child") return runChild(argv[2]);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 11;
    char self[4096] = {};
    if (!realpath("/proc/self/exe", self)) return 1;
    return runAll(self, runs);
}
