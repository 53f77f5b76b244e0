// Click latency: the time from handing a click to SoundPlayer to its first frames reaching the
// sound device. First the program's first click, which loads the plugin and opens the device, and
// how long it held up the caller; then the nine built-in sounds in turn. ALSA's "default" device,
// or the one VANTOR_SOUND_DEVICE names (the "null" device measures our own path where the machine
// has no sound).
#include "platform/sound_player.h"

#include <time.h>
#include <QApplication>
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

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QByteArray device = qgetenv("VANTOR_SOUND_DEVICE");
    double firstCallerMs = 0;
    const double firstMs = clickMs(QStringLiteral(":/sounds/2.wav"), &firstCallerMs);
    std::vector<double> all;
    for (int round = 0; round < 5; ++round) {
        for (int id = 2; id <= 10; ++id) {
            const double ms = clickMs(QStringLiteral(":/sounds/%1.wav").arg(id));
            if (ms < 0) {
                std::printf("click latency: no sound device (\"%s\"): silent\n",
                            device.isEmpty() ? "default" : device.constData());
                return 0;
            }
            all.push_back(ms);
            QThread::msleep(40);  // a click cut off by the next, as quick clicks do
        }
    }
    std::sort(all.begin(), all.end());
    std::printf("first click: %.2f ms to the device, %.2f ms in the caller\n", firstMs,
                firstCallerMs);
    std::printf(
        "click latency on \"%s\": median %.2f ms, slowest %.2f ms (%zu clicks, goal 20 ms)\n",
        device.isEmpty() ? "default" : device.constData(), all[all.size() / 2], all.back(),
        all.size());
    return 0;
}
