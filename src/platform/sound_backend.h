#pragma once

#include <QObject>
#include <QString>

namespace platform {

// What the sound plugin offers SoundPlayer. The plugin alone links Qt Multimedia, so that its
// libraries load when sounds are first needed, not at every start.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Loads the sound at a Qt resource path, so that a later play() starts at once.
    virtual void prepare(const QString& resourcePath) = 0;
    // Starts the sound and returns at once, cutting off the one playing; without a sound device
    // it does nothing.
    virtual void play(const QString& resourcePath) = 0;
};

}  // namespace platform

#define VantorSoundBackend_iid "org.example.VantorIII.SoundBackend/1"
Q_DECLARE_INTERFACE(platform::SoundBackend, VantorSoundBackend_iid)
