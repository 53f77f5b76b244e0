#pragma once

#include <QObject>
#include <QString>

namespace platform {

// What the sound plugin offers SoundPlayer. The plugin alone links the sound libraries, so that
// they load when sounds are first needed, not at every start.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Starts the sound and returns at once, cutting off the one playing; without a sound device
    // it does nothing.
    virtual void play(const QString& resourcePath) = 0;
    // When the last sound's first frames went to the device (CLOCK_MONOTONIC, ns); 0 before any.
    virtual qint64 lastStartedNs() const = 0;
    // What the sounds play through ("PulseAudio", "ALSA").
    virtual QString outputName() const = 0;
};

}  // namespace platform

#define VantorSoundBackend_iid "org.example.VantorIII.SoundBackend/3"
Q_DECLARE_INTERFACE(platform::SoundBackend, VantorSoundBackend_iid)
