#pragma once

#include "platform/command_line.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QFileSystemWatcher;
class QTimer;

namespace platform {

// An application the desktop offers in its menus: a desktop entry found in an applications
// folder of the XDG data folders.
struct InstalledApplication {
    // The desktop-file id: the path below the applications folder with each '/' made '-'
    // ("org.gnome.Maps.desktop", "kde-kate.desktop" for kde/kate.desktop).
    QString id;
    QString file;  // the entry's absolute path; a place or ProgramStarter::start() can take it
    DesktopEntry entry;
};
using InstalledApplications = std::vector<InstalledApplication>;

// The applications folders, most important first: $XDG_DATA_HOME/applications (default
// ~/.local/share), then each of $XDG_DATA_DIRS (default /usr/local/share:/usr/share) in order.
QStringList applicationFolders();

// The desktops of the session, from $XDG_CURRENT_DESKTOP (':'-separated, "GNOME", "XFCE").
QStringList currentDesktops();

// Whether the desktop shows the entry in its menus on these desktops: an application (Type
// Application), neither Hidden nor NoDisplay, named by OnlyShowIn when it has one and by no
// NotShowIn, and whose TryExec program, when it names one, is there. Looks for the TryExec
// program on PATH, nothing more.
bool shownInMenus(const DesktopEntry& entry, const QStringList& desktops);

// Reads every desktop entry of the folders (and their subfolders): the first folder that has an
// id wins, and that entry alone decides (a hidden entry in the user's folder hides the system's
// one of the same id). Returns the entries shown in menus on `desktops`, sorted by Name without
// regard to letter case. Files that cannot be read are skipped; only regular files are opened.
// Blocks while it reads, so it belongs off the UI thread; safe on any thread.
InstalledApplications scanApplications(const QStringList& folders, const QStringList& desktops);

// The installed applications, read off the UI thread and kept current: a change in an
// applications folder (an entry added, changed or removed, a folder made) is read again about half
// a second after the last change. Lives as long as the program; use it from the UI thread.
class ApplicationIndex : public QObject {
    Q_OBJECT
public:
    static ApplicationIndex& instance();

    // Starts the first reading, unless it has started; returns at once.
    void start();
    // Reads the folders again now, in the background (also after XDG_DATA_DIRS changed).
    void rebuild();
    // Whether a reading has finished since start().
    bool ready() const { return ready_; }
    // The applications of the last finished reading (empty before the first); a list once handed
    // out never changes, so it may be kept and read on any thread.
    std::shared_ptr<const InstalledApplications> applications() const { return applications_; }
    // How long the last reading took, in milliseconds.
    double lastBuildMs() const { return lastBuildMs_; }

signals:
    // A reading finished and applications() holds its list.
    void changed();

private:
    ApplicationIndex();
    void launch();
    void finished(std::shared_ptr<const InstalledApplications> applications, double ms,
                  const QStringList& watched);
    void watch(const QStringList& paths);

    std::shared_ptr<const InstalledApplications> applications_ =
        std::make_shared<const InstalledApplications>();
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* settle_ = nullptr;
    bool started_ = false;
    bool ready_ = false;
    bool running_ = false;
    bool again_ = false;  // something changed while a reading ran
    double lastBuildMs_ = 0;
};

}  // namespace platform
