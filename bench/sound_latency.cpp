// Click latency: the time from handing a click to SoundPlayer to its first frames reaching the
// sound system. First the program's first click, which loads the plugin and connects, and how
// long it held up the caller; then the nine built-in sounds in turn, each cut off by the next; then
// a click after a pause (the output idle again); and the resident memory after it all.
//   sound_latency [gap-ms [times]]   clicks gap-ms apart (40); "times" prints each click's
//                                    CLOCK_MONOTONIC time, for a recorder at the sink to match
// Through the desktop's sound server, or ALSA where none answers; VANTOR_SOUND_DEVICE names an
// ALSA device to use instead ("default": through the server's ALSA plugin; "null": our own path
// alone).
#include "platform/sound_player.h"

#include <time.h>
#include <QApplication>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

qint64 nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The latency of one click in ms, or a negative number when it never reached a device; with
// callerMs, also how long play() held up its caller.
double clickMs(const QString& sound, double* callerMs = nullptr)
{
    const qint64 handed = nowNs();
    platform::SoundPlayer::play(sound);
    if (callerMs) *callerMs = double(nowNs() - handed) / 1e6;
    while (platform::SoundPlayer::lastStartedNs() < handed) {
        if (nowNs() - handed > 1000000000) return -1;
        QThread::usleep(100);
    }
    return double(platform::SoundPlayer::lastStartedNs() - handed) / 1e6;
}

// VmRSS and VmHWM from /proc/self/status.
QByteArray residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return {};
    QByteArray found;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS") || line.startsWith("VmHWM")) found += line.simplified() + ' ';
    }
    return found;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const unsigned long gapMs = arguments.size() > 1 ? arguments[1].toULong() : 40;
    const bool printTimes = arguments.size() > 2 && arguments[2] == QLatin1String("times");
    double firstCallerMs = 0;
    if (printTimes) std::printf("%lld\n", nowNs());
    const double firstMs = clickMs(QStringLiteral(":/sounds/2.wav"), &firstCallerMs);
    if (firstMs < 0) {
        std::printf("click latency: no sound device (%s): silent\n",
                    qUtf8Printable(platform::SoundPlayer::outputName()));
        return 0;
    }
    QThread::msleep(gapMs);
    std::vector<double> all;
    for (int round = 0; round < 5; ++round) {
        for (int id = 2; id <= 10; ++id) {
            if (printTimes) std::printf("%lld\n", nowNs());
            const double ms = clickMs(QStringLiteral(":/sounds/%1.wav").arg(id));
            if (ms >= 0) all.push_back(ms);
            QThread::msleep(gapMs);  // 40 ms: a click cut off by the next, as quick clicks do
        }
    }
    QThread::msleep(1000);
    const double afterPauseMs = clickMs(QStringLiteral(":/sounds/2.wav"));
    QThread::msleep(300);
    std::sort(all.begin(), all.end());
    const QString output = platform::SoundPlayer::outputName();
    std::printf("first click: %.2f ms to the device, %.2f ms in the caller\n", firstMs,
                firstCallerMs);
    if (all.empty()) return 0;
    std::printf(
        "click latency through %s: median %.2f ms, slowest %.2f ms (%zu of 45 clicks, "
        "%lu ms apart, goal 20 ms); after a pause %.2f ms\n",
        qUtf8Printable(output), all[all.size() / 2], all.back(), all.size(), gapMs, afterPauseMs);
    std::printf("memory after the clicks: %s\n", residentMemory().constData());
    return 0;
}
