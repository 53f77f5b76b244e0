#include "platform/sound_player.h"

namespace platform {

namespace {
int handedOverCount = 0;
}

void SoundPlayer::play(const QString&)
{
    ++handedOverCount;
}

int SoundPlayer::handedOver()
{
    return handedOverCount;
}

}  // namespace platform
