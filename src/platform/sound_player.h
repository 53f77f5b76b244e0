#pragma once

#include <QString>

namespace platform {

// Plays short WAV sounds in the background. A new sound cuts off the one playing; nothing is
// queued. Without a sound device the program stays silent: no error, no wait. Nothing is loaded
// before the first sound is asked for, so start-up does not pay for it.
class SoundPlayer {
public:
    // Starts playing the sound at a Qt resource path (":/sounds/2.wav") and returns at once; a
    // sound that cannot be loaded or played is silence.
    static void play(const QString& resourcePath);
    // The number of sounds handed over so far, and the last one (what tests can see on a machine
    // without a device).
    static int handedOver();
    static QString lastHandedOver();
};

}  // namespace platform
