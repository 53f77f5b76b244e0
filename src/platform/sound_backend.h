#pragma once

#include <QObject>
#include <QString>

namespace platform {

// What the sound plugin offers SoundPlayer. The plugin alone links the sound library, so that it
// loads when sounds are first needed, not at every start.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Loads the sound at a Qt resource path, so that a later play() starts at once.
    virtual void prepare(const QString& resourcePath) = 0;
    // Starts the sound and returns at once, cutting off the one playing; without a sound device
    // it does nothing.
    virtual void play(const QString& resourcePath) = 0;
    // When the last sound's first frames went to the device (CLOCK_MONOTONIC, ns); 0 before any.
    virtual qint64 lastStartedNs() const = 0;
};

}  // namespace platform

#define VantorSoundBackend_iid "org.example.VantorIII.SoundBackend/2"
Q_DECLARE_INTERFACE(platform::SoundBackend, VantorSoundBackend_iid)
