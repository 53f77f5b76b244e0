#include "platform/sound_player.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

namespace {

int handedOverCount = 0;
QString lastPath;

// One loaded effect per sound, kept for the next click: loading a sound again each time would
// delay it. The effects are children of the application so they go before Qt Multimedia does.
class Effects : public QObject {
public:
    // Asking for the device once is enough: without a sound server Qt finds none later either,
    // and every effect would only warn on each play.
    explicit Effects(QObject* parent)
        : QObject(parent), device_(QMediaDevices::defaultAudioOutput())
    {
    }

    void play(const QString& resourcePath)
    {
        if (device_.isNull()) return;
        QSoundEffect* effect = effectFor(resourcePath);
        if (playing_ && playing_ != effect) playing_->stop();
        effect->stop();
        effect->play();
        playing_ = effect;
    }

private:
    QSoundEffect* effectFor(const QString& resourcePath)
    {
        QSoundEffect*& effect = effects_[resourcePath];
        if (!effect) {
            effect = new QSoundEffect(device_, this);
            effect->setSource(QUrl(QStringLiteral("qrc") + resourcePath));
        }
        return effect;
    }

    QAudioDevice device_;
    QHash<QString, QSoundEffect*> effects_;
    QPointer<QSoundEffect> playing_;
};

Effects* effects()
{
    static QPointer<Effects> instance;
    if (!instance && QCoreApplication::instance()) {
        instance = new Effects(QCoreApplication::instance());
    }
    return instance;
}

}  // namespace

void SoundPlayer::play(const QString& resourcePath)
{
    ++handedOverCount;
    lastPath = resourcePath;
    if (Effects* player = effects()) player->play(resourcePath);
}

int SoundPlayer::handedOver()
{
    return handedOverCount;
}

QString SoundPlayer::lastHandedOver()
{
    return lastPath;
}

}  // namespace platform
