#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <memory>

namespace platform {

// A sound as an output takes it: interleaved signed 16-bit little-endian frames.
struct Clip {
    unsigned rate = 0;
    unsigned channels = 0;
    QByteArray frames;
};

// Where the sound plugin's sounds go. play() returns at once and cuts off the sound playing;
// nothing is queued.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const Clip& clip) = 0;
    // When the last sound's first frames were handed to the sound system (CLOCK_MONOTONIC, ns); 0
    // before any.
    virtual qint64 lastStartedNs() const = 0;
    // For the log and the benchmarks.
    virtual const char* name() const = 0;
};

qint64 monotonicNs();

// The desktop's sound server over its own protocol (PulseAudio, or PipeWire's PulseAudio server);
// nothing when no server answers within a second. Waits for the answer: not for the UI thread.
std::unique_ptr<SoundOutput> connectPulseOutput();
// An ALSA PCM device ("default": the desktop's sound server through its ALSA plugin, if any).
std::unique_ptr<SoundOutput> openAlsaOutput(const QByteArray& device);

}  // namespace platform
