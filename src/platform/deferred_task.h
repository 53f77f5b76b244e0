#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

// Deferred work on the UI thread: armed by its owner or by another window, it runs its callback on
// later turns of the event loop until the callback (or anyone) disarms it. The callback never
// re-enters itself: a run that shows a modal box finishes before the task runs again. A task is
// a child of its window and dies with it; an unloaded window's tasks never run.
class DeferredTask : public QObject {
    Q_OBJECT
public:
    // `name` is how logs and error reports call the task ("RefreshTimer_Timer").
    DeferredTask(QObject* owner, std::function<void()> callback, int intervalMs = 1,
                 const char* name = "timer");

    void arm();
    void disarm();
    bool armed() const { return armed_; }
    void setInterval(int ms) { timer_.setInterval(ms); }
    int interval() const { return timer_.interval(); }

private:
    void tick();

    QTimer timer_;
    std::function<void()> callback_;
    const char* name_;
    bool armed_ = false;
    bool running_ = false;
};

}  // namespace platform
