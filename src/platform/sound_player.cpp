#include "platform/sound_player.h"

#include "platform/guard.h"
#include "platform/sound_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

namespace {

int handedOverCount = 0;
QString lastPath;

bool runsFromBuildTree(const QString& programFolder)
{
    const QString buildTree = QFileInfo(QStringLiteral(VANTOR_BUILD_DIR)).canonicalFilePath();
    return !buildTree.isEmpty()
           && (programFolder == buildTree
               || programFolder.startsWith(buildTree + QLatin1Char('/')));
}

// A program run from its build tree uses the plugin built there, never an older installed one. An
// installed program finds its plugin from its own folder (an install moved as a whole), then where
// it was installed to (a libdir outside the prefix).
QStringList pluginFiles()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (runsFromBuildTree(programFolder)) return {QStringLiteral(VANTOR_SOUND_BUILT)};
    return {QDir(programFolder).filePath(QStringLiteral(VANTOR_SOUND_INSTALLED)),
            QStringLiteral(VANTOR_SOUND_INSTALLED_FULL)};
}

QObject* loadPlugin()
{
    for (const QString& file : pluginFiles()) {
        if (!QFileInfo(file).isFile()) continue;
        QPluginLoader loader(file);
        QObject* plugin = loader.instance();
        if (qobject_cast<SoundBackend*>(plugin)) return plugin;
        qCWarning(lcVantor, "sound plugin %s not loaded: %s", qUtf8Printable(file),
                  qUtf8Printable(loader.errorString()));
        return nullptr;
    }
    qCWarning(lcVantor, "no sound plugin found: sounds are silent");
    return nullptr;
}

// The plugin, loaded at the first sound on a thread of its own: loading it (and the sound
// libraries it links) must not hold up the click that asked for the sound. Sounds asked for while
// it loads are not queued: the newest plays as soon as it has loaded. A plugin that cannot be
// found is not looked for again at every click.
class PluginHolder {
public:
    static PluginHolder& get()
    {
        static PluginHolder holder;
        return holder;
    }

    void play(const QString& resourcePath)
    {
        std::lock_guard lock(mutex_);
        switch (state_) {
            case State::NotLookedFor:
                if (!QCoreApplication::instance()) return;
                state_ = State::Loading;
                pending_ = resourcePath;
                loading_ = std::thread([this] { load(); });
                // Its sounds go with the application.
                qAddPostRoutine([] { get().unload(); });
                return;
            case State::Loading: pending_ = resourcePath; return;
            case State::LookedFor:
                if (backend_) backend_->play(resourcePath);
                return;
        }
    }

    bool loaded() const
    {
        std::lock_guard lock(mutex_);
        return backend_ != nullptr;
    }

    qint64 lastStartedNs() const
    {
        std::lock_guard lock(mutex_);
        return backend_ ? backend_->lastStartedNs() : 0;
    }

    QString outputName() const
    {
        std::lock_guard lock(mutex_);
        return backend_ ? backend_->outputName() : QString();
    }

private:
    enum class State { NotLookedFor, Loading, LookedFor };

    void load()
    {
        QObject* plugin = loadPlugin();
        // The application's thread deletes it.
        if (plugin && QCoreApplication::instance()) {
            plugin->moveToThread(QCoreApplication::instance()->thread());
        }
        std::lock_guard lock(mutex_);
        plugin_ = plugin;
        backend_ = qobject_cast<SoundBackend*>(plugin);
        if (backend_) backend_->play(std::exchange(pending_, QString()));
        state_ = State::LookedFor;
    }

    void unload()
    {
        if (loading_.joinable()) loading_.join();
        std::lock_guard lock(mutex_);
        delete std::exchange(plugin_, nullptr);
        backend_ = nullptr;
        state_ = State::NotLookedFor;
    }

    mutable std::mutex mutex_;
    State state_ = State::NotLookedFor;
    QString pending_;
    QObject* plugin_ = nullptr;
    SoundBackend* backend_ = nullptr;
    std::thread loading_;
};

}  // namespace

void SoundPlayer::play(const QString& resourcePath)
{
    ++handedOverCount;
    lastPath = resourcePath;
    PluginHolder::get().play(resourcePath);
}

bool SoundPlayer::backendLoaded()
{
    return PluginHolder::get().loaded();
}

int SoundPlayer::handedOver()
{
    return handedOverCount;
}

QString SoundPlayer::lastHandedOver()
{
    return lastPath;
}

qint64 SoundPlayer::lastStartedNs()
{
    return PluginHolder::get().lastStartedNs();
}

QString SoundPlayer::outputName()
{
    return PluginHolder::get().outputName();
}

}  // namespace platform
