#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <memory>

namespace platform {

// Where the program of a broken command line (one whose program no longer exists) may have gone.
struct MovedProgram {
    QString oldPath;        // the program part of the command line
    QStringList arguments;  // what followed it
    QStringList candidates;

    // Looks for files of the old program's name: for a launcher (*.desktop) an installed entry
    // in the applications folders of XDG_DATA_HOME and XDG_DATA_DIRS; for anything else a program
    // on PATH; for both a file or folder under the old folder's parent, at most kSearchDepth
    // folders down, never from the root folder, following no link to a folder, reading at most
    // kSearchLimit folder entries in all, shared equally among the folders of each level. Each
    // place found is listed once, and only when the command line pointed there would start
    // (ProgramStarter::check). Opens no file, but may take a moment on a large folder: run it off
    // the UI thread. `stop`, when set, ends the search within a moment, also inside a huge folder.
    static MovedProgram find(const QString& commandLine, const std::atomic_bool* stop = nullptr);

    // The command line with the program part replaced by `newPath` and its arguments kept.
    QString commandLineFor(const QString& newPath) const;

    static constexpr int kSearchDepth = 4;
    static constexpr int kSearchLimit = 20000;
};

// Searches for the moved programs of several command lines on a thread of its own and reports
// each on the UI thread. Destroying it stops the search and waits for the thread.
class MovedProgramSearch : public QObject {
    Q_OBJECT
public:
    explicit MovedProgramSearch(QStringList commandLines, QObject* parent = nullptr);
    ~MovedProgramSearch() override;
    void start();

signals:
    // Line `index` of the list has been searched (done of total so far).
    void found(int index, const platform::MovedProgram& result, int done, int total);
    void finished();

private:
    void run();

    QStringList lines_;
    std::atomic_bool stop_ = false;
    std::unique_ptr<QThread> thread_;
};

}  // namespace platform

Q_DECLARE_METATYPE(platform::MovedProgram)
