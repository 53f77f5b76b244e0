// Plays one click, then prints what the sound plugin chose to play it through ("ALSA") and, with
// the argument "frames", whether its first frames reached a device ("played" or "silent"). The
// sound tests run it once per sound server and device: the plugin chooses once per process.
#include "platform/sound_player.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <cstdio>
#include <functional>

namespace {

bool waitFor(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(5);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    platform::SoundPlayer::play(QStringLiteral(":/sounds/2.wav"));
    if (!waitFor([] { return !platform::SoundPlayer::outputName().isEmpty(); })) return 1;
    std::printf("%s", qUtf8Printable(platform::SoundPlayer::outputName()));
    if (app.arguments().contains(QLatin1String("frames"))) {
        const bool played = waitFor([] { return platform::SoundPlayer::lastStartedNs() != 0; });
        std::printf(" %s", played ? "played" : "silent");
    }
    std::printf("\n");
    return 0;
}
