// The sound plugin: SoundBackend over ALSA's PCM interface, the desktop's own path to the sound
// server (PipeWire and PulseAudio take ALSA's "default" device through their ALSA plugins). One
// library, no codec or network library: the clicks are our own 16-bit PCM WAVs, decoded here.
#include "platform/sound_backend.h"

#include <alsa/asoundlib.h>
#include <time.h>
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QtEndian>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

namespace {

// A sound as the device takes it: interleaved signed 16-bit little-endian frames.
struct Clip {
    unsigned rate = 0;
    unsigned channels = 0;
    QByteArray frames;
};

// The data of a RIFF WAVE file of 16-bit PCM; nothing for any other file.
std::optional<Clip> decodeWav(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    Clip clip;
    bool pcm16 = false;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        const qsizetype body = at + 8;
        if (size > quint32(file.size() - body)) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            const char* format = file.constData() + body;
            pcm16 = qFromLittleEndian<quint16>(format) == 1
                    && qFromLittleEndian<quint16>(format + 14) == 16;
            clip.channels = qFromLittleEndian<quint16>(format + 2);
            clip.rate = qFromLittleEndian<quint32>(format + 4);
        } else if (id == "data") {
            clip.frames = file.mid(body, qsizetype(size));
        }
        at = body + qsizetype(size) + (size & 1);
    }
    if (!pcm16 || clip.channels == 0 || clip.channels > 2 || clip.rate == 0) return std::nullopt;
    return clip;
}

qint64 nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// ALSA reports a missing card or server on stderr by itself; without a device we stay silent.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Plays one sound at a time on a thread of its own, so that neither opening the device nor
// writing to it ever holds up the windows. Writes never block (a sound server may hold a write
// for a long time), so a new sound cuts off the one playing within 10 ms.
class Player {
public:
    Player() : worker_([this] { run(); }) {}
    ~Player()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        worker_.join();
        if (pcm_) snd_pcm_close(pcm_);
    }

    void play(const Clip& clip)
    {
        {
            std::lock_guard lock(mutex_);
            next_ = clip;
            ++generation_;
        }
        wake_.notify_one();
    }

    qint64 lastStartedNs() const { return lastStartedNs_; }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || next_; });
            if (stopping_) return;
            const Clip clip = *std::exchange(next_, std::nullopt);
            const quint64 generation = generation_;
            lock.unlock();
            playNow(clip, generation);
            lock.lock();
        }
    }

    bool cutOff(quint64 generation)
    {
        std::lock_guard lock(mutex_);
        return stopping_ || generation != generation_;
    }

    // The device opens at the first sound; one that cannot be opened is tried again at the next.
    bool ready(const Clip& clip)
    {
        if (!pcm_) {
            static const QByteArray device = qEnvironmentVariableIsEmpty("VANTOR_SOUND_DEVICE")
                                                 ? QByteArrayLiteral("default")
                                                 : qgetenv("VANTOR_SOUND_DEVICE");
            if (snd_pcm_open(&pcm_, device.constData(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK)
                < 0) {
                pcm_ = nullptr;
                return false;
            }
        }
        snd_pcm_drop(pcm_);
        if (clip.rate != rate_ || clip.channels != channels_) {
            // A short buffer (50 ms) starts a click at once and lets the next one cut it off.
            if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                                   clip.channels, clip.rate, 1, 50000)
                < 0) {
                rate_ = channels_ = 0;
                return false;
            }
            rate_ = clip.rate;
            channels_ = clip.channels;
        }
        return snd_pcm_prepare(pcm_) >= 0;
    }

    void playNow(const Clip& clip, quint64 generation)
    {
        if (!ready(clip)) return;
        const snd_pcm_uframes_t frameBytes = 2 * clip.channels;
        const char* data = clip.frames.constData();
        snd_pcm_uframes_t left = snd_pcm_uframes_t(clip.frames.size()) / frameBytes;
        bool started = false;
        while (left > 0 && !cutOff(generation)) {
            const snd_pcm_uframes_t chunk = std::min<snd_pcm_uframes_t>(left, clip.rate / 100);
            snd_pcm_sframes_t written = snd_pcm_writei(pcm_, data, chunk);
            if (written == -EAGAIN) {
                // The device is full: wait a little, then look again whether a newer sound came.
                snd_pcm_wait(pcm_, 10);
                continue;
            }
            if (written < 0) written = snd_pcm_recover(pcm_, int(written), 1);
            if (written < 0) return;
            if (!started) {
                lastStartedNs_ = nowNs();
                started = true;
            }
            data += snd_pcm_uframes_t(written) * frameBytes;
            left -= snd_pcm_uframes_t(written);
        }
        // No drain: the last 50 ms play out by themselves, and the next sound starts at once.
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Clip> next_;
    quint64 generation_ = 0;
    bool stopping_ = false;
    std::atomic<qint64> lastStartedNs_{0};
    snd_pcm_t* pcm_ = nullptr;  // the worker's alone
    unsigned rate_ = 0;
    unsigned channels_ = 0;
    std::thread worker_;
};

}  // namespace

// Decoded sounds are kept for the next click: decoding again each time would delay it.
class AlsaSoundBackend : public QObject, public SoundBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VantorSoundBackend_iid)
    Q_INTERFACES(platform::SoundBackend)

public:
    AlsaSoundBackend() { snd_lib_error_set_handler(quietAlsa); }

    void prepare(const QString& resourcePath) override { clipFor(resourcePath); }

    void play(const QString& resourcePath) override
    {
        if (const Clip* clip = clipFor(resourcePath)) player_.play(*clip);
    }

    qint64 lastStartedNs() const override { return player_.lastStartedNs(); }

private:
    const Clip* clipFor(const QString& resourcePath)
    {
        if (auto known = clips_.constFind(resourcePath); known != clips_.cend()) {
            return known->has_value() ? &**known : nullptr;
        }
        QFile file(resourcePath);
        std::optional<Clip> clip;
        if (file.open(QIODevice::ReadOnly)) clip = decodeWav(file.readAll());
        return clips_.insert(resourcePath, clip)->has_value() ? &*clips_[resourcePath] : nullptr;
    }

    QHash<QString, std::optional<Clip>> clips_;
    Player player_;
};

}  // namespace platform

#include "alsa_sound_backend.moc"
