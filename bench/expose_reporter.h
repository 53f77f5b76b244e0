#pragma once

// What both start-up probe children share: when their watched window is first exposed, they note
// the time since VANTOR_PROBE_T0 (CLOCK_MONOTONIC, ns, set by the parent just before spawning);
// 300 ms later, when what loads after the first windows (the sound plugin) has loaded, they print
// that time and the peak resident memory, then end at once.
#include <time.h>
#include <unistd.h>
#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <string>

namespace probe {

inline long long nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

inline long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

class ExposeReporter : public QObject {
public:
    explicit ExposeReporter(std::function<QWindow*()> target)
        : target_(std::move(target)), startNs_(std::stoll(qgetenv("VANTOR_PROBE_T0").toStdString()))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            QWindow* window = target_();
            if (window && watched == window && window->isExposed() && !exposedMs_) {
                exposedMs_ = double(nowNs() - startNs_) / 1e6;
                QTimer::singleShot(300, [this] {
                    std::printf("%.2f %ld\n", exposedMs_, peakRssKb());
                    std::fflush(stdout);
                    ::_exit(0);
                });
            }
        }
        return false;
    }

private:
    std::function<QWindow*()> target_;
    long long startNs_;
    double exposedMs_ = 0;
};

}  // namespace probe
