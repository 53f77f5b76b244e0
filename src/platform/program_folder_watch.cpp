/*
 * Keeps a QFileSystemWatcher on the folders the followed lines depend on. follow() stores the
 * lines and arms a zero-delay look-up. watchFolders() works out the wanted folders and adds or
 * removes only the difference. A directory change starts the settle timer, and when it times out
 * the folders are looked up again before changed() is emitted. Each handler runs through guarded()
 * with the parent as the window.
 */
#include "platform/program_folder_watch.h"

#include "platform/guard.h"
#include "platform/program_starter.h"

#include <QFileInfo>

namespace platform {

ProgramFolderWatch::ProgramFolderWatch(QObject* parent) : QObject(parent)
{
    lookUp_.setSingleShot(true);
    lookUp_.setInterval(0);
    settling_.setSingleShot(true);
    settling_.setInterval(kSettleMs);
    connect(&lookUp_, &QTimer::timeout, this, [this] {
        guarded(this->parent(), QStringLiteral("ProgramFolders_LookUp"),
                [this] { watchFolders(); });
    });
    connect(&settling_, &QTimer::timeout, this, [this] {
        guarded(this->parent(), QStringLiteral("ProgramFolders_Change"), [this] {
            watchFolders();
            emit changed();
        });
    });
    // The first change starts the clock; more changes while it runs are told with it.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        guarded(this->parent(), QStringLiteral("ProgramFolders_DirectoryChanged"), [this] {
            if (!settling_.isActive()) settling_.start();
        });
    });
}

void ProgramFolderWatch::follow(const QStringList& commandLines)
{
    lines_ = commandLines;
    lookUp_.start();
}

QStringList ProgramFolderWatch::folders() const
{
    return watcher_.directories();
}

void ProgramFolderWatch::watchFolders()
{
    QStringList wanted;
    for (const QString& line : std::as_const(lines_)) {
        if (line.isEmpty()) continue;
        for (const QString& folder : ProgramStarter::foldersOf(line)) {
            // The cap counts distinct folders in line order: once 64 are wanted, every later
            // folder is dropped.
            if (wanted.size() < kMaxFolders && !wanted.contains(folder)) wanted << folder;
        }
    }
    const QStringList watched = watcher_.directories();
    QStringList gone;
    for (const QString& folder : watched) {
        if (!wanted.contains(folder)) gone << folder;
    }
    if (!gone.isEmpty()) watcher_.removePaths(gone);
    QStringList added;
    for (const QString& folder : std::as_const(wanted)) {
        // A path that is not a directory now is left out; it is tried again at the next look-up.
        if (!watched.contains(folder) && QFileInfo(folder).isDir()) added << folder;
    }
    if (!added.isEmpty()) watcher_.addPaths(added);
}

}  // namespace platform
