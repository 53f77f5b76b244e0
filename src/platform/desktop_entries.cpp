/*
 * Finds the applications the desktop lists in its menus and keeps that list current in the
 * background. applicationFolders() and currentDesktops() read the XDG environment.
 * scanApplications() walks those folders in order, keeps the first file of each desktop-file id
 * and filters it through shownInMenus(). ApplicationIndex runs that scan on the global thread
 * pool, hands the result back to its own thread through a queued call to finished(), and then
 * watches the folders. A folder change restarts a single-shot settle timer whose timeout calls
 * rebuild(), and the running_ and again_ flags allow only one scan at a time.
 */
#include "platform/desktop_entries.h"

#include "platform/guard.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>

namespace platform {

namespace {

// How long the folders stay quiet before they are read again: a package install writes many
// entries at once.
constexpr int kSettleMs = 500;

QString dataHome()
{
    // An unset or relative XDG_DATA_HOME is ignored, and the home folder's .local/share is used
    // instead.
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    return QDir::isAbsolutePath(home) ? home : QDir::homePath() + QStringLiteral("/.local/share");
}

QStringList dataDirs()
{
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // An empty variable takes the default list. Relative entries are dropped afterwards, so
    // "share:/opt/share" yields only "/opt/share".
    if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
    QStringList absolute;
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir)) absolute << dir;
    }
    return absolute;
}

bool namesDesktop(const QStringList& listed, const QStringList& desktops)
{
    // True when any session desktop appears in the entry's list, so an empty desktops list never
    // matches.
    return std::any_of(desktops.cbegin(), desktops.cend(),
                       [&](const QString& desktop) { return listed.contains(desktop); });
}

bool tryExecFound(const QString& tryExec)
{
    // An empty TryExec names nothing to check. A bare name is searched on PATH, while a path must
    // be absolute and point at an executable regular file.
    if (tryExec.isEmpty()) return true;
    if (!tryExec.contains(QLatin1Char('/')))
        return !QStandardPaths::findExecutable(tryExec).isEmpty();
    const QFileInfo info(tryExec);
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

// The desktop-file id of a file below an applications folder.
QString desktopFileId(const QDir& folder, const QString& file)
{
    return folder.relativeFilePath(file).replace(QLatin1Char('/'), QLatin1Char('-'));
}

// The folders to watch: each applications folder and its subfolders, or, while an applications
// folder is missing, the data folder that would hold it.
QStringList foldersToWatch(const QStringList& folders)
{
    QStringList watched;
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        if (!info.isDir()) {
            // The parent is watched so that creating the applications folder later triggers a new
            // reading. When the parent is missing too, nothing is watched for that folder.
            if (QFileInfo(info.absolutePath()).isDir()) watched << info.absolutePath();
            continue;
        }
        watched << folder;
        QDirIterator below(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (below.hasNext()) watched << below.next();
    }
    watched.removeDuplicates();
    return watched;
}

}  // namespace

QStringList applicationFolders()
{
    // The user's folder comes first so its entries win in scanApplications(). removeDuplicates
    // keeps the first occurrence, so the order is kept.
    QStringList folders{dataHome() + QStringLiteral("/applications")};
    for (const QString& dir : dataDirs()) folders << dir + QStringLiteral("/applications");
    folders.removeDuplicates();
    return folders;
}

QStringList currentDesktops()
{
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

bool shownInMenus(const DesktopEntry& entry, const QStringList& desktops)
{
    if (entry.type != QLatin1String("Application") || entry.hidden || entry.noDisplay) return false;
    if (!entry.onlyShowIn.isEmpty() && !namesDesktop(entry.onlyShowIn, desktops)) return false;
    if (namesDesktop(entry.notShowIn, desktops)) return false;
    return tryExecFound(entry.tryExec);
}

InstalledApplications scanApplications(const QStringList& folders, const QStringList& desktops)
{
    InstalledApplications found;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        const QDir root(folder);
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString id = desktopFileId(root, file);
            // The id is recorded before the file is read, so a hidden, filtered or unreadable
            // entry in an earlier folder still shadows a shown one of the same id later.
            if (seen.contains(id)) continue;
            seen.insert(id);
            std::optional<DesktopEntry> entry = DesktopEntry::read(file);
            if (!entry || !shownInMenus(*entry, desktops)) continue;
            found.push_back({id, file, std::move(*entry)});
        }
    }
    // std::sort is not stable, so names that differ only in case may come out in either order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.entry.name.compare(b.entry.name, Qt::CaseInsensitive) < 0;
    });
    return found;
}

ApplicationIndex& ApplicationIndex::instance()
{
    // Never destroyed: a reading may still be running while the program ends.
    static auto* index = new ApplicationIndex;
    return *index;
}

ApplicationIndex::ApplicationIndex()
{
    settle_ = new QTimer(this);
    // Each folder change restarts this single-shot timer, so a burst of changes yields one rebuild
    // kSettleMs after the last change.
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMs);
    connect(settle_, &QTimer::timeout, this, [this] {
        guarded(this, QStringLiteral("ApplicationIndex.rebuild"), [this] { rebuild(); });
    });
}

void ApplicationIndex::start()
{
    // Later calls do nothing; rebuild() is the way to read again.
    if (started_) return;
    started_ = true;
    launch();
}

void ApplicationIndex::rebuild()
{
    started_ = true;
    // A request during a scan only sets again_, and finished() then launches a single follow-up,
    // however many requests came.
    if (running_) {
        again_ = true;
        return;
    }
    launch();
}

void ApplicationIndex::launch()
{
    running_ = true;
    again_ = false;
    // Folders and desktops are captured by value into the task, which outlives this call.
    const QStringList folders = applicationFolders();
    const QStringList desktops = currentDesktops();
    QThreadPool::globalInstance()->start([this, folders, desktops] {
        QElapsedTimer clock;
        clock.start();
        auto applications =
            std::make_shared<const InstalledApplications>(scanApplications(folders, desktops));
        // Only the scan is timed; collecting the folders to watch is not part of lastBuildMs().
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        const QStringList watched = foldersToWatch(folders);
        // The queued call runs finished() on the index's own thread, where its members are read
        // and written.
        QMetaObject::invokeMethod(
            this,
            [this, applications, ms, watched] {
                guarded(this, QStringLiteral("ApplicationIndex.finished"),
                        [&] { finished(applications, ms, watched); });
            },
            Qt::QueuedConnection);
    });
}

void ApplicationIndex::finished(std::shared_ptr<const InstalledApplications> applications,
                                double ms, const QStringList& watched)
{
    running_ = false;
    // The old list is replaced rather than changed, so holders of the previous shared pointer keep
    // their copy intact.
    applications_ = std::move(applications);
    lastBuildMs_ = ms;
    ready_ = true;
    // Watching is redone after each reading so that folders created since the last one are
    // included.
    watch(watched);
    if (again_) launch();
    emit changed();
}

void ApplicationIndex::watch(const QStringList& paths)
{
    if (!watcher_) {
        watcher_ = new QFileSystemWatcher(this);
        const auto changedFolder = [this] { settle_->start(); };
        // Entries are written by renaming a new file into place, which changes the folder.
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, changedFolder);
    }
    // All old paths are dropped and the new set is added, so folders that vanished stop being
    // watched.
    const QStringList old = watcher_->directories();
    if (!old.isEmpty()) watcher_->removePaths(old);
    if (!paths.isEmpty()) watcher_->addPaths(paths);
}

}  // namespace platform
