// The sound plugin: SoundBackend over QSoundEffect.
#include "platform/sound_backend.h"

#include <QAudioDevice>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

// One loaded effect per sound, kept for the next click: loading a sound again each time would
// delay it. SoundPlayer makes the backend a child of the application, so the effects go before
// Qt Multimedia does.
class QtSoundBackend : public QObject, public SoundBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VantorSoundBackend_iid)
    Q_INTERFACES(platform::SoundBackend)

public:
    // Asking for the device once is enough: without a sound server Qt finds none later either,
    // and every effect would only warn on each play.
    QtSoundBackend() : device_(QMediaDevices::defaultAudioOutput()) {}

    void prepare(const QString& resourcePath) override
    {
        if (!device_.isNull()) effectFor(resourcePath);
    }

    void play(const QString& resourcePath) override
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

}  // namespace platform

#include "qt_sound_backend.moc"
