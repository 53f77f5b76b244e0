#include "platform/sound_player.h"

#include "platform/guard.h"
#include "platform/sound_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPluginLoader>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>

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
        if (qobject_cast<SoundBackend*>(plugin)) {
            // Its sounds go with the application.
            plugin->setParent(QCoreApplication::instance());
            return plugin;
        }
        qCWarning(lcVantor, "sound plugin %s not loaded: %s", qUtf8Printable(file),
                  qUtf8Printable(loader.errorString()));
        return nullptr;
    }
    qCWarning(lcVantor, "no sound plugin found: sounds are silent");
    return nullptr;
}

QPointer<QObject>& loadedPlugin()
{
    static QPointer<QObject> plugin;
    return plugin;
}

// Looked for once: a plugin that cannot be found is not looked for again at every click.
SoundBackend* backend()
{
    static bool lookedFor = false;
    if (!lookedFor && QCoreApplication::instance()) {
        lookedFor = true;
        loadedPlugin() = loadPlugin();
    }
    return qobject_cast<SoundBackend*>(loadedPlugin().data());
}

bool everyVisibleWindowExposed()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::all_of(windows.cbegin(), windows.cend(), [](const QWindow* window) {
        return !window->isVisible() || window->isExposed();
    });
}

// Waits for the visible windows' first expose, then readies the sound on the next turn of the
// event loop, after they have drawn themselves.
class PreloadWhenShown : public QObject {
public:
    PreloadWhenShown(const QString& resourcePath, QObject* application)
        : QObject(application), resourcePath_(resourcePath)
    {
        application->installEventFilter(this);
        preloadIfShown();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) preloadIfShown();
        return false;
    }

private:
    void preloadIfShown()
    {
        if (scheduled_ || !everyVisibleWindowExposed()) return;
        scheduled_ = true;
        parent()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            guarded(this, "SoundPreload", [this] {
                if (SoundBackend* sound = backend()) sound->prepare(resourcePath_);
            });
            deleteLater();
        });
    }

    QString resourcePath_;
    bool scheduled_ = false;
};

}  // namespace

void SoundPlayer::play(const QString& resourcePath)
{
    ++handedOverCount;
    lastPath = resourcePath;
    if (SoundBackend* sound = backend()) sound->play(resourcePath);
}

void SoundPlayer::preloadOnceShown(const QString& resourcePath)
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        new PreloadWhenShown(resourcePath, application);
    }
}

bool SoundPlayer::backendLoaded()
{
    return qobject_cast<SoundBackend*>(loadedPlugin().data()) != nullptr;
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
    const auto* sound = qobject_cast<SoundBackend*>(loadedPlugin().data());
    return sound ? sound->lastStartedNs() : 0;
}

}  // namespace platform
