// SoundOutput over the sound server's own protocol, through libpulse's asynchronous API: nothing
// here waits for the server, except the first connection, which the plugin makes off the UI
// thread. Clicks are "event" sounds, so that the desktop's event-sound volume applies to them.
#include "platform/sound_output.h"

#include <pulse/pulseaudio.h>
#include <atomic>
#include <map>
#include <optional>
#include <utility>

namespace platform {

namespace {

constexpr pa_usec_t kAnswerWithinUs = 1000000;
// A small target buffer: the server plays a click soon after it arrives.
constexpr pa_usec_t kTargetBufferUs = 20000;
// A stream is corked once its last sound has played out (and this long after), so that an idle
// program keeps neither the server nor itself awake.
constexpr pa_usec_t kCorkAfterUs = 200000;

void finish(pa_operation* operation)
{
    if (operation) pa_operation_unref(operation);
}

bool isOver(pa_context_state_t state)
{
    return state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED;
}

class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop)
    {
        pa_threaded_mainloop_lock(loop_);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

// One playback stream per format, kept for the next click. A click drops what the server still
// holds of the last one and starts at once. A server that goes away is connected to again at the
// next click, which plays once the server answers.
class PulseOutput final : public SoundOutput {
public:
    PulseOutput() : loop_(pa_threaded_mainloop_new()) {}
    ~PulseOutput() override
    {
        if (!loop_) return;
        {
            LoopLock lock(loop_);
            if (corkTimer_) pa_threaded_mainloop_get_api(loop_)->time_free(corkTimer_);
            dropContext();
        }
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // Whether the server answered within kAnswerWithinUs.
    bool connect()
    {
        if (!loop_ || pa_threaded_mainloop_start(loop_) < 0) return false;
        LoopLock lock(loop_);
        if (!connectContext()) return false;
        pa_time_event* deadline = pa_context_rttime_new(
            context_, pa_rtclock_now() + kAnswerWithinUs,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
                auto* output = static_cast<PulseOutput*>(self);
                output->late_ = true;
                pa_threaded_mainloop_signal(output->loop_, 0);
            },
            this);
        while (!late_ && !isOver(pa_context_get_state(context_))
               && pa_context_get_state(context_) != PA_CONTEXT_READY) {
            pa_threaded_mainloop_wait(loop_);
        }
        pa_threaded_mainloop_get_api(loop_)->time_free(deadline);
        return pa_context_get_state(context_) == PA_CONTEXT_READY;
    }

    void play(const Clip& clip) override
    {
        LoopLock lock(loop_);
        playLocked(clip);
    }

    qint64 lastStartedNs() const override { return lastStartedNs_; }
    const char* name() const override { return "PulseAudio"; }

private:
    struct Stream {
        pa_stream* stream = nullptr;
        std::optional<Clip> waiting;  // until the stream is ready
        bool corked = false;
    };
    using Format = std::pair<unsigned, unsigned>;  // rate, channels

