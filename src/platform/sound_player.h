#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Plays short WAV sounds in the background. A new sound cuts off the one playing; nothing is
// queued. Without a sound device the program stays silent: no error, no wait.
class SoundPlayer {
public:
    // Starts playing the sound at a Qt resource path (":/sounds/2.wav"); returns at once.
    static void play(const QString& resourcePath);
    // The number of sounds handed over so far (what tests can see on a machine without a device).
    static int handedOver();
};

}  // namespace platform
