#pragma once

#include <QString>

namespace platform {

// Plays short WAV sounds in the background. A new sound cuts off the one playing; nothing is
// queued. Without a sound device, or without the sound plugin, the program stays silent: no
// error, no wait. The plugin (and the sound library with it) loads in the background at the first
// sound asked for, never at start-up.
class SoundPlayer {
public:
    // Starts playing the sound at a Qt resource path (":/sounds/2.wav") and returns at once; a
    // sound that cannot be loaded or played is silence.
    static void play(const QString& resourcePath);
    // Whether the plugin has been loaded.
    static bool backendLoaded();
    // The number of sounds handed over so far, and the last one (what tests can see on a machine
    // without a device).
    static int handedOver();
    static QString lastHandedOver();
    // When the last sound's first frames went to the device (CLOCK_MONOTONIC, ns); 0 before any
    // or without a device (what the latency benchmark reads).
    static qint64 lastStartedNs();
    // What the sounds play through ("PulseAudio", "ALSA"); empty until the plugin has loaded.
    static QString outputName();
};

}  // namespace platform