    bool connectContext()
    {
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Vantor III");
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "org.example.VantorIII");
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "org.example.VantorIII");
        context_ =
            pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), nullptr, properties);
        pa_proplist_free(properties);
        if (!context_) return false;
        pa_context_set_state_callback(
            context_, [](pa_context*, void* self) { static_cast<PulseOutput*>(self)->onContext(); },
            this);
        // Never start a server of our own: without one, the plugin falls back to ALSA.
        return pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
    }

    void dropContext()
    {
        for (auto& [format, stream] : streams_) {
            pa_stream_set_state_callback(stream.stream, nullptr, nullptr);
            pa_stream_disconnect(stream.stream);
            pa_stream_unref(stream.stream);
        }
        streams_.clear();
        if (!context_) return;
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(std::exchange(context_, nullptr));
    }

    void onContext()
    {
        pa_threaded_mainloop_signal(loop_, 0);
        if (pa_context_get_state(context_) == PA_CONTEXT_READY && waitingForServer_) {
            playLocked(*std::exchange(waitingForServer_, std::nullopt));
        }
    }

    void playLocked(const Clip& clip)
    {
        if (!context_ || isOver(pa_context_get_state(context_))) {
            dropContext();
            if (!connectContext()) return;
        }
        if (pa_context_get_state(context_) != PA_CONTEXT_READY) {
            waitingForServer_ = clip;
            return;
        }
        Stream* stream = streamFor({clip.rate, clip.channels});
        if (!stream) return;
        cutOffAllBut(stream);
        if (pa_stream_get_state(stream->stream) == PA_STREAM_READY) {
            start(*stream, clip);
        } else {
            stream->waiting = clip;
        }
    }

    // A stream whose connection failed is made again.
    Stream* streamFor(Format format)
    {
        if (auto known = streams_.find(format); known != streams_.end()) {
            const pa_stream_state_t state = pa_stream_get_state(known->second.stream);
            if (state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED) return &known->second;
            pa_stream_set_state_callback(known->second.stream, nullptr, nullptr);
            pa_stream_unref(known->second.stream);
            streams_.erase(known);
        }
        const pa_sample_spec spec{PA_SAMPLE_S16LE, format.first, quint8(format.second)};
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
        pa_stream* made =
            pa_stream_new_with_proplist(context_, "Click", &spec, nullptr, properties);
        pa_proplist_free(properties);
        if (!made) return nullptr;
        // Play as soon as anything is there (a whole click is written at once), and stop, not
        // run on, when it has played out.
        const auto frame = quint32(pa_frame_size(&spec));
        const pa_buffer_attr buffer{quint32(-1), quint32(pa_usec_to_bytes(kTargetBufferUs, &spec)),
                                    frame, quint32(-1), quint32(-1)};
        Stream& stream = streams_[format];
        stream.stream = made;
        pa_stream_set_state_callback(made, &PulseOutput::onStream, this);
        if (pa_stream_connect_playback(made, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                       nullptr)
            < 0) {
            pa_stream_set_state_callback(made, nullptr, nullptr);
            pa_stream_unref(made);
            streams_.erase(format);
            return nullptr;
        }
        return &stream;
    }

    static void onStream(pa_stream* made, void* self)
    {
        auto* output = static_cast<PulseOutput*>(self);
        for (auto& [format, stream] : output->streams_) {
            if (stream.stream == made && stream.waiting
                && pa_stream_get_state(made) == PA_STREAM_READY) {
                output->start(stream, *std::exchange(stream.waiting, std::nullopt));
            }
        }
    }

    void cutOffAllBut(const Stream* playing)
    {
        for (auto& [format, stream] : streams_) {
            if (&stream == playing) continue;
            stream.waiting.reset();
            if (pa_stream_get_state(stream.stream) == PA_STREAM_READY) {
                finish(pa_stream_flush(stream.stream, nullptr, nullptr));
            }
        }
    }

    // Drops what the server holds of the last click and hands it the whole new one.
    void start(Stream& stream, const Clip& clip)
    {
        if (stream.corked) {
            finish(pa_stream_cork(stream.stream, 0, nullptr, nullptr));
            stream.corked = false;
        }
        finish(pa_stream_flush(stream.stream, nullptr, nullptr));
        if (pa_stream_write(stream.stream, clip.frames.constData(), size_t(clip.frames.size()),
                            nullptr, 0, PA_SEEK_RELATIVE)
            < 0) {
            return;
        }
        lastStartedNs_ = monotonicNs();
        const quint64 frames = quint64(clip.frames.size()) / (2 * clip.channels);
        corkLater(frames * 1000000 / clip.rate + kCorkAfterUs);
    }

    void corkLater(pa_usec_t afterUs)
    {
        const pa_usec_t at = pa_rtclock_now() + afterUs;
        if (corkTimer_) {
            pa_context_rttime_restart(context_, corkTimer_, at);
            return;
        }
        corkTimer_ = pa_context_rttime_new(
            context_, at,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
                static_cast<PulseOutput*>(self)->corkAll();
            },
            this);
    }

    void corkAll()
    {
        for (auto& [format, stream] : streams_) {
            if (stream.corked || pa_stream_get_state(stream.stream) != PA_STREAM_READY) continue;
            finish(pa_stream_cork(stream.stream, 1, nullptr, nullptr));
            stream.corked = true;
        }
    }

    pa_threaded_mainloop* loop_;
    pa_context* context_ = nullptr;
    std::map<Format, Stream> streams_;  // a map: a stream's place stays put for its callbacks
    std::optional<Clip> waitingForServer_;
    pa_time_event* corkTimer_ = nullptr;
    bool late_ = false;  // the server did not answer in time
    std::atomic<qint64> lastStartedNs_{0};
};

}  // namespace

std::unique_ptr<SoundOutput> connectPulseOutput()
{
    auto output = std::make_unique<PulseOutput>();
    if (!output->connect()) return nullptr;
    return output;
}

}  // namespace platform
