// Locked-store probe: while another program holds the store exclusively, the time from the start
// of the program's windows to the box that offers Retry and Quit, and the time a Retry takes to
// show that box again.
//   locked_store_probe [runs]
#include "core/options.h"
#include "core/splash.h"
#include "platform/application.h"
#include "platform/process_exit.h"
#include "platform/settings_store.h"

#include <sqlite3.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The vector is taken by value, so sorting leaves the caller's order alone. An even count gives
// the upper middle: {4, 1, 3, 2} sorts to {1, 2, 3, 4} and yields 3. Here runs is at least 1, so
// the vector is never empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Watches for the box; presses Retry once, then Quit, noting when each box showed.
class BoxWatcher {
public:
    BoxWatcher()
    {
        // Polling every 1 ms keeps the noted times within about a millisecond of when the box
        // actually became visible.
        poll_.setInterval(1);
        QObject::connect(&poll_, &QTimer::timeout, [this] { answer(); });
    }
    void start()
    {
        shown_.clear();
        clock_.start();
        poll_.start();
    }
    const std::vector<double>& shownMs() const { return shown_; }

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // activeModalWidget may be null or some other kind of window; in either case qobject_cast
        // gives null and this tick is skipped.
        if (!box || !box->isVisible()) return;
        // The clock restarts at each box. The first time therefore runs from start() and the
        // second from the Retry click.
        shown_.push_back(double(clock_.nsecsElapsed()) / 1e6);
        clock_.start();
        if (shown_.size() == 1) {
            box->button(QMessageBox::Retry)->click();
        } else {
            // Polling stops before Quit is clicked, so a later box in the same run is not counted.
            poll_.stop();
            box->escapeButton()->click();
        }
    }

    QTimer poll_;
    QElapsedTimer clock_;
    std::vector<double> shown_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::initApplication(app);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir config;
    const QString path = config.path() + QStringLiteral("/settings.sqlite3");
    platform::SettingsStore::useFile(path);
    Options::FirstTime.save(QStringLiteral("False"));
    // The store is written once so that its file exists, then closed so the other connection below
    // can take the file.
    platform::SettingsStore::closeCurrent();
    sqlite3* other = nullptr;
    sqlite3_open(path.toUtf8().constData(), &other);
    // In EXCLUSIVE locking mode, the exclusive lock taken by BEGIN EXCLUSIVE is kept after the
    // COMMIT until this connection closes. Every run therefore meets a locked store.
    if (sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr,
                     nullptr, nullptr)
        != SQLITE_OK) {
        std::fputs("could not hold the store\n", stderr);
        return 1;
    }
    // The ending hook is set to a no-op so that the Quit the watcher presses does not end the
    // probe between runs.
    platform::setProcessEnding([] {});

    std::vector<double> first, again;
    BoxWatcher watcher;
    for (int i = 0; i < runs; ++i) {
        // The store is pointed at the locked file again for each run before the splash tries to
        // open it.
        platform::SettingsStore::useFile(path);
        watcher.start();
        platform::Forms::get<Splash>();
        // Forms are destroyed so that the next run gets a fresh splash rather than the existing
        // one.
        platform::Forms::destroyAll();
        if (watcher.shownMs().size() != 2) {
            std::fputs("the box did not show twice\n", stderr);
            return 1;
        }
        first.push_back(watcher.shownMs()[0]);
        again.push_back(watcher.shownMs()[1]);
    }
    // Closing the other connection releases its exclusive lock.
    sqlite3_close(other);
    std::printf(
        "store held by another program, %d runs: box after %.0f ms, again after Retry "
        "after %.0f ms (medians)\n",
        runs, median(first), median(again));
    return 0;
}
