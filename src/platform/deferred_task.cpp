/*
 * Runs a callback through guarded on a repeating precise timer while armed. tick stops the timer
 * for each run and restarts it afterwards only if the task is still armed, so a run never overlaps
 * itself.
 */
#include "platform/deferred_task.h"

#include "platform/guard.h"

#include <QPointer>

namespace platform {

DeferredTask::DeferredTask(QObject* owner, std::function<void()> callback, int intervalMs,
                           const char* name)
    : QObject(owner), callback_(std::move(callback)), name_(name)
{
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &DeferredTask::tick);
}

void DeferredTask::arm()
{
    armed_ = true;
    if (!running_) timer_.start();
}

void DeferredTask::disarm()
{
    armed_ = false;
    timer_.stop();
}

void DeferredTask::tick()
{
    if (running_ || !armed_) return;
    running_ = true;
    timer_.stop();
    QPointer<DeferredTask> alive(this);
    guarded(parent(), name_, callback_);
    // The callback may have destroyed this task.
    if (!alive) return;
    running_ = false;
    if (armed_) timer_.start();
}

}  // namespace platform
