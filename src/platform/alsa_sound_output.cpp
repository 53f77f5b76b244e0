// SoundOutput over ALSA's PCM interface: the fallback where no sound server answers (ALSA's
// "default" device still reaches a server through its ALSA plugin, where there is one).
#include "platform/sound_output.h"

#include <alsa/asoundlib.h>
#include <time.h>
#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

namespace {

// ALSA reports a missing card or server on stderr by itself; without a device we stay silent.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Plays one sound at a time on the thread that runs run(), so that neither opening the device nor
// writing to it ever holds up the windows. Writes never block (a sound server may hold a write
// for a long time), so a new sound cuts off the one playing within 10 ms.
class AlsaPlayer {
public:
    explicit AlsaPlayer(const QByteArray& device) : device_(device) {}
    ~AlsaPlayer()
    {
        if (pcm_) snd_pcm_close(pcm_);
    }
    AlsaPlayer(const AlsaPlayer&) = delete;
    AlsaPlayer& operator=(const AlsaPlayer&) = delete;

    // Whether the thread stopped within the time given: opening a device through a sound server
    // that never answers does not come back.
    bool stop(std::chrono::milliseconds within)
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
        return wake_.wait_for(lock, within, [this] { return stopped_; });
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

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || next_; });
            if (stopping_) {
                stopped_ = true;
                wake_.notify_all();
                return;
            }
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
            if (snd_pcm_open(&pcm_, device_.constData(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK)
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

private:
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
                lastStartedNs_ = monotonicNs();
                started = true;
            }
            data += snd_pcm_uframes_t(written) * frameBytes;
            left -= snd_pcm_uframes_t(written);
        }
        // No drain: the last 50 ms play out by themselves, and the next sound starts at once.
    }

    const QByteArray device_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Clip> next_;
    quint64 generation_ = 0;
    bool stopping_ = false;
    bool stopped_ = false;
    std::atomic<qint64> lastStartedNs_{0};
    snd_pcm_t* pcm_ = nullptr;  // the worker's alone
    unsigned rate_ = 0;
    unsigned channels_ = 0;
};

class AlsaOutput final : public SoundOutput {
public:
    explicit AlsaOutput(const QByteArray& device)
        : player_(std::make_shared<AlsaPlayer>(device)),
          worker_([player = player_] { player->run(); })
    {
    }
    // A thread stuck in a sound server is left to the end of the process, holding the player.
    ~AlsaOutput() override
    {
        if (player_->stop(std::chrono::milliseconds(500))) {
            worker_.join();
        } else {
            worker_.detach();
        }
    }
    AlsaOutput(const AlsaOutput&) = delete;
    AlsaOutput& operator=(const AlsaOutput&) = delete;

    void play(const Clip& clip) override { player_->play(clip); }
    qint64 lastStartedNs() const override { return player_->lastStartedNs(); }
    const char* name() const override { return "ALSA"; }

private:
    std::shared_ptr<AlsaPlayer> player_;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<SoundOutput> openAlsaOutput(const QByteArray& device)
{
    snd_lib_error_set_handler(quietAlsa);
    return std::make_unique<AlsaOutput>(device);
}

}  // namespace platform
