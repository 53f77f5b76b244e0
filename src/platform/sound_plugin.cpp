// The sound plugin: SoundBackend over the desktop's sound server (PulseAudio, or PipeWire's
// PulseAudio server), or over ALSA where no server answers. It alone links the sound libraries, so
// that they load with the first sound, not at every start. No codec library: the clicks are our
// own 16-bit PCM WAVs, decoded here.
#include "platform/sound_backend.h"
#include "platform/sound_output.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QtEndian>
#include <optional>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcVantorSound, "vantor")

// The data of a RIFF WAVE file of 16-bit PCM; nothing for any other file.
std::optional<Clip> decodeWav(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    Clip clip;
    bool pcm16 = false;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        const qsizetype body = at + 8;
        if (size > quint32(file.size() - body)) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            const char* format = file.constData() + body;
            pcm16 = qFromLittleEndian<quint16>(format) == 1
                    && qFromLittleEndian<quint16>(format + 14) == 16;
            clip.channels = qFromLittleEndian<quint16>(format + 2);
            clip.rate = qFromLittleEndian<quint32>(format + 4);
        } else if (id == "data") {
            clip.frames = file.mid(body, qsizetype(size));
        }
        at = body + qsizetype(size) + (size & 1);
    }
    if (!pcm16 || clip.channels == 0 || clip.channels > 2 || clip.rate == 0) return std::nullopt;
    return clip;
}

// VANTOR_SOUND_DEVICE names an ALSA device to play on instead (the benchmarks' "null" device, or
// "default" to measure the path through the server's ALSA plugin).
std::unique_ptr<SoundOutput> chooseOutput()
{
    const QByteArray device = qgetenv("VANTOR_SOUND_DEVICE");
    if (device.isEmpty()) {
        if (std::unique_ptr<SoundOutput> server = connectPulseOutput()) return server;
    }
    return openAlsaOutput(device.isEmpty() ? QByteArrayLiteral("default") : device);
}

}  // namespace

// Made on the thread that loads the plugin, which may wait for the sound server to answer. Decoded
// sounds are kept for the next click: decoding again each time would delay it.
class SoundPlugin : public QObject, public SoundBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VantorSoundBackend_iid)
    Q_INTERFACES(platform::SoundBackend)

public:
    SoundPlugin() : output_(chooseOutput())
    {
        qCInfo(lcVantorSound, "sounds play through %s", output_->name());
    }

    void play(const QString& resourcePath) override
    {
        if (const Clip* clip = clipFor(resourcePath)) output_->play(*clip);
    }

    qint64 lastStartedNs() const override { return output_->lastStartedNs(); }
    QString outputName() const override { return QString::fromLatin1(output_->name()); }

private:
    const Clip* clipFor(const QString& resourcePath)
    {
        if (auto known = clips_.constFind(resourcePath); known != clips_.cend()) {
            return known->has_value() ? &**known : nullptr;
        }
        QFile file(resourcePath);
        std::optional<Clip> clip;
        if (file.open(QIODevice::ReadOnly)) clip = decodeWav(file.readAll());
        const auto stored = clips_.insert(resourcePath, clip);
        return stored->has_value() ? &**stored : nullptr;
    }

    QHash<QString, std::optional<Clip>> clips_;
    std::unique_ptr<SoundOutput> output_;
};

}  // namespace platform

#include "sound_plugin.moc"
