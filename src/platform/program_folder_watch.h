#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace platform {

// Watches the folders that decide whether some command lines would start
// (ProgramStarter::foldersOf) and says so, once, a moment after something in them changed: a
// program deleted, moved away or put back. Only folders are watched, never a file, and nothing is
// opened to watch them; at most kMaxFolders of them, the first ones the lines name.
class ProgramFolderWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxFolders = 64;
    // How long after the first change changed() comes, so that a burst of changes (an unpacked
    // folder, an upgrade) is told once; changes later than that are told again.
    static constexpr int kSettleMs = 300;

    explicit ProgramFolderWatch(QObject* parent);

    // From now on watches the folders of these lines instead of the ones before. The folders are
    // looked up on the next turn of the event loop, so a run of calls costs one look-up.
    void follow(const QStringList& commandLines);
    // The folders watched now.
    QStringList folders() const;

signals:
    // Something in a watched folder changed kSettleMs ago. The folders are looked up again
    // first, so a folder that was made or removed meanwhile is watched from now on.
    void changed();

private:
    void watchFolders();
    void settle();

    QFileSystemWatcher watcher_;
    QTimer lookUp_;
    QTimer settling_;
    QStringList lines_;
};

}  // namespace platform
